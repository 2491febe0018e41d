/*
 * Drives the board through presses, drags and releases and checks what a judged line does to the
 * cells, the game and the view. A correct line scores its length, drops the cells above it and
 * fills the top with empty cells; a wrong one breaks the combo and moves nothing. Each falling
 * cell raises the moving count, and presses are ignored until the view has ended every fall, so a
 * test that drags again after a fall calls FinishFalls first. View ids are read before a drag
 * because they travel with their cells.
 */
#include <gtest/gtest.h>

#include "BoardFakes.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

using testing::H;
using testing::V;

// n must not be negative, since the cast would turn it into a huge size.
std::vector<std::string> Repeat(const std::string& event, int n) {
  return std::vector<std::string>(static_cast<size_t>(n), event);
}

// Joins the parts in order, so an expected event log also fixes the order of its groups.
std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

using ClearingTest = testing::StackedColumnsTest;

// A press and release on one cell selects a run of length one, which is judged as wrong and not
// dropped: one combo break and one wrong cell.
TEST_F(ClearingTest, ATapOnACellIsWrong) {
  const CellViewId tapped = ViewAt(2, 1);
  const Grid<PlayCell> before = board.colorCellObj();
  Press(2, 1);
  Release(2, 1);
  EXPECT_EQ(game.comboBreaks, 1);
  EXPECT_EQ(view.wrongs, std::vector<CellViewId>{tapped});
  EXPECT_EQ(view.sounds, (std::vector<std::string>{"cell_select", "cell_wrong"}));
  EXPECT_EQ(board.colorCellObj(), before);
  EXPECT_FALSE(board.isSelecting());
}

// The press still sounds, but no selection reaches the judge, so the combo survives.
TEST_F(ClearingTest, ATapOnAnEmptyCellJudgesNothing) {
  Press(5, 6);
  Release(5, 6);
  EXPECT_EQ(game.comboBreaks, 0);
  EXPECT_TRUE(view.wrongs.empty());
  EXPECT_EQ(view.sounds, std::vector<std::string>{"cell_select"});
}

// The run has the right length of four, so only the mix of two line indices makes it wrong.
TEST_F(ClearingTest, CellsOfTwoLinesAreWrongAndStayInPlace) {
  // Rows 1-3 belong to line 1, row 4 to line 0.
  const std::vector<CellViewId> expected{ViewAt(0, 1), ViewAt(0, 2), ViewAt(0, 3), ViewAt(0, 4)};
  const Grid<PlayCell> before = board.colorCellObj();
  Drag(0, 1, 0, 4);
  EXPECT_EQ(view.wrongs, expected);
  EXPECT_EQ(game.comboBreaks, 1);
  EXPECT_TRUE(game.scores.empty());
  EXPECT_EQ(board.colorCellObj(), before);
  EXPECT_EQ(board.movingAnimationCount(), 0);
}

TEST_F(ClearingTest, AVerticalLineClearsFromEitherEndAndTheColumnFalls) {
  // Listed from row 3 down to row 0, the direction of the drag below, because the view is told of
  // cleared cells in that order.
  const std::vector<CellViewId> cleared{ViewAt(1, 3), ViewAt(1, 2), ViewAt(1, 1), ViewAt(1, 0)};
  const std::vector<CellViewId> above{ViewAt(1, 4), ViewAt(1, 5), ViewAt(1, 6), ViewAt(1, 7)};
  const Grid<PlayCell> before = board.colorCellObj();
  Drag(1, 3, 1, 0);

  EXPECT_EQ(game.scores, std::vector<int>{4});
  EXPECT_TRUE(board.isColorIndexCleared()[3]);
  EXPECT_EQ(view.corrects, cleared);  // from the drag's start to its end
  ASSERT_EQ(view.falls.size(), 4u);
  // The four cleared rows make each cell above drop by four: the view from row 4 lands on row 0,
  // the one from row 7 on row 3.
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(view.falls[static_cast<size_t>(r)].id, above[static_cast<size_t>(r)]);
    EXPECT_EQ(view.falls[static_cast<size_t>(r)].x, 1);
    EXPECT_EQ(view.falls[static_cast<size_t>(r)].y, r);
    EXPECT_EQ(ViewAt(1, r), above[static_cast<size_t>(r)]);
    EXPECT_EQ(IndexAt(1, r), 2);
    EXPECT_TRUE(board.colorCellObj().at(1, r + 4).cellInfo.IsEmpty());
  }
  EXPECT_EQ(board.movingAnimationCount(), 4);
  // Press and growth sound first, then the clear.
  EXPECT_EQ(view.events, Concat({Repeat("sound:cell_select", 2),
                                 Repeat("correct", 4),
                                 Repeat("fall", 4),
                                 Repeat("create", 4),
                                 {"sound:cell_correct"}}));
  // A vertical clear touches its own column only.
  for (int x : {0, 2, 3, 4, 5})
    for (int y = 0; y < 8; ++y) EXPECT_EQ(board.colorCellObj().at(x, y), before.at(x, y));
  EXPECT_NE(game.state, GameState::Win);
}

// Rows 4 to 7 reach the top, so nothing lies above them. The four empty cells are still created,
// but the moving count stays 0 and the next press is accepted at once.
TEST_F(ClearingTest, TheTopLCellsOfAFullColumnClearWithoutAnyFall) {
  const Grid<PlayCell> before = board.colorCellObj();
  Drag(2, 4, 2, 7);
  EXPECT_EQ(game.scores, std::vector<int>{4});
  EXPECT_TRUE(view.falls.empty());
  EXPECT_EQ(board.movingAnimationCount(), 0);
  EXPECT_EQ(
      view.events,
      Concat({Repeat("sound:cell_select", 2), Repeat("correct", 4), Repeat("create", 4), {"sound:cell_correct"}}));
  for (int y = 0; y < 4; ++y) EXPECT_EQ(board.colorCellObj().at(2, y), before.at(2, y));
  for (int y = 4; y < 8; ++y) EXPECT_EQ(board.colorCellObj().at(2, y).cellInfo, dummyPuzzleCell);
}

// Empty cells compare equal to one another, so equal indices alone must not count as a line.
// Called directly, the judge treats the run as wrong and breaks the combo, unlike the tap on an
// empty cell, which never gets this far.
TEST_F(ClearingTest, ARunOfEmptyCellsJudgedDirectlyIsNoLine) {
  board.CheckIfClearMarkingLine(5, 4, 5, 7);
  EXPECT_TRUE(game.scores.empty());
  EXPECT_EQ(game.comboBreaks, 1);
  EXPECT_EQ(board.isColorIndexCleared(), std::vector<bool>(11, false));
}

// Row 8 is one past the top row 7, column -1 is left of the board, and (0, 0) to (3, 3) is
// diagonal. Each call logs once and returns without the combo break that a wrong line costs.
TEST_F(ClearingTest, EndsOutsideTheBoardOrNotInLineAreNotJudged) {
  LogCapture log;
  const Grid<PlayCell> before = board.colorCellObj();
  board.CheckIfClearMarkingLine(1, 0, 1, 8);
  board.CheckIfClearMarkingLine(-1, 0, 2, 0);
  board.CheckIfClearMarkingLine(0, 0, 3, 3);
  EXPECT_EQ(log.Count("[GameCanvasManager][CheckIfClearMarkingLine]"), 3);
  EXPECT_EQ(board.colorCellObj(), before);
  EXPECT_EQ(game.comboBreaks, 0);
  EXPECT_TRUE(game.scores.empty());
}

// Three of four falls ended still leaves one pending, so the second press is ignored too. Ignored
// presses are not remembered: only a new press after the last fall starts a selection.
TEST_F(ClearingTest, APressWhileCellsFallIsIgnoredUntilEveryFallHasEnded) {
  Drag(1, 0, 1, 3);
  ASSERT_EQ(board.movingAnimationCount(), 4);
  view.ClearRecords();
  Press(3, 0);
  EXPECT_TRUE(view.sounds.empty());
  EXPECT_FALSE(board.isSelecting());
  EXPECT_EQ(board.originSelectingCellPos(), invalidIntPos);
  view.FinishFalls(3);
  Press(3, 0);
  EXPECT_FALSE(board.isSelecting());
  view.FinishFalls(1);
  Press(3, 0);
  EXPECT_TRUE(board.isSelecting());
  EXPECT_EQ(view.sounds, std::vector<std::string>{"cell_select"});
}

// The view's count of falls ends with them (boardview's FallTest).
TEST_F(ClearingTest, ANewBoardReturnsEveryViewMidFall) {
  Drag(1, 0, 1, 3);
  ASSERT_GT(board.movingAnimationCount(), 0);
  const int returned = view.returnAllCalls;
  Build(3, 3, 3, {H(0, 0, 3)});
  EXPECT_EQ(view.returnAllCalls, returned + 1);
}

// Which level's guide follows is the view's call (boardview's OnboardingTest).
TEST_F(ClearingTest, EveryCorrectClearAndNoWrongOneTellsTheView) {
  // Both clears take the top four rows, so no cell falls and the drags can follow each other
  // without FinishFalls.
  Drag(2, 4, 2, 7);
  Drag(3, 4, 3, 7);
  Drag(0, 0, 3, 0);  // wrong
  EXPECT_EQ(view.linesCleared, 2);
}

class HorizontalClearTest : public testing::BoardTest {};

TEST_F(HorizontalClearTest, EachCoveredColumnFallsOneRowAndGetsAnEmptyTopCell) {
  // 6 x 6, L = 3: line 0 on row 0 of columns 2-4, verticals 2-4 on top of it, line 1 in column 0.
  Build(6, 6, 3, {H(2, 0, 3), V(0, 0, 3), V(2, 1, 3), V(3, 1, 3), V(4, 1, 3)});
  const Grid<PlayCell> before = board.colorCellObj();
  Drag(2, 0, 4, 0);

  EXPECT_EQ(game.scores, std::vector<int>{3});
  EXPECT_EQ(view.corrects, (std::vector<CellViewId>{before.at(2, 0).view, before.at(3, 0).view, before.at(4, 0).view}));
  // Every cell above moves down, the empty ones too.
  EXPECT_EQ(view.falls.size(), 15u);
  // Three columns with five cells above row 0 each give 3 * 5 = 15 falls.
  EXPECT_EQ(board.movingAnimationCount(), 15);
  for (int c = 2; c <= 4; ++c) {
    for (int r = 0; r < 5; ++r) EXPECT_EQ(board.colorCellObj().at(c, r), before.at(c, r + 1));
    EXPECT_EQ(board.colorCellObj().at(c, 5).cellInfo, dummyPuzzleCell);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(IndexAt(c, r), c);
  }
  for (int c : {0, 1, 5})
    for (int r = 0; r < 6; ++r) EXPECT_EQ(board.colorCellObj().at(c, r), before.at(c, r));
  // Falls are reported starting with the leftmost covered column and its lowest moving cell.
  EXPECT_EQ(view.falls[0].id, before.at(2, 1).view);
  EXPECT_EQ(view.falls[0].x, 2);
  EXPECT_EQ(view.falls[0].y, 0);
}

// The win is reported within the release itself, before any fall has been finished.
TEST_F(HorizontalClearTest, TheLastClearWinsWithinTheSameRelease) {
  Build(3, 3, 3, {H(0, 0, 3), V(1, 0, 2)});  // line 1 never clears (length 2), so one line is left
  Build(3, 3, 3, {H(0, 0, 3)});
  Drag(2, 0, 0, 0);
  EXPECT_EQ(game.scores, std::vector<int>{3});
  EXPECT_EQ(game.stateChanges, std::vector<GameState>{GameState::Win});
}

// The second insertion pushes the first line up to row 1. Clearing the lower one brings the other
// down to row 0, so the same drag works twice, but only once the falls have ended.
TEST_F(HorizontalClearTest, ABoardWithALineLeftIsNotWon) {
  Build(3, 6, 3, {H(0, 0, 3), H(0, 0, 3)});
  Drag(0, 0, 2, 0);
  EXPECT_TRUE(game.stateChanges.empty());
  FinishFalls();
  Drag(0, 0, 2, 0);
  EXPECT_EQ(game.stateChanges, std::vector<GameState>{GameState::Win});
}

TEST_F(HorizontalClearTest, SolvedTestWithoutABoardOrControllerDoesNothing) {
  GameCanvasManager::CheckPuzzleState();  // no board built yet
  EXPECT_TRUE(game.stateChanges.empty());
  Build(3, 3, 3, {});
  GameCanvasManager::CheckPuzzleState();  // an empty board counts as won
  EXPECT_EQ(game.stateChanges, std::vector<GameState>{GameState::Win});
}

// A plain TEST without a fixture, so no board object exists. The assertion comes first because an
// instance left alive would make the calls below act on it.
TEST(NoControllerTest, ClassWideOperationsDoNothingWithoutAController) {
  ASSERT_EQ(GameCanvasManager::instance(), nullptr);
  GameCanvasManager::CheckPuzzleState();
  GameCanvasManager::ClearSelection();
  GameCanvasManager::UnselectAllCells();
  GameCanvasManager::HideHintCells();
  EXPECT_FALSE(GameCanvasManager::FindHintCellsToShow());
}

}  // namespace
}  // namespace quorvel
