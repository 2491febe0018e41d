/*
 * Searches greedily for end colours that bring every distance on the board up to a floor taken
 * from normal vision. The constructor fixes that floor and the starting colours; Run then ranks
 * the lines by Penalty and lets TryLine redraw one per round. drawn_ holds the colours to return
 * and seen_ the same cells as the viewer sees them, so the two must change together. Lines affect
 * each other only through their contacts, which is why the penalties are worked out afresh after
 * each redraw.
 */
#include "colour/AssistPalette.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "colour/ColourAssist.h"

namespace quorvel {
namespace {

// The starting value for a minimum: a board without cells or contacts leaves Smallest at infinity.
constexpr double kNone = std::numeric_limits<double>::infinity();
// Aim a little above the share, so a rounding never lands under it.
constexpr double kMargin = 1.04;
// A round redraws at most one line, so this also caps the number of redraws.
constexpr int kMaxRounds = 200;
// Added whole for each three neighbouring cells out of order, on top of the distances they fall
// short by.
constexpr double kOrderPenalty = 10;

using SeenLine = std::vector<Lab>;

// End colours tried for a line: a coarse cube through the gamut.
std::vector<Srgb> Candidates() {
  std::vector<Srgb> out;
  // Five levels per channel give 125 colours, so TryLine weighs 251 pairs: one remapped pair and
  // 125 for each end. A finer cube multiplies the cost of every attempt.
  const uint8_t steps[] = {0, 64, 128, 192, 255};
  for (uint8_t r : steps)
    for (uint8_t g : steps)
      for (uint8_t b : steps) out.push_back({r, g, b});
  return out;
}

class Search {
 public:
  // Keeps a reference to the board, which must outlive the search. The line numbers in the
  // contacts are used as indices unchecked.
  Search(Vision vision, const PaletteBoard& board) : vision_(vision), board_(board) {
    background_ = VisionSimulation::SeenLab(vision, board.background);
    contactsOf_.resize(board.lines.size());
    for (size_t i = 0; i < board.contacts.size(); ++i) {
      contactsOf_[size_t(board.contacts[i].lineA)].push_back(i);
      contactsOf_[size_t(board.contacts[i].lineB)].push_back(i);
    }
    // Measured once, on the board's own colours under normal vision, so redrawing never moves the
    // target. A smallest distance of 10 gives a floor of 0.8 * 1.04 * 10 = 8.32.
    floor_ = AssistPalette::kShare * kMargin * AssistPalette::Smallest(Vision::Normal, board, board.lines);
    for (const std::vector<Srgb>& line : board.lines) {
      drawn_.push_back(line);
      seen_.push_back(See(line));
    }
  }

  std::vector<std::vector<Srgb>> Run() {
    static const std::vector<Srgb> candidates = Candidates();
    for (int round = 0; round < kMaxRounds; ++round) {
      std::vector<std::pair<double, int>> worst;
      for (int i = 0; i < static_cast<int>(seen_.size()); ++i) {
        const double p = Penalty(i, seen_[size_t(i)]);
        if (p > 0) worst.emplace_back(p, i);
      }
      if (worst.empty()) break;
      // Worst first, then by line: a total order, so the search is deterministic.
      std::sort(worst.begin(), worst.end(),
                [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
      bool improved = false;
      for (const auto& [penalty, line] : worst) {
        if (TryLine(line, penalty, candidates)) {
          improved = true;
          // The other penalties in worst may be out of date once a neighbour has changed, so the
          // next round ranks the lines again.
          break;
        }
      }
      // Every line still short was tried against the same colours without gain, so another round
      // would only repeat this one.
      if (!improved) break;
    }
    return drawn_;
  }

 private:
  SeenLine See(const std::vector<Srgb>& cells) const {
    SeenLine s;
    for (Srgb c : cells) s.push_back(VisionSimulation::SeenLab(vision_, c));
    return s;
  }

  // Scores s as if it were the line's colours, with all other lines as they stand in seen_. This
  // lets TryLine weigh a gradient without storing it first; zero means that nothing falls short.
  double Penalty(int line, const SeenLine& s) const {
    double penalty = 0;
    // Only the shortfall counts: with a floor of 8, a distance of 5 adds 3 and a distance of 9
    // adds nothing.
    auto shortBy = [&](double d) { return d < floor_ ? floor_ - d : 0.0; };
    for (size_t p = 0; p < s.size(); ++p) {
      penalty += shortBy(ColourMaths::DeltaE2000(s[p], background_));
      if (p + 1 < s.size()) penalty += shortBy(ColourMaths::DeltaE2000(s[p], s[p + 1]));
      if (p + 2 < s.size() && !AssistPalette::Between(s[p], s[p + 1], s[p + 2])) penalty += kOrderPenalty;
    }
    for (size_t index : contactsOf_[size_t(line)]) {
      const PaletteContact& c = board_.contacts[index];
      // The scored line may be either side of the contact, so each side picks between s and the
      // stored colours.
      const Lab& a = (c.lineA == line ? s : seen_[size_t(c.lineA)])[size_t(c.posA)];
      const Lab& b = (c.lineB == line ? s : seen_[size_t(c.lineB)])[size_t(c.posB)];
      penalty += shortBy(ColourMaths::DeltaE2000(a, b));
    }
    return penalty;
  }

  bool TryLine(int line, double penalty, const std::vector<Srgb>& candidates) {
    const std::vector<Srgb>& cells = drawn_[size_t(line)];
    const int length = static_cast<int>(cells.size());
    if (length == 0) return false;
    const Srgb first = cells.front(), last = cells.back();
    const Lab own = ColourMaths::ToLab(board_.lines[size_t(line)].front());
    const Lab ownLast = ColourMaths::ToLab(board_.lines[size_t(line)].back());
    // The first try remaps the board's own ends, whatever earlier rounds drew. The rest move one
    // end at a time and hold the other as it is now drawn.
    std::vector<std::pair<Srgb, Srgb>> tries = {{ColourAssist::Remap(vision_, board_.lines[size_t(line)].front()),
                                                 ColourAssist::Remap(vision_, board_.lines[size_t(line)].back())}};
    for (Srgb c : candidates) {
      tries.emplace_back(c, last);
      tries.emplace_back(first, c);
    }
    // A redraw must gain more than this sliver, so rounding noise cannot keep the rounds going.
    // bestChange is not read until best holds a gradient.
    double bestPenalty = penalty - 1e-6, bestChange = 0;
    std::optional<std::vector<Srgb>> best;
    for (const auto& [a, b] : tries) {
      // Equal ends would paint all the cells alike, leaving no steps to read.
      if (a == b) continue;
      std::vector<Srgb> g = AssistPalette::Gradient(a, b, length);
      const double p = Penalty(line, See(g));
      // Among equals, the one nearest the line's own colours.
      const double change =
          ColourMaths::DeltaE2000(own, ColourMaths::ToLab(a)) + ColourMaths::DeltaE2000(ownLast, ColourMaths::ToLab(b));
      // If the best so far has penalty 3 and change 12, a try with penalty 3 and change 9 replaces
      // it, while one with change 15 does not.
      if (p < bestPenalty - 1e-9 || (best && p <= bestPenalty + 1e-9 && change < bestChange)) {
        bestPenalty = p;
        bestChange = change;
        best = std::move(g);
      }
    }
    if (!best) return false;
    drawn_[size_t(line)] = *best;
    seen_[size_t(line)] = See(*best);
    return true;
  }

  Vision vision_;
  const PaletteBoard& board_;
  Lab background_;
  std::vector<std::vector<size_t>> contactsOf_;
  double floor_ = 0;
  std::vector<std::vector<Srgb>> drawn_;
  std::vector<SeenLine> seen_;
};

}  // namespace

std::vector<std::vector<Srgb>> AssistPalette::Search(Vision vision, const PaletteBoard& board) {
  if (vision == Vision::Normal) return board.lines;
  // Qualified because inside this member the plain name Search finds the static function, not the
  // class above.
  return quorvel::Search(vision, board).Run();
}

double AssistPalette::Smallest(Vision viewer, const PaletteBoard& board, const std::vector<std::vector<Srgb>>& drawn) {
  const Lab background = VisionSimulation::SeenLab(viewer, board.background);
  std::vector<SeenLine> seen;
  double smallest = kNone;
  for (const std::vector<Srgb>& line : drawn) {
    SeenLine s;
    for (Srgb c : line) s.push_back(VisionSimulation::SeenLab(viewer, c));
    for (size_t p = 0; p < s.size(); ++p) {
      smallest = std::min(smallest, ColourMaths::DeltaE2000(s[p], background));
      if (p + 1 < s.size()) smallest = std::min(smallest, ColourMaths::DeltaE2000(s[p], s[p + 1]));
    }
    seen.push_back(std::move(s));
  }
  // Waits until every line is in seen, as a contact may point to a later line. The positions must
  // exist in drawn, not just in the board.
  for (const PaletteContact& c : board.contacts) {
    smallest = std::min(smallest, ColourMaths::DeltaE2000(seen[size_t(c.lineA)][size_t(c.posA)],
                                                          seen[size_t(c.lineB)][size_t(c.posB)]));
  }
  return smallest;
}

std::vector<Srgb> AssistPalette::Gradient(Srgb first, Srgb last, int length) {
  std::vector<Srgb> cells;
  const int n = length - 1;
  for (int p = 0; p < length; ++p) {
    // A single cell takes the first colour; without this branch the mix would divide by zero.
    if (n <= 0) {
      cells.push_back(first);
      continue;
    }
    // Integer division drops the fraction: from 10 to 20 over four cells gives 10, 13, 16, 20.
    // Both ends come out exact, and the sums are done in int, so they do not overflow a byte.
    auto mix = [&](uint8_t lo, uint8_t hi) { return static_cast<uint8_t>((lo * (n - p) + hi * p) / n); };
    cells.push_back({mix(first.r, last.r), mix(first.g, last.g), mix(first.b, last.b)});
  }
  return cells;
}

bool AssistPalette::Between(const Lab& a, const Lab& b, const Lab& c) {
  const double ac = ColourMaths::DeltaE2000(a, c);
  // Distances of 3 and 4 within an outer distance of 6 pass; 7 and 4 do not. The tolerance lets a
  // middle colour equal to either end pass despite rounding.
  return ColourMaths::DeltaE2000(a, b) <= ac + 1e-9 && ColourMaths::DeltaE2000(b, c) <= ac + 1e-9;
}

}  // namespace quorvel
