/*
 * Turns pointer input into line selections on a board and carries out what follows from them. Each
 * frame Update runs press, drag and release in that order; they share an origin cell and a current
 * cell, from which updateSelectionCells draws the highlight. On release the line goes to the
 * board's Judge, and a correct one passes through ShowClear, which scores, animates and updates
 * the views. A board has to be built first, since pointer positions map to invalidIntPos until
 * then. Static entry points such as ClearSelection reach the manager through instance_.
 */
#include "board/GameCanvasManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"

namespace quorvel {

GameCanvasManager* GameCanvasManager::instance_ = nullptr;

// The newest manager becomes the target of the static functions, even if an earlier one is still
// alive.
GameCanvasManager::GameCanvasManager(BoardView& view, BoardGameHooks& game, BoardInput& input,
                                     ColorPoolSequence& colors)
    : view_(view), game_(game), input_(input), generator_(colors) {
  instance_ = this;
}

GameCanvasManager::~GameCanvasManager() {
  // An older manager destroyed after a newer one was built must not unregister the newer one.
  if (instance_ == this) instance_ = nullptr;
}

void GameCanvasManager::Update() {
  try {
    if (!view_.gameViewActive()) return;
    // The press sets the origin and isSelecting_ that the drag needs, and the release judges the
    // cell that the drag stored, so the order matters. An exception in one step skips the
    // remaining steps of this frame only.
    BeginSelection();
    DragSelection();
    EndSelection();
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][Update] Exception occurred: ") + e.what());
  }
}

// ---- Building a board ----

void GameCanvasManager::CreateNewGame(int viewMaxWidth, int viewMaxHeight, int limitLength, int limitLineCount) {
  // Settings are refused before any member changes, so a bad call leaves the current board as it
  // was.
  if (limitLength < 3 || limitLineCount < 1 || viewMaxWidth < 1 || viewMaxHeight < 1 ||
      viewMaxWidth > PuzzleGenerator::kMaxBoardSide || viewMaxHeight > PuzzleGenerator::kMaxBoardSide) {
    Log("[GameCanvasManager][CreateNewGame] Invalid setting");
    return;
  }
  try {
    currentViewHorizontalCellCount_ = viewMaxWidth;
    currentViewVerticalCellCount_ = viewMaxHeight;
    // initializeColorCells hands this length to board_.Reset, so it has to be set before that
    // call.
    currentLimitLineLength_ = limitLength;
    view_.refreshGameViewLayoutArea(viewMaxWidth, viewMaxHeight);
    generator_.GeneratePuzzleCellArray(viewMaxWidth, viewMaxHeight, limitLength, limitLineCount);
    initializeColorCells();
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][CreateNewGame] Exception occurred: ") + e.what());
  }
}

bool GameCanvasManager::CreateNewGameFromLoadedGeneratingRecord(const LevelGeneratingRecord& loadedGeneratingRecord) {
  // A layout is outside data: an insertion that leaves the grid would write outside it.
  std::variant<CheckedLayout, std::string> checked = CheckedLayout::Check(loadedGeneratingRecord);
  if (const std::string* error = std::get_if<std::string>(&checked)) {
    Log("[GameCanvasManager][CreateNewGameFromLoadedGeneratingRecord] Invalid layout: " + *error);
    return false;
  }
  return CreateNewGameFromLoadedGeneratingRecord(std::get<CheckedLayout>(checked));
}

bool GameCanvasManager::CreateNewGameFromLoadedGeneratingRecord(const CheckedLayout& layout) {
  const LevelGeneratingRecord& lr = layout.record();
  try {
    currentViewHorizontalCellCount_ = lr.puzzleWidth;
    currentViewVerticalCellCount_ = lr.puzzleHeight;
    currentLimitLineLength_ = lr.lineLength;
    view_.refreshGameViewLayoutArea(lr.puzzleWidth, lr.puzzleHeight);
    view_.UpdateHintCount(true);
    // Reads currentLimitLineLength_, so it follows the assignment above. It also drops the hinted
    // index of the previous board, which could otherwise match an unrelated line of this one.
    ResetHintDisplay();
    generator_.GeneratePuzzleCellArrayFromLevelGeneratingRecord(layout);
    initializeColorCells();
    view_.LayoutBoardBuilt();
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[GameCanvasManager][CreateNewGameFromLoadedGeneratingRecord] Exception occurred: ") + e.what());
    return false;
  }
}

// Moves the generator's grid into play. The old views are returned first, then Reset gives the
// board its cells, and only after that can SetView attach a new view to each slot.
void GameCanvasManager::initializeColorCells() {
  view_.ReturnAllCellViews();
  const Grid<PuzzleCell>& cells = generator_.initializingPuzzleCell();
  board_.Reset(cells, currentLimitLineLength_, generator_.lineCount());
  for (int x = 0; x < cells.width(); ++x) {
    for (int y = 0; y < cells.height(); ++y) board_.SetView(IntPos{x, y}, view_.CreateCellView(cells.at(x, y), x, y));
  }
  // The new views carry no highlight, so the next redraw must not be skipped.
  isViewChangedAfterUpdateLineSelection_ = true;
}

void GameCanvasManager::initializeGameViewHintCells() {
  if (instance_) instance_->ResetHintDisplay();
}

void GameCanvasManager::ResetHintDisplay() {
  currentShowingHintLineIndex_ = -1;
  view_.initializeGameViewHintCells(currentLimitLineLength_);
}

// ---- Pointer to cell ----

IntPos GameCanvasManager::CellUnderPointer() const {
  return GetCellIndexFromGamingLayoutAreaPos(TransSelectionPosToGamingLayoutAreaPos(input_.position()));
}

// ---- Selection ----

void GameCanvasManager::BeginSelection() {
  if (!input_.pressedThisFrame()) return;
  if (game_.gameStatus() != GameState::Playing || view_.movingAnimationCount() != 0) return;
  // A press outside the mask removes the current selection instead of starting one.
  if (!PointIsValidAgainstSelectionMask(input_.position())) {
    ResetSelection();
    return;
  }
  // This may be invalidIntPos, in which case DragSelection and EndSelection return early for this
  // press.
  originSelectingCellPos_ = CellUnderPointer();
  isSelecting_ = true;
  // Starting at 1 keeps the first one-cell highlight from repeating the sound below, because
  // updateSelectionCells plays it only when the length changes.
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
  if (originSelectingCellPos_ == invalidIntPos || currentSelectingCellPos_ == invalidIntPos) return;
  // The line is read before ResetSelection wipes both of its ends.
  if (const std::optional<SelectionLine> line = GetCurrentSelectingIntPosLine()) {
    CheckIfClearMarkingLine(line->start.x, line->start.y, line->end.x, line->end.y);
  }
  ResetSelection();
  isSelecting_ = false;
}

// With both ends invalid there is no line, so updateSelectionCells only takes the highlight away.
// isSelecting_ is untouched here; callers that end the gesture clear it themselves.
void GameCanvasManager::ResetSelection() {
  originSelectingCellPos_ = invalidIntPos;
  currentSelectingCellPos_ = invalidIntPos;
  updateSelectionCells();
}

void GameCanvasManager::ClearSelection() {
  if (!instance_) return;
  instance_->ResetSelection();
  instance_->isSelecting_ = false;
}

void GameCanvasManager::UnselectAllCells() {
  if (instance_) instance_->ResetSelection();
}

std::optional<SelectionLine> GameCanvasManager::GetCurrentSelectingIntPosLine() const {
  const IntPos o = originSelectingCellPos_;
  const IntPos c = currentSelectingCellPos_;
  if (o == invalidIntPos || c == invalidIntPos) return std::nullopt;
  const Grid<PlayCell>& cells = board_.cells();
  if (!cells.InBounds(o.x, o.y) || !cells.InBounds(c.x, c.y)) {
    // A selection begun on an earlier, larger board.
    Log("[GameCanvasManager][GetCurrentSelectingIntPosLine] Exception when get the end of the line");
    return std::nullopt;
  }
  return board_.LineToward(o, c);
}

// Two absent lines are equal, and direction counts: (1, 1) to (3, 1) differs from (3, 1) to (1,
// 1).
bool GameCanvasManager::isSameLine(const std::optional<SelectionLine>& line1,
                                   const std::optional<SelectionLine>& line2) {
  if (!line1 || !line2) return !line1 && !line2;
  return line1->start == line2->start && line1->end == line2->end;
}

void GameCanvasManager::updateSelectionCells() {
  const std::optional<SelectionLine> line = GetCurrentSelectingIntPosLine();
  // DragSelection calls this on every held frame, so an unchanged line is skipped unless the views
  // themselves were replaced or moved.
  if (isSameLine(previousSelectingLine_, line) && !isViewChangedAfterUpdateLineSelection_) return;
  // Returning before the assignments below keeps the redraw pending until there is a board.
  if (!HasBoard()) return;
  previousSelectingLine_ = line;
  isViewChangedAfterUpdateLineSelection_ = false;
  const Grid<PlayCell>& cells = board_.cells();
  for (int x = 0; x < cells.width(); ++x) {
    for (int y = 0; y < cells.height(); ++y) view_.DisableLineSelecting(cells.at(x, y).view);
  }
  if (!line) return;
  const IntPos s = line->start;
  const IntPos e = line->end;
  const bool vertical = s.x == e.x;  // a single cell counts as vertical
  // Both ends are included: from (2, 5) to (2, 3) the length is 3 and stepY is -1, which lights
  // rows 5, 4 and 3 of column 2.
  const int length = vertical ? std::abs(e.y - s.y) + 1 : std::abs(e.x - s.x) + 1;
  const int stepX = e.x > s.x ? 1 : (e.x < s.x ? -1 : 0);
  const int stepY = e.y > s.y ? 1 : (e.y < s.y ? -1 : 0);
  for (int i = 0; i < length; ++i) view_.EnableLineSelecting(cells.at(s.x + i * stepX, s.y + i * stepY).view);
  const int previousLength = currentSelectingLength_;
  currentSelectingLength_ = length;
  // Sounds when the line grows or shrinks, but not when it only turns to another direction at the
  // same length.
  if (length >= 1 && length != previousLength) view_.PlaySound("cell_select");
}

// ---- Judging and clearing ----

void GameCanvasManager::CheckIfClearMarkingLine(int x1, int y1, int x2, int y2) {
  // Judge has already updated the board when it returns Correct, so the cases below only report
  // and show the result.
  const LineJudgement j = board_.Judge(SelectionLine{IntPos{x1, y1}, IntPos{x2, y2}});
  switch (j.verdict) {
    case LineVerdict::OutsideBoard:
      Log("[GameCanvasManager][CheckIfClearMarkingLine] Selection outside the board");
      return;
    case LineVerdict::NotStraight:
      Log("[GameCanvasManager][CheckIfClearMarkingLine] Selection is not straight");
      return;
    case LineVerdict::Wrong:
      game_.BreakCombo();
      showLineAnimation(j, false);
      view_.PlaySound("cell_wrong");
      return;
    case LineVerdict::Correct:
      game_.LineCleared(SelectionLine{IntPos{x1, y1}, IntPos{x2, y2}});
      ShowClear(j);
      return;
  }
}

// Plays out a correct judgement on the screen. The cleared cells are animated through the views
// kept in j.line, because their slots on the board may already hold other cells.
void GameCanvasManager::ShowClear(const LineJudgement& j) {
  postActionAfterClearCorrectLine(j.clearedIndex);
  showLineAnimation(j, true);
  for (const CellChange& c : j.changes) {
    // A fallen cell already stands in its new slot and brought its view along, so that view is
    // sent there; a slot with no fallen cell gets a new empty view.
    if (c.fell) {
      reNewColorCellObjInfo(c.at.x, c.at.y);
    } else {
      createEmptyColorCellObj(c.at.x, c.at.y);
    }
  }
  view_.PlaySound("cell_correct");
  // The win is announced last, after score, animations and views have been dealt with.
  if (j.solved) game_.gameStatus(GameState::Win);
}

void GameCanvasManager::showLineAnimation(const LineJudgement& j, bool isCorrect) {
  for (const PlayCell& cell : j.line) {
    view_.DisableLineSelecting(cell.view);
    doColorCellAnim(cell.view, isCorrect);
  }
}

void GameCanvasManager::doColorCellAnim(CellViewId view, bool isCorrect) {
  if (isCorrect) {
    view_.Correct(view);
  } else {
    view_.Wrong(view);
  }
}

// The board has already marked the line cleared.
void GameCanvasManager::postActionAfterClearCorrectLine(int clearedInnerIndex) {
  addScore();
  // Clearing some other line leaves the hint showing.
  if (clearedInnerIndex == currentShowingHintLineIndex_) HideHintCells();
  isViewChangedAfterUpdateLineSelection_ = true;
  view_.LineCleared();
}

void GameCanvasManager::addScore() { game_.AddScore(currentLimitLineLength_); }

void GameCanvasManager::reNewColorCellObjInfo(int x, int y) { view_.StartCellFall(board_.cells().at(x, y).view, x, y); }

void GameCanvasManager::createEmptyColorCellObj(int x, int y) {
  board_.SetView(IntPos{x, y}, view_.CreateCellView(dummyPuzzleCell, x, y));
}

void GameCanvasManager::CheckPuzzleState() {
  if (instance_) instance_->CheckPuzzleStateNow();
}

void GameCanvasManager::CheckPuzzleStateNow() {
  // The board test keeps a manager that has built nothing from reporting a win.
  if (HasBoard() && board_.IsSolved()) game_.gameStatus(GameState::Win);
}

// ---- Hints ----

bool GameCanvasManager::findHintCellsToShow() {
  const std::optional<HintChoice> hint = board_.ChooseHint();
  if (!hint) return false;
  currentShowingHintLineIndex_ = hint->lineIndex;
  IntPos p = hint->first;
  // Hint cell j takes the colour at the first cell plus j steps: from (4, 6) with step (0, -1) and
  // length 3, rows 6, 5 and 4 are read.
  for (int j = 0; j < board_.lineLength(); ++j, p = IntPos{p.x + hint->step.x, p.y + hint->step.y}) {
    view_.SetHintCellFillColor(j, board_.cells().at(p.x, p.y).cellInfo.color);
  }
  return true;
}

bool GameCanvasManager::FindHintCellsToShow() { return instance_ && instance_->findHintCellsToShow(); }

void GameCanvasManager::HideHintCells() {
  if (instance_) {
    instance_->currentShowingHintLineIndex_ = -1;
    instance_->view_.HideHintCells();
  }
  CrashReporter::Breadcrumb("[GameCanvasManager] HideHintCells");
}

}  // namespace quorvel
