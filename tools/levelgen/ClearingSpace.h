#pragma once
// The states a board can reach while the player clears lines. Clearing is the
// reverse of inserting and every column keeps its cells in order, so the board is
// fixed by which lines remain: a state is the set of remaining lines, one bit each.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/Grid.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PuzzleCell.h"

namespace quorvel {

using LineMask = uint64_t;

class ClearingSpace {
 public:
  // Sixty-four lines are more than any board that fits the screen can hold.
  static constexpr int kMaxLines = 64;

  // The space, or why not: the record does not replay, has more lines than
  // kMaxLines, or a line that does not hold exactly lineLength cells.
  static std::variant<ClearingSpace, std::string> Build(const LevelGeneratingRecord& record);

  int lineCount() const { return static_cast<int>(lines_.size()); }
  int lineLength() const { return lineLength_; }
  bool isHorizontal(int line) const { return lines_[static_cast<size_t>(line)].horizontal; }
  LineMask allLines() const { return lineCount() == kMaxLines ? ~LineMask{0} : (LineMask{1} << lineCount()) - 1; }

  // The lines that can be cleared when the lines of remaining are left.
  LineMask Clearable(LineMask remaining) const;
  bool IsClearable(LineMask remaining, int line) const;

  // For a horizontal line, the lines with a cell below its cell k (cells from left to
  // right); for a vertical line (k = 0), the lines with a cell between its cells.
  LineMask blocker(int line, int k) const;
  int blockerCount(int line) const;
  // Row of cell k of a horizontal line when the lines of remaining are left.
  int RowOfCell(LineMask remaining, int line, int k) const;
  // Lines whose clearing may stop line from being clearable, or that line's clearing may stop.
  LineMask interference(int line) const { return lines_[static_cast<size_t>(line)].interference; }
  // The lines that can keep line from being clearable: for a horizontal line every
  // line with a cell under one of its cells, for a vertical one the lines between
  // its cells. A line none of whose blockers remain is clearable.
  LineMask blockersOf(int line) const;
  // Order of the lines in which every line comes after its blockers; nullopt when the
  // blockers form a cycle. With such an order every set of remaining lines has a
  // clearable one (its first line in the order), so no state is a dead end.
  std::optional<std::vector<int>> BlockingOrder() const;

  // Row of every cell of line when the lines of remaining are left, in column order.
  std::vector<int> Rows(LineMask remaining, int line) const;

 private:
  struct CellRef {
    int column = 0;
    int position = 0;  // index in the column's original stack, from the bottom
  };
  // The cells under one cell of a horizontal line: byCount[m - 1] holds the lines with
  // exactly m cells there (a vertical line below has all of them there).
  struct Below {
    LineMask any = 0;
    std::vector<LineMask> byCount;
  };
  struct Line {
    bool horizontal = false;
    std::vector<CellRef> cells;  // bottom to top (vertical), left to right (horizontal)
    std::vector<Below> below;    // horizontal: one per cell
    LineMask between = 0;        // vertical: lines with a cell between its cells
    LineMask interference = 0;
  };

  void ComputeRelations();
  static int RowOf(LineMask remaining, const Below& below);

  int lineLength_ = 0;
  std::vector<std::vector<int>> columns_;  // line index of each cell, bottom up
  std::vector<Line> lines_;
};

}  // namespace quorvel
