#pragma once
// The board's rules on plain values: the play grid, which lines are cleared, the line
// a drag names, the judgement of a selected line and the hint choice. It knows
// nothing of the pointer or the screen; the cells carry their view's id only so that
// a view travels with its cell when cells fall.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/Grid.h"
#include "board/IntPos.h"
#include "board/PlayCell.h"
#include "board/PuzzleCell.h"
#include "board/SelectionLine.h"

namespace quorvel {

// One slot changed by a clear, in the order the slots were filled.
struct CellChange {
  IntPos at;
  // The cell from above now stands here and falls into place; otherwise an empty cell
  // entered at the top of the column and has no view yet.
  bool fell = false;
};

enum class LineVerdict { OutsideBoard, NotStraight, Wrong, Correct };

struct LineJudgement {
  LineVerdict verdict = LineVerdict::Wrong;
  // The judged line's cells from its start to its end, as they stood before the clear.
  std::span<const PlayCell> line;
  int clearedIndex = -1;  // the cleared line; -1 unless Correct
  std::span<const CellChange> changes;
  bool solved = false;
};

// The hinted line: its index, its first cell (a vertical line's top cell) and the
// step from one cell to the next.
struct HintChoice {
  int lineIndex = -1;
  IntPos first;
  IntPos step;
};

class Board {
 public:
  // A new play grid from the generation grid, every cell without a view yet.
  void Reset(const Grid<PuzzleCell>& cells, int lineLength, int lineCount);

  const Grid<PlayCell>& cells() const { return cells_; }
  int lineLength() const { return lineLength_; }
  const std::vector<bool>& isColorIndexCleared() const { return isColorIndexCleared_; }
  bool empty() const { return cells_.empty(); }
  void SetView(IntPos at, CellViewId view) { cells_.at(at.x, at.y).view = view; }

  // The line a drag from origin toward current names: straight along the axis it
  // moved most on, at most lineLength cells, ending before the first empty cell;
  // nullopt when either end is missing or outside, or origin is empty.
  std::optional<SelectionLine> LineToward(IntPos origin, IntPos current) const;

  // Judges the selection; a correct line is removed and the cells above fall.
  // The spans stay valid until the next Judge or Reset. Allocates nothing.
  LineJudgement Judge(SelectionLine selection);

  // No coloured cell left.
  bool IsSolved() const;

  // The most recently inserted line still whole and straight.
  std::optional<HintChoice> ChooseHint();

 private:
  struct LineStats {
    int count = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
  };

  void CollectLine(SelectionLine selection);
  void ClearVertical(int x, int lo, int hi);
  void ClearHorizontal(int y, int lo, int hi);
  void Fill(int x, int y, int from);

  Grid<PlayCell> cells_;
  int lineLength_ = 0;
  std::vector<bool> isColorIndexCleared_;
  // Reused by every judgement and hint choice, sized when a board is built.
  std::vector<PlayCell> line_;
  std::vector<CellChange> changes_;
  std::vector<LineStats> lineStats_;
};

}  // namespace quorvel
