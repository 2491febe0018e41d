/*
 * Searches a board's states depth first for one with lines left and nothing to clear, and plays
 * random games when that search outgrows its budget. Run starts from the full board, and each new
 * state gets a reduced set of clears to try, grown around one clearable line until nothing more
 * has to join. A hash set of masks keeps a state from being expanded twice. The ClearingSpace is
 * only read: all progress lives in masks of the remaining lines.
 */
#include "levelgen/DeadEndSearch.h"

#include <bit>
#include <random>

namespace quorvel {
namespace {

LineMask Bit(int line) { return LineMask{1} << line; }
int Lowest(LineMask m) { return std::countr_zero(m); }

// Lines one of which must be cleared before the blocked line can be: for a horizontal
// line, the lines under one of its highest cells (rows only ever drop); for a vertical
// line, any one line with a cell between its cells.
LineMask NecessaryClears(const ClearingSpace& space, LineMask remaining, LineMask enabled, int line,
                         LineMask chosen) {
  // Expects a blocked line, so between is not empty here; Lowest of an empty mask would give 64, a
  // shift past the mask's width. A line already chosen is preferred because it leaves the set as
  // it is.
  if (!space.isHorizontal(line)) {
    const LineMask between = space.blocker(line, 0) & remaining;
    if (between & chosen) return Bit(Lowest(between & chosen));
    const LineMask clearable = between & enabled;
    return Bit(Lowest(clearable ? clearable : between));
  }
  const int cells = space.blockerCount(line);
  int top = 0;
  for (int k = 0; k < cells; ++k) top = std::max(top, space.RowOfCell(remaining, line, k));
  LineMask best = 0;
  int bestNew = ClearingSpace::kMaxLines + 1;
  for (int k = 0; k < cells; ++k) {
    if (space.RowOfCell(remaining, line, k) != top) continue;
    const LineMask candidate = space.blocker(line, k) & remaining;
    // The cost of a cell is what it would add: with three lines under it, two of them chosen, it
    // costs 1. On a tie the leftmost cell stays.
    const int added = std::popcount(candidate & ~chosen);
    if (added < bestNew) {
      best = candidate;
      bestNew = added;
    }
  }
  return best;
}

// Visited states: open addressing on the mask itself (0, the cleared board, apart).
class MaskSet {
 public:
  MaskSet() : slots_(1024, 0) {}
  size_t size() const { return size_; }
  // False when the mask was there already.
  bool insert(LineMask mask) {
    if (mask == 0) {
      if (hasZero_) return false;
      hasZero_ = true;
      ++size_;
      return true;
    }
    // Keeps the table at most half full, so the probing in Place meets a free slot and ends. With
    // 1024 slots and 512 masks stored, 513 * 2 exceeds 1024 and the table doubles first.
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    if (!Place(slots_, mask)) return false;
    ++size_;
    return true;
  }

 private:
  static size_t Slot(LineMask mask, size_t capacity) {
    // Masking with capacity - 1 works as a remainder only for powers of two, which 1024 and its
    // doublings are.
    return static_cast<size_t>((mask * 0x9E3779B97F4A7C15ull) >> 20) & (capacity - 1);
  }
  static bool Place(std::vector<LineMask>& slots, LineMask mask) {
    for (size_t i = Slot(mask, slots.size());; i = (i + 1) & (slots.size() - 1)) {
      if (slots[i] == mask) return false;
      if (slots[i] == 0) {
        slots[i] = mask;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<LineMask> bigger(slots_.size() * 2, 0);
    for (LineMask m : slots_) {
      if (m) Place(bigger, m);
    }
    slots_.swap(bigger);
  }

  std::vector<LineMask> slots_;
  size_t size_ = 0;
  bool hasZero_ = false;
};

LineMask Stubborn(const ClearingSpace& space, LineMask remaining, LineMask enabled);

}  // namespace

LineMask DeadEndSearch::StubbornClears(const ClearingSpace& space, LineMask remaining) {
  return Stubborn(space, remaining, space.Clearable(remaining));
}

namespace {

LineMask Stubborn(const ClearingSpace& space, LineMask remaining, LineMask enabled) {
  LineMask best = enabled;
  int bestCount = std::popcount(enabled);
  // A set with one clearable line cannot shrink further, so the search for a better seed ends
  // there. With nothing enabled the loop is skipped and the result is empty.
  for (LineMask seeds = enabled; seeds && bestCount > 1; seeds &= seeds - 1) {
    const int seed = Lowest(seeds);
    LineMask chosen = Bit(seed);
    LineMask work = chosen;
    // Each line enters work once, when it joins chosen, so this ends. It also gives up on a seed
    // as soon as its set holds as many clearable lines as the best one.
    while (work && std::popcount(chosen & enabled) < bestCount) {
      const int u = Lowest(work);
      work &= work - 1;
      // A clearable member brings in the lines it can disturb or be disturbed by; a blocked member
      // brings in lines of which one must go before it can be cleared.
      const LineMask add = (enabled & Bit(u)) ? space.interference(u) & remaining
                                              : NecessaryClears(space, remaining, enabled, u, chosen);
      const LineMask fresh = add & ~chosen;
      chosen |= fresh;
      work |= fresh;
    }
    if (std::popcount(chosen & enabled) < bestCount) {
      best = chosen & enabled;
      bestCount = std::popcount(best);
    }
  }
  return best;
}

}  // namespace

// Returns false only when the budget is exceeded. True covers both a completed search and a dead
// end found, told apart by deadEndFound.
bool DeadEndSearch::Exhaustive(const ClearingSpace& space, uint64_t budget, DeadEndResult& result) {
  struct Frame {
    LineMask state;
    LineMask untried;
    int cleared;  // the clear that led here, -1 at the start
  };
  MaskSet visited;
  std::vector<Frame> stack;
  // True when the state is a dead end; it is then on top of the stack.
  auto enter = [&](LineMask state, int cleared) {
    const LineMask enabled = space.Clearable(state);
    stack.push_back(Frame{state, Stubborn(space, state, enabled), cleared});
    return state != 0 && enabled == 0;
  };
  visited.insert(space.allLines());
  bool deadEnd = enter(space.allLines(), -1);
  while (!deadEnd && !stack.empty()) {
    Frame& top = stack.back();
    if (!top.untried) {
      stack.pop_back();
      continue;
    }
    const int line = Lowest(top.untried);
    top.untried &= top.untried - 1;
    // Computed before enter, whose push_back may move the frames and leave top dangling. Clearing
    // 2 then 5 gives the same mask as 5 then 2, so the second arrival is skipped.
    const LineMask next = top.state & ~Bit(line);
    if (!visited.insert(next)) continue;
    if (visited.size() > budget) {
      result.states = visited.size();
      return false;
    }
    deadEnd = enter(next, line);
  }
  result.states = visited.size();
  if (deadEnd) {
    result.deadEndFound = true;
    result.deadEnd = stack.back().state;
    // The stack is the path from the full board to the dead end; frame 0 is skipped because no
    // clear led to it.
    for (size_t i = 1; i < stack.size(); ++i) result.clearOrder.push_back(stack[i].cleared);
  }
  return true;
}

void DeadEndSearch::Playouts(const ClearingSpace& space, const Options& options, DeadEndResult& result) {
  std::mt19937_64 random(options.seed);
  for (uint64_t game = 0; game < options.playouts; ++game) {
    ++result.playouts;
    LineMask state = space.allLines();
    std::vector<int> order;
    while (state) {
      LineMask clearable = space.Clearable(state);
      if (!clearable) {
        result.deadEndFound = true;
        result.deadEnd = state;
        result.clearOrder = order;
        return;
      }
      for (int pick = static_cast<int>(random() % static_cast<uint64_t>(std::popcount(clearable))); pick > 0; --pick) {
        clearable &= clearable - 1;
      }
      const int line = Lowest(clearable);
      order.push_back(line);
      state &= ~Bit(line);
    }
  }
}

DeadEndResult DeadEndSearch::Run(const ClearingSpace& space, const Options& options) {
  DeadEndResult result;
  if (space.lineCount() == 0) {
    result.exhaustive = true;
    return result;
  }
  result.exhaustive = Exhaustive(space, options.stateBudget, result);
  // The playouts add to the same result, so the state count of the abandoned search is kept.
  // Finding nothing here proves nothing, and exhaustive stays false.
  if (!result.exhaustive) Playouts(space, options, result);
  return result;
}

}  // namespace quorvel
