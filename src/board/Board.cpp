/*
 * Keeps the play grid with row 0 at the bottom of each column and applies the line rules to it.
 * LineToward turns a drag into a selection; Judge compares the selected cells, shifts columns down
 * through Fill if they match, and reports what moved. Reset must come first, since it sizes the
 * buffers that Judge and ChooseHint reuse. A judgement points into two of those buffers, so it has
 * to be read before the next one is made.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

void Board::Reset(const Grid<PuzzleCell>& cells, int lineLength, int lineCount) {
  cells_ = Grid<PlayCell>(cells.width(), cells.height(), PlayCell{});
  for (int x = 0; x < cells.width(); ++x) {
    for (int y = 0; y < cells.height(); ++y) cells_.at(x, y).cellInfo = cells.at(x, y);
  }
  lineLength_ = lineLength;
  isColorIndexCleared_.assign(static_cast<size_t>(std::max(lineCount, 0)), false);
  const size_t slots = static_cast<size_t>(cells_.width()) * static_cast<size_t>(cells_.height());
  // A straight line inside the grid is no longer than the longer side, and a clear writes each
  // slot at most once, so these reserves spare Judge from growing the buffers.
  line_.reserve(static_cast<size_t>(std::max({cells_.width(), cells_.height(), 0})));
  changes_.reserve(slots);
  lineStats_.reserve(isColorIndexCleared_.size());
}

std::optional<SelectionLine> Board::LineToward(IntPos origin, IntPos current) const {
  if (!cells_.InBounds(origin.x, origin.y) || !cells_.InBounds(current.x, current.y)) return std::nullopt;
  const int dx = current.x - origin.x;
  const int dy = current.y - origin.y;
  // Equal distances count as horizontal. With length 4, origin (1,2) and current (6,3), dx is 5
  // and dy is 1, so the walk covers x 1 to 4 and ends at (4,2).
  const bool vertical = std::abs(dy) > std::abs(dx);
  const int step = vertical ? (dy > 0 ? 1 : -1) : (dx > 0 ? 1 : -1);
  IntPos p = origin;
  std::optional<IntPos> end;
  for (int i = 0; i < lineLength_; ++i) {
    if (cells_.at(p.x, p.y).cellInfo.IsEmpty()) break;
    end = p;
    // current is inside the grid, so stopping at its coordinate keeps p in bounds; it also ends a
    // drag without movement on the origin cell.
    if (vertical ? p.y == current.y : p.x == current.x) break;
    (vertical ? p.y : p.x) += step;
  }
  if (!end) return std::nullopt;
  return SelectionLine{origin, *end};
}

void Board::CollectLine(SelectionLine s) {
  line_.clear();
  const int stepX = s.end.x > s.start.x ? 1 : (s.end.x < s.start.x ? -1 : 0);
  const int stepY = s.end.y > s.start.y ? 1 : (s.end.y < s.start.y ? -1 : 0);
  // Stops only on meeting s.end, so both ends must be in bounds and share a row or column; Judge
  // checks this before calling.
  for (IntPos p = s.start;; p = IntPos{p.x + stepX, p.y + stepY}) {
    line_.push_back(cells_.at(p.x, p.y));
    if (p == s.end) break;
  }
}

LineJudgement Board::Judge(SelectionLine s) {
  LineJudgement j;
  changes_.clear();
  if (!cells_.InBounds(s.start.x, s.start.y) || !cells_.InBounds(s.end.x, s.end.y)) {
    j.verdict = LineVerdict::OutsideBoard;
    return j;
  }
  if (s.start.x != s.end.x && s.start.y != s.end.y) {
    j.verdict = LineVerdict::NotStraight;
    return j;
  }
  CollectLine(s);
  j.line = line_;
  const bool vertical = s.start.x == s.end.x;
  const int lo = vertical ? std::min(s.start.y, s.end.y) : std::min(s.start.x, s.end.x);
  const int hi = vertical ? std::max(s.start.y, s.end.y) : std::max(s.start.x, s.end.x);
  const int index = line_.front().cellInfo.innerIndex;
  // Empty cells are no colour line, however many of them there are.
  bool correct = hi - lo + 1 == lineLength_ && index >= 0;
  for (const PlayCell& c : line_) correct = correct && c.cellInfo.innerIndex == index;
  if (!correct) {
    j.verdict = LineVerdict::Wrong;
    return j;
  }
  // An index past the line count given to Reset still clears its cells but has no flag to set.
  if (static_cast<size_t>(index) < isColorIndexCleared_.size()) isColorIndexCleared_[static_cast<size_t>(index)] = true;
  if (vertical) {
    ClearVertical(s.start.x, lo, hi);
  } else {
    ClearHorizontal(s.start.y, lo, hi);
  }
  j.verdict = LineVerdict::Correct;
  j.clearedIndex = index;
  // Taken after the fill, because a span keeps the size the vector had when the span was made.
  j.changes = changes_;
  j.solved = IsSolved();
  return j;
}

// Every slot from y up takes the cell `from` rows above it, or an empty cell.
void Board::Fill(int x, int y, int from) {
  const int height = cells_.height();
  // Going upward reads each source row before it is overwritten. With height 6, y 1 and from 3,
  // rows 1 and 2 take rows 4 and 5, and rows 3 to 5 become empty.
  for (int r = y; r < height; ++r) {
    if (r + from < height) {
      cells_.at(x, r) = cells_.at(x, r + from);
      changes_.push_back(CellChange{IntPos{x, r}, true});
    } else {
      cells_.at(x, r) = PlayCell{dummyPuzzleCell, -1};
      changes_.push_back(CellChange{IntPos{x, r}, false});
    }
  }
}

void Board::ClearVertical(int x, int lo, int hi) { Fill(x, lo, hi - lo + 1); }

void Board::ClearHorizontal(int y, int lo, int hi) {
  for (int c = lo; c <= hi; ++c) Fill(c, y, 1);
}

bool Board::IsSolved() const {
  for (int x = 0; x < cells_.width(); ++x) {
    const PlayCell* column = cells_.column(x);
    for (int y = 0; y < cells_.height(); ++y) {
      if (column[y].cellInfo.innerIndex >= 0) return false;
    }
  }
  return true;
}

std::optional<HintChoice> Board::ChooseHint() {
  const int length = lineLength_;
  const int lineCount = static_cast<int>(isColorIndexCleared_.size());
  if (length < 1 || lineCount == 0 || cells_.empty()) return std::nullopt;
  lineStats_.assign(static_cast<size_t>(lineCount), LineStats{});
  for (int x = 0; x < cells_.width(); ++x) {
    const PlayCell* column = cells_.column(x);
    for (int y = 0; y < cells_.height(); ++y) {
      const int index = column[y].cellInfo.innerIndex;
      if (index < 0 || index >= lineCount) continue;
      LineStats& s = lineStats_[static_cast<size_t>(index)];
      // The first cell seeds the box; the zero defaults would otherwise pull both minimums to 0.
      if (s.count++ == 0) {
        s.minX = s.maxX = x;
        s.minY = s.maxY = y;
      } else {
        s.minX = std::min(s.minX, x);
        s.maxX = std::max(s.maxX, x);
        s.minY = std::min(s.minY, y);
        s.maxY = std::max(s.maxY, y);
      }
    }
  }
  for (int i = lineCount - 1; i >= 0; --i) {
    if (isColorIndexCleared_[static_cast<size_t>(i)]) continue;
    const LineStats& s = lineStats_[static_cast<size_t>(i)];
    // The count alone is not enough: cells at rows 2, 3, 4 and 6 of a column number 4 but span 5,
    // so with length 4 they fail the box test below.
    if (s.count != length) continue;
    // L cells of one line inside a run of L cells: whole, straight and unbroken.
    const bool vertical = s.minX == s.maxX && s.maxY - s.minY + 1 == length;
    const bool horizontal = !vertical && s.minY == s.maxY && s.maxX - s.minX + 1 == length;
    if (vertical) return HintChoice{i, IntPos{s.minX, s.maxY}, IntPos{0, -1}};
    if (horizontal) return HintChoice{i, IntPos{s.minX, s.minY}, IntPos{1, 0}};
  }
  return std::nullopt;
}

}  // namespace quorvel
