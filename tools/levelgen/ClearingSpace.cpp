/*
 * Answers which lines of a layout can be cleared for any set of lines still on the board, without
 * moving a cell. Build replays the record once and keeps each column as a stack of line indices,
 * from which ComputeRelations derives bit masks, bit i standing for line i. The queries then take
 * a mask of remaining lines and combine it with those relations. Nothing changes after Build, so
 * the sets can be asked about in any order.
 */
#include "levelgen/ClearingSpace.h"

#include <algorithm>
#include <bit>
#include <map>

#include "board/PuzzleGenerator.h"

namespace quorvel {
namespace {

// The 1 takes the mask's type before the shift, so the mask's width and not that of int limits the
// line index.
LineMask Bit(int line) { return LineMask{1} << line; }

}  // namespace

// Gives the finished space or a text saying why the layout cannot be used. The line limit is
// checked first because every later step relies on a line fitting in a mask.
std::variant<ClearingSpace, std::string> ClearingSpace::Build(const LevelGeneratingRecord& record) {
  if (record.lines.size() > static_cast<size_t>(kMaxLines)) {
    return "has " + std::to_string(record.lines.size()) + " lines, more than the " + std::to_string(kMaxLines) +
           " the search handles";
  }
  PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
  if (!replay.board) return replay.error;
  const Grid<PuzzleCell>& board = *replay.board;
  ClearingSpace space;
  space.lineLength_ = record.lineLength;
  space.lines_.resize(record.lines.size());
  for (size_t i = 0; i < record.lines.size(); ++i) space.lines_[i].horizontal = record.lines[i].isHorizontal;
  space.columns_.resize(static_cast<size_t>(board.width()));
  for (int x = 0; x < board.width(); ++x) {
    // A column is read from position 0 up to its first empty cell. This order leaves a horizontal
    // line's cells sorted by column and a vertical line's by position, which ComputeRelations
    // relies on for front and back.
    for (int y = 0; y < board.height() && !board.at(x, y).IsEmpty(); ++y) {
      const int line = board.at(x, y).innerIndex;
      space.columns_[static_cast<size_t>(x)].push_back(line);
      space.lines_[static_cast<size_t>(line)].cells.push_back(CellRef{x, y});
    }
  }
  for (size_t i = 0; i < space.lines_.size(); ++i) {
    const size_t count = space.lines_[i].cells.size();
    // Also catches cells that the column scan did not reach because of a gap under them.
    if (count != static_cast<size_t>(record.lineLength)) {
      return "line " + std::to_string(i) + " holds " + std::to_string(count) + " cells, not " +
             std::to_string(record.lineLength);
    }
  }
  space.ComputeRelations();
  return space;
}

void ClearingSpace::ComputeRelations() {
  for (size_t index = 0; index < lines_.size(); ++index) {
    Line& line = lines_[index];
    if (line.horizontal) {
      for (const CellRef& cell : line.cells) {
        std::map<int, int> counts;
        const std::vector<int>& column = columns_[static_cast<size_t>(cell.column)];
        for (int p = 0; p < cell.position; ++p) ++counts[column[static_cast<size_t>(p)]];
        Below below;
        for (const auto& [other, count] : counts) {
          below.any |= Bit(other);
          if (below.byCount.size() < static_cast<size_t>(count)) below.byCount.resize(static_cast<size_t>(count), 0);
          below.byCount[static_cast<size_t>(count - 1)] |= Bit(other);
        }
        line.below.push_back(std::move(below));
      }
    } else {
      const std::vector<int>& column = columns_[static_cast<size_t>(line.cells.front().column)];
      for (int p = line.cells.front().position + 1; p < line.cells.back().position; ++p) {
        line.between |= Bit(column[static_cast<size_t>(p)]);
      }
      line.between &= ~Bit(static_cast<int>(index));
    }
  }
  // Clearing x can stop a clearable horizontal y only by lowering its cells unevenly:
  // x has cells under some of y's cells, and not the same number under each.
  // A clearable vertical line only ever moves as a whole.
  for (size_t y = 0; y < lines_.size(); ++y) {
    if (!lines_[y].horizontal) continue;
    for (size_t x = 0; x < lines_.size(); ++x) {
      std::vector<int> counts;
      for (const Below& below : lines_[y].below) {
        // Recovers the number of x's cells under this cell of y; 0 means none, since byCount[m]
        // stands for m + 1 cells.
        int count = 0;
        for (size_t m = 0; m < below.byCount.size(); ++m) {
          if (below.byCount[m] & Bit(static_cast<int>(x))) count = static_cast<int>(m) + 1;
        }
        counts.push_back(count);
      }
      // Counts 1, 1, 1 lower y evenly and leave it straight, while 1, 0, 1 bend it. The relation
      // is stored on both lines, so it can be read from either.
      if (std::all_of(counts.begin(), counts.end(), [&](int c) { return c == counts.front(); })) continue;
      lines_[y].interference |= Bit(static_cast<int>(x));
      lines_[x].interference |= Bit(static_cast<int>(y));
    }
  }
}

// For a horizontal line, k picks one of its cells; a vertical line has a single mask and ignores
// k. blockerCount gives the number of valid k.
LineMask ClearingSpace::blocker(int line, int k) const {
  const Line& l = lines_[static_cast<size_t>(line)];
  return l.horizontal ? l.below[static_cast<size_t>(k)].any : l.between;
}

int ClearingSpace::blockerCount(int line) const {
  const Line& l = lines_[static_cast<size_t>(line)];
  return l.horizontal ? static_cast<int>(l.below.size()) : 1;
}

LineMask ClearingSpace::blockersOf(int line) const {
  const Line& l = lines_[static_cast<size_t>(line)];
  if (!l.horizontal) return l.between;
  LineMask all = 0;
  for (const Below& below : l.below) all |= below.any;
  return all;
}

// Lists the lines so that each comes after all of its blockers, or gives nullopt when some block
// each other in a circle. A layout without lines gives an empty order.
std::optional<std::vector<int>> ClearingSpace::BlockingOrder() const {
  std::vector<int> order;
  LineMask placed = 0;
  // Repeatedly take the lines whose blockers are all placed.
  while (static_cast<int>(order.size()) < lineCount()) {
    LineMask ready = 0;
    for (int i = 0; i < lineCount(); ++i) {
      // Tested against the lines placed in earlier rounds only, so lines of the same round do not
      // block one another.
      if (!(placed & Bit(i)) && (blockersOf(i) & ~placed) == 0) ready |= Bit(i);
    }
    if (!ready) return std::nullopt;
    for (LineMask r = ready; r; r &= r - 1) order.push_back(std::countr_zero(r));
    placed |= ready;
  }
  return order;
}

int ClearingSpace::RowOfCell(LineMask remaining, int line, int k) const {
  return RowOf(remaining, lines_[static_cast<size_t>(line)].below[static_cast<size_t>(k)]);
}

// The row is the number of remaining cells underneath, with each line weighted by how many it has
// there. For byCount {0b001, 0b100}, remaining 0b101 gives 1 + 2 = 3, and 0b001 gives 1.
int ClearingSpace::RowOf(LineMask remaining, const Below& below) {
  int row = 0;
  for (size_t m = 0; m < below.byCount.size(); ++m) {
    row += static_cast<int>(m + 1) * std::popcount(remaining & below.byCount[m]);
  }
  return row;
}

std::vector<int> ClearingSpace::Rows(LineMask remaining, int line) const {
  const Line& l = lines_[static_cast<size_t>(line)];
  std::vector<int> rows;
  if (l.horizontal) {
    for (const Below& below : l.below) rows.push_back(RowOf(remaining, below));
    return rows;
  }
  const std::vector<int>& column = columns_[static_cast<size_t>(l.cells.front().column)];
  int row = 0;
  for (int p = 0; p <= l.cells.back().position; ++p) {
    const int other = column[static_cast<size_t>(p)];
    if (other == line) rows.push_back(row);
    row += (remaining >> other) & 1;
  }
  return rows;
}

bool ClearingSpace::IsClearable(LineMask remaining, int line) const {
  if (!(remaining & Bit(line))) return false;
  const Line& l = lines_[static_cast<size_t>(line)];
  // A vertical line is whole once nothing remaining sits between its cells; what lies below moves
  // it without splitting it.
  if (!l.horizontal) return (remaining & l.between) == 0;
  // Straight when each of its cells has as many remaining cells below it.
  const int row = RowOf(remaining, l.below.front());
  for (size_t k = 1; k < l.below.size(); ++k) {
    if (RowOf(remaining, l.below[k]) != row) return false;
  }
  return true;
}

// An empty result means that no remaining line can be cleared, which is also the answer for an
// empty board.
LineMask ClearingSpace::Clearable(LineMask remaining) const {
  LineMask result = 0;
  for (int i = 0; i < lineCount(); ++i) {
    if (IsClearable(remaining, i)) result |= Bit(i);
  }
  return result;
}

}  // namespace quorvel
