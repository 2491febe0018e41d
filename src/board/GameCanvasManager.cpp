/*
 * Runs the board: it turns the pointer into a straight run of cells, judges that run on release,
 * clears it and lets the column above fall. colorCellObj_ is the live grid, filled from the
 * generator's cells, and each slot pairs a cell's data with the view that shows it.
 * isColorIndexCleared_ and the hint search both go by a cell's innerIndex, the number of its line.
 * Cell falls are counted in movingAnimationCount_, and new selections wait until it is back at 0.
 * The static functions act on the registered instance.
 */
#include "board/GameCanvasManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/CrashReporter.h"
#include "platform/Log.h"

namespace quorvel {

GameCanvasManager* GameCanvasManager::instance_ = nullptr;

GameCanvasManager::GameCanvasManager(BoardView& view, BoardGameHooks& game, BoardInput& input,
                                     ColorPoolSequence& colors)
    : view_(view), game_(game), input_(input), generator_(colors) {
  instance_ = this;
}

GameCanvasManager::~GameCanvasManager() {
  // A newer manager may have registered itself before this one is destroyed; its registration must
  // survive.
  if (instance_ == this) instance_ = nullptr;
}

void GameCanvasManager::Update() {
  try {
    // The three steps run in this order so that a press, its drag and its release within one frame
    // are still judged. An exception ends only this frame's handling.
    if (!view_.gameViewActive()) return;
    BeginSelection();
    DragSelection();
    EndSelection();
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][Update] Exception occurred: ") + e.what());
  }
}

// ---- Building a board ----

void GameCanvasManager::CreateNewGame(int viewMaxWidth, int viewMaxHeight, int limitLength, int limitLineCount) {
  if (limitLength < 3 || limitLineCount < 1 || viewMaxWidth < 1 || viewMaxHeight < 1 ||
      viewMaxWidth > PuzzleGenerator::kMaxBoardSide || viewMaxHeight > PuzzleGenerator::kMaxBoardSide) {
    Log("[GameCanvasManager][CreateNewGame] Invalid setting");
    return;
  }
  try {
    currentViewHorizontalCellCount_ = viewMaxWidth;
    currentViewVerticalCellCount_ = viewMaxHeight;
    currentLimitLineLength_ = limitLength;
    // The layout is fitted to the current board's proportions, so the cell counts must be stored
    // before this call.
    view_.refreshGameViewLayoutArea();
    generator_.GeneratePuzzleCellArray(viewMaxWidth, viewMaxHeight, limitLength, limitLineCount);
    // One flag per line, indexed by innerIndex. It has to be sized before initializeColorCells,
    // which reserves lineStats_ from it.
    isColorIndexCleared_.assign(static_cast<size_t>(generator_.lineCount()), false);
    initializeColorCells();
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][CreateNewGame] Exception occurred: ") + e.what());
  }
}

bool GameCanvasManager::CreateNewGameFromLoadedGeneratingRecord(const LevelGeneratingRecord& loadedGeneratingRecord) {
  const LevelGeneratingRecord& lr = loadedGeneratingRecord;
  // A layout is outside data: an insertion that leaves the grid would write outside it.
  if (auto error = PuzzleGenerator::FindRecordError(lr)) {
    Log("[GameCanvasManager][CreateNewGameFromLoadedGeneratingRecord] Invalid layout: " + *error);
    return false;
  }
  try {
    currentViewHorizontalCellCount_ = lr.puzzleWidth;
    currentViewVerticalCellCount_ = lr.puzzleHeight;
    currentLimitLineLength_ = lr.lineLength;
    currentTimeLimitInSeconds_ = lr.timeLimitInSeconds;
    view_.refreshGameViewLayoutArea();
    view_.UpdateHintCount(true);
    // Needs the new line length, which sets how many hint cells are prepared.
    ResetHintDisplay();
    game_.SetLevelCountdowns(3.0f, static_cast<float>(currentTimeLimitInSeconds_));
    isColorIndexCleared_.assign(lr.lines.size(), false);
    if (!generator_.GeneratePuzzleCellArrayFromLevelGeneratingRecord(lr)) return false;
    initializeColorCells();
    // The guide belongs to level 1's board; the praise for the first clear comes
    // once per run, not once per attempt.
    if (game_.GetCurrentLevel() == 1) {
      view_.showFirstLevelOnboarding();
    } else {
      view_.hideFirstLevelOnboarding();
    }
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][CreateNewGameFromLoadedGeneratingRecord] Exception occurred: ") + e.what());
    return false;
  }
}

// Replaces the live grid with the generator's cells and gives each slot, empty ones included, a
// fresh view. Falls of the returned views end without a report, so a count left over from the old
// board would block BeginSelection for good.
void GameCanvasManager::initializeColorCells() {
  view_.ReturnAllCellViews();
  movingAnimationCount_ = 0;  // the returned views' falls are over
  const Grid<PuzzleCell>& cells = generator_.initializingPuzzleCell();
  colorCellObj_ = Grid<PlayCell>(cells.width(), cells.height(), PlayCell{});
  for (int x = 0; x < cells.width(); ++x) {
    for (int y = 0; y < cells.height(); ++y) {
      const PuzzleCell& cell = cells.at(x, y);
      colorCellObj_.at(x, y) = PlayCell{cell, view_.CreateCellView(cell, x, y)};
    }
  }
  // The new views carry no highlight, so the next redraw must not be skipped.
  isViewChangedAfterUpdateLineSelection_ = true;
  // The hint search then fills its per-line table without allocating again.
  lineStats_.reserve(isColorIndexCleared_.size());
}

void GameCanvasManager::initializeGameViewHintCells() {
  if (instance_) instance_->ResetHintDisplay();
}

void GameCanvasManager::ResetHintDisplay() {
  currentShowingHintLineIndex_ = -1;
  view_.initializeGameViewHintCells(currentLimitLineLength_);
}

// ---- Pointer to cell ----

bool GameCanvasManager::PointIsValidAgainstSelectionMask(Vec2 screenPoint) const {
  const std::optional<BoardScreenArea> area = view_.layoutArea();
  return !area || area->Contains(screenPoint.x, screenPoint.y);
}

// Measures from the centre of the area, scales pixels to layout units and flips y. With a screen
// 540 pixels wide a pixel is 2 units. For an area at left 0, top 100, 540 by 540 pixels and 1080
// by 1080 units, the pointer (135, 505) lies 135 pixels left of and below the centre (270, 370),
// which gives (270, 270).
Vec2 GameCanvasManager::TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const {
  const std::optional<BoardScreenArea> area = view_.layoutArea();
  if (!area || area->screenWidth <= 0) return Vec2{0, 0};
  const float unitsPerPixel = 1080.0f / area->screenWidth;
  const float centreX = area->left + area->width * 0.5f;
  const float centreY = area->top + area->height * 0.5f;
  // Screen pixels grow downward; the board's rows count up from its lower-left corner.
  return Vec2{(screenPoint.x - centreX) * unitsPerPixel + area->layoutWidth * 0.5f,
              (centreY - screenPoint.y) * unitsPerPixel + area->layoutHeight * 0.5f};
}

// Points outside the board are pulled to its edge, so a drag that leaves the board keeps naming a
// border cell. On a canvas 1080 wide with 6 columns a column is 180 units: x = 400 gives column 2,
// and x = 1080 becomes 1079.999 and gives column 5. Without a board or a measured canvas the
// result is invalidIntPos, which the selection code treats as no cell.
IntPos GameCanvasManager::GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const {
  const int w = colorCellObj_.width();
  const int h = colorCellObj_.height();
  if (w < 1 || h < 1 || !(colorCellCanvasWidth_ > 0) || !(colorCellCanvasHeight_ > 0)) return invalidIntPos;
  float x = layoutPos.x;
  float y = layoutPos.y;
  if (!(x >= 0)) x = 0;  // also NaN
  if (x >= colorCellCanvasWidth_) x = colorCellCanvasWidth_ - 0.001f;
  if (!(y >= 0)) y = 0;
  if (y >= colorCellCanvasHeight_) y = colorCellCanvasHeight_ - 0.001f;
  // Rounding of the last division must not name a column or row past the edge.
  const int column = std::min(static_cast<int>(x / (colorCellCanvasWidth_ / static_cast<float>(w))), w - 1);
  const int row = std::min(static_cast<int>(y / (colorCellCanvasHeight_ / static_cast<float>(h))), h - 1);
  return IntPos{column, row};
}

IntPos GameCanvasManager::CellUnderPointer() const {
  return GetCellIndexFromGamingLayoutAreaPos(TransSelectionPosToGamingLayoutAreaPos(input_.position()));
}

// ---- Selection ----

void GameCanvasManager::BeginSelection() {
  if (!input_.pressedThisFrame()) return;
  // While cells fall, the grid already holds their new places but the screen does not, so a press
  // now would pick a cell the player does not see there.
  if (game_.gameStatus() != GameState::Playing || movingAnimationCount_ != 0) return;
  // Only the press is tested against the mask; later drag positions are clamped to the board
  // instead.
  if (!PointIsValidAgainstSelectionMask(input_.position())) {
    ResetSelection();
    return;
  }
  originSelectingCellPos_ = CellUnderPointer();
  isSelecting_ = true;
  // A first cell has length 1 and its sound is played here, so updateSelectionCells does not play
  // it again in the same frame.
  currentSelectingLength_ = 1;
  view_.PlaySound("cell_select");
}

void GameCanvasManager::DragSelection() {
  if (!input_.held()) return;
  if (game_.gameStatus() != GameState::Playing || !isSelecting_ || originSelectingCellPos_ == invalidIntPos) return;
  currentSelectingCellPos_ = CellUnderPointer();
  updateSelectionCells();
}

void GameCanvasManager::EndSelection() {
  if (!input_.releasedThisFrame()) return;
  if (game_.gameStatus() != GameState::Playing || !isSelecting_) return;
  // The release uses the end cell DragSelection stored and does not read the pointer itself.
  if (originSelectingCellPos_ == invalidIntPos || currentSelectingCellPos_ == invalidIntPos) return;
  // There is no line when the origin cell is empty, so such a press is not judged and does not
  // break the combo.
  if (const std::optional<SelectionLine> line = GetCurrentSelectingIntPosLine()) {
    CheckIfClearMarkingLine(line->start.x, line->start.y, line->end.x, line->end.y);
  }
  // Takes the highlight off through updateSelectionCells. It must follow the judging, which needs
  // both end cells.
  ResetSelection();
  isSelecting_ = false;
}

void GameCanvasManager::ResetSelection() {
  originSelectingCellPos_ = invalidIntPos;
  currentSelectingCellPos_ = invalidIntPos;
  updateSelectionCells();
}

// Also ends the drag itself, unlike UnselectAllCells, which leaves isSelecting_ set and relies on
// the invalid origin to stop DragSelection until the next press.
void GameCanvasManager::ClearSelection() {
  if (!instance_) return;
  instance_->ResetSelection();
  instance_->isSelecting_ = false;
}

void GameCanvasManager::UnselectAllCells() {
  if (instance_) instance_->ResetSelection();
}

// Snaps the drag to the axis with the larger distance, a tie going to horizontal, then walks from
// the origin towards the pointer. The walk ends at the pointer's column or row, before an empty
// cell, or after currentLimitLineLength_ cells. With a limit of 4, origin (2, 1) and pointer (7,
// 3), dx = 5 beats dy = 2 and the line is (2, 1) to (5, 1). Colours play no part here; they are
// compared on release.
std::optional<SelectionLine> GameCanvasManager::GetCurrentSelectingIntPosLine() const {
  const IntPos o = originSelectingCellPos_;
  const IntPos c = currentSelectingCellPos_;
  if (o == invalidIntPos || c == invalidIntPos) return std::nullopt;
  try {
    const int64_t dx = int64_t{c.x} - o.x;
    const int64_t dy = int64_t{c.y} - o.y;
    const bool vertical = std::llabs(dy) > std::llabs(dx);
    const int step = vertical ? (dy > 0 ? 1 : -1) : (dx > 0 ? 1 : -1);
    IntPos p = o;
    std::optional<IntPos> end;
    for (int i = 0; i < currentLimitLineLength_; ++i) {
      if (colorCellObj_.at(p.x, p.y).cellInfo.IsEmpty()) break;
      end = p;
      if (vertical ? p.y == c.y : p.x == c.x) break;
      (vertical ? p.y : p.x) += step;
    }
    if (!end) return std::nullopt;
    return SelectionLine{o, *end};
  } catch (const std::exception&) {
    Log("[GameCanvasManager][GetCurrentSelectingIntPosLine] Exception when get the end of the line");
    return std::nullopt;
  }
}

bool GameCanvasManager::isSameLine(const std::optional<SelectionLine>& line1,
                                   const std::optional<SelectionLine>& line2) {
  if (!line1 || !line2) return !line1 && !line2;
  return line1->start == line2->start && line1->end == line2->end;
}

// Redraws the highlight only when the line has changed or the views have, since it is called on
// every frame of a drag. All highlights are taken off first, then the cells of the line are
// switched on from start to end: (2, 4) to (2, 2) is 3 cells with a step of (0, -1).
void GameCanvasManager::updateSelectionCells() {
  const std::optional<SelectionLine> line = GetCurrentSelectingIntPosLine();
  if (isSameLine(previousSelectingLine_, line) && !isViewChangedAfterUpdateLineSelection_) return;
  // Returning before the flag is cleared keeps the pending redraw for the time when there is a
  // board.
  if (!HasBoard()) return;
  previousSelectingLine_ = line;
  isViewChangedAfterUpdateLineSelection_ = false;
  for (int x = 0; x < colorCellObj_.width(); ++x) {
    for (int y = 0; y < colorCellObj_.height(); ++y) view_.DisableLineSelecting(colorCellObj_.at(x, y).view);
  }
  if (!line) return;
  const IntPos s = line->start;
  const IntPos e = line->end;
  const bool vertical = s.x == e.x;  // a single cell counts as vertical
  const int length = vertical ? std::abs(e.y - s.y) + 1 : std::abs(e.x - s.x) + 1;
  const int stepX = e.x > s.x ? 1 : (e.x < s.x ? -1 : 0);
  const int stepY = e.y > s.y ? 1 : (e.y < s.y ? -1 : 0);
  for (int i = 0; i < length; ++i) view_.EnableLineSelecting(colorCellObj_.at(s.x + i * stepX, s.y + i * stepY).view);
  const int previousLength = currentSelectingLength_;
  currentSelectingLength_ = length;
  // The sound follows the length, so turning the line to another direction at the same length is
  // silent.
  if (length >= 1 && length != previousLength) view_.PlaySound("cell_select");
}

// ---- Judging and clearing ----

void GameCanvasManager::CheckIfClearMarkingLine(int x1, int y1, int x2, int y2) {
  // Accepts the run when it has exactly the limit's number of cells and they all share one
  // innerIndex that is not negative. Two lines of equal colour therefore do not mix. Anything else
  // that is straight and on the board, a run that is too short included, breaks the combo and
  // plays the wrong animation.
  if (!colorCellObj_.InBounds(x1, y1) || !colorCellObj_.InBounds(x2, y2)) {
    Log("[GameCanvasManager][CheckIfClearMarkingLine] Selection outside the board");
    return;
  }
  if (x1 != x2 && y1 != y2) {
    Log("[GameCanvasManager][CheckIfClearMarkingLine] Selection is not straight");
    return;
  }
  const int length = currentLimitLineLength_;
  const auto index = [this](int x, int y) { return colorCellObj_.at(x, y).cellInfo.innerIndex; };
  if (x1 == x2) {
    const int lo = std::min(y1, y2);
    const int hi = std::max(y1, y2);
    // Empty cells are no colour line, however many of them there are.
    bool correct = hi - lo + 1 == length && index(x1, hi) >= 0;
    for (int r = lo; r < hi && correct; ++r) correct = index(x1, r) == index(x1, hi);
    if (correct) {
      ClearCorrectVerticalLine(x1, y1, y2, lo, hi);
      return;
    }
  } else {
    const int lo = std::min(x1, x2);
    const int hi = std::max(x1, x2);
    bool correct = hi - lo + 1 == length && index(hi, y1) >= 0;
    for (int c = lo; c < hi && correct; ++c) correct = index(c, y1) == index(hi, y1);
    if (correct) {
      ClearCorrectHorizontalLine(y1, x1, x2, lo, hi);
      return;
    }
  }
  game_.BreakCombo();
  showLineAnimation(x1 != x2, x1, y1, x2, y2, false);
  view_.PlaySound("cell_wrong");
}

// The order matters: the line's index and the views to remove are read from the grid before the
// shift overwrites them. The shift goes upward from lo, so each source slot is read before it is
// replaced. With height 8 and rows 2 to 4 cleared, rows 2 to 4 take rows 5 to 7, and rows 5 to 7
// become empty.
void GameCanvasManager::ClearCorrectVerticalLine(int x, int y1, int y2, int lo, int hi) {
  postActionAfterClearCorrectLine(colorCellObj_.at(x, lo).cellInfo.innerIndex);
  showLineAnimation(false, x, y1, x, y2, true);
  const int cleared = hi - lo + 1;
  const int height = colorCellObj_.height();
  for (int r = lo; r < height; ++r) {
    if (r + cleared < height) {
      colorCellObj_.at(x, r) = colorCellObj_.at(x, r + cleared);
      reNewColorCellObjInfo(x, r);
    } else {
      createEmptyColorCellObj(x, r);
    }
  }
  view_.PlaySound("cell_correct");
  // The win test looks at the grid, which is already final, and does not wait for the falls to
  // end.
  CheckPuzzleStateNow();
}

// Works like the vertical case, but each column of the line loses one cell, so everything above
// row y drops by one. With height 5 and y = 2, row 2 takes row 3, row 3 takes row 4, and row 4
// becomes empty.
void GameCanvasManager::ClearCorrectHorizontalLine(int y, int x1, int x2, int lo, int hi) {
  postActionAfterClearCorrectLine(colorCellObj_.at(lo, y).cellInfo.innerIndex);
  showLineAnimation(true, x1, y, x2, y, true);
  const int height = colorCellObj_.height();
  for (int c = lo; c <= hi; ++c) {
    for (int r = y; r < height; ++r) {
      if (r + 1 < height) {
        colorCellObj_.at(c, r) = colorCellObj_.at(c, r + 1);
        reNewColorCellObjInfo(c, r);
      } else {
        createEmptyColorCellObj(c, r);
      }
    }
  }
  view_.PlaySound("cell_correct");
  CheckPuzzleStateNow();
}

// Walks in the direction the player dragged, which may be downward or to the left. The exit test
// sits at the end of the loop so that the last cell is included and a line of one cell still gets
// its animation.
void GameCanvasManager::showLineAnimation(bool isHorizontal, int startX, int startY, int endX, int endY,
                                          bool isCorrect) {
  const int from = isHorizontal ? startX : startY;
  const int to = isHorizontal ? endX : endY;
  const int step = to >= from ? 1 : -1;
  for (int i = from;; i += step) {
    const CellViewId view = isHorizontal ? colorCellObj_.at(i, startY).view : colorCellObj_.at(startX, i).view;
    view_.DisableLineSelecting(view);
    doColorCellAnim(view, isCorrect);
    if (i == to) break;
  }
}

void GameCanvasManager::doColorCellAnim(CellViewId view, bool isCorrect) {
  if (isCorrect) {
    view_.Correct(view);
  } else {
    view_.Wrong(view);
  }
}

void GameCanvasManager::postActionAfterClearCorrectLine(int clearedInnerIndex) {
  addScore();
  // The flag keeps findHintCellsToShow from offering this line again.
  if (clearedInnerIndex >= 0 && static_cast<size_t>(clearedInnerIndex) < isColorIndexCleared_.size()) {
    isColorIndexCleared_[static_cast<size_t>(clearedInnerIndex)] = true;
  }
  // Without a hint the shown index is -1, which cannot match here, because a judged line has an
  // index of 0 or more.
  if (clearedInnerIndex == currentShowingHintLineIndex_) HideHintCells();
  // The shift moves other views into the slots of the line, so the next highlight pass has to run
  // even if the line looks unchanged.
  isViewChangedAfterUpdateLineSelection_ = true;
  if (game_.GetCurrentLevel() == 1) view_.checkLineClearedPostActionForFirstLevel();
}

void GameCanvasManager::addScore() { game_.AddScore(currentLimitLineLength_); }

void GameCanvasManager::reNewColorCellObjInfo(int x, int y) {
  const CellViewId view = colorCellObj_.at(x, y).view;
  // Counted before the fall starts: a view that reports the end within StartCellFall would
  // otherwise find 0, be ignored, and leave the count at 1 with selection blocked.
  ++movingAnimationCount_;
  view_.StartCellFall(view, x, y);
}

// An empty slot gets a view of its own too, because updateSelectionCells and the falls use the
// view of a slot without asking whether it is empty.
void GameCanvasManager::createEmptyColorCellObj(int x, int y) {
  PlayCell& slot = colorCellObj_.at(x, y);
  slot.cellInfo = dummyPuzzleCell;
  slot.view = view_.CreateCellView(dummyPuzzleCell, x, y);
}

void GameCanvasManager::OnCellFallFinished() {
  // The count must not drop below 0, since BeginSelection accepts exactly 0 and nothing else.
  if (movingAnimationCount_ > 0) --movingAnimationCount_;
}

void GameCanvasManager::CheckPuzzleState() {
  if (instance_) instance_->CheckPuzzleStateNow();
}

// The board is won when no cell belongs to a line any more. The HasBoard test comes first because
// a grid without cells would otherwise count as won.
void GameCanvasManager::CheckPuzzleStateNow() {
  if (!HasBoard()) return;
  for (int x = 0; x < colorCellObj_.width(); ++x) {
    const PlayCell* column = colorCellObj_.column(x);
    for (int y = 0; y < colorCellObj_.height(); ++y) {
      if (column[y].cellInfo.innerIndex >= 0) return;
    }
  }
  game_.gameStatus(GameState::Win);
}

// ---- Hints ----

bool GameCanvasManager::findHintCellsToShow() {
  // Finds a line that can be cleared right now. One pass over the grid collects the cell count and
  // bounding box of each line; then the lines are tried from the highest index down. Returning
  // false leaves a hint already on show, and its index, untouched.
  const int length = currentLimitLineLength_;
  const int lineCount = static_cast<int>(isColorIndexCleared_.size());
  if (length < 1 || lineCount == 0 || !HasBoard()) return false;
  lineStats_.assign(static_cast<size_t>(lineCount), LineStats{});
  for (int x = 0; x < colorCellObj_.width(); ++x) {
    const PlayCell* column = colorCellObj_.column(x);
    for (int y = 0; y < colorCellObj_.height(); ++y) {
      const int index = column[y].cellInfo.innerIndex;
      if (index < 0 || index >= lineCount) continue;
      LineStats& s = lineStats_[static_cast<size_t>(index)];
      // The first cell sets all four bounds, and later cells only widen them.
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
    if (s.count != length) continue;
    // L cells of one line inside a run of L cells: whole, straight and unbroken.
    const bool vertical = s.minX == s.maxX && s.maxY - s.minY + 1 == length;
    const bool horizontal = !vertical && s.minY == s.maxY && s.maxX - s.minX + 1 == length;
    if (!vertical && !horizontal) continue;
    currentShowingHintLineIndex_ = i;
    for (int j = 0; j < length; ++j) {
      // The strip is filled from the top cell down for a vertical line and from left to right for
      // a horizontal one.
      const PlayCell& cell = vertical ? colorCellObj_.at(s.minX, s.maxY - j) : colorCellObj_.at(s.minX + j, s.minY);
      view_.SetHintCellFillColor(j, cell.cellInfo.color);
    }
    return true;
  }
  return false;
}

bool GameCanvasManager::FindHintCellsToShow() { return instance_ && instance_->findHintCellsToShow(); }

void GameCanvasManager::HideHintCells() {
  if (instance_) {
    // Forgetting the index as well keeps a later clear of that line from hiding the strip again.
    instance_->currentShowingHintLineIndex_ = -1;
    instance_->view_.HideHintCells();
  }
  CrashReporter::Breadcrumb("[GameCanvasManager] HideHintCells");
}

}  // namespace quorvel
