/*
 * Checks how pointer presses, moves and releases become a selected line of cells, and which
 * highlights, sounds and judgements follow. Helpers from the base fixture feed the pointer to the
 * board. The tests then read the board's getters and the fakes, where view records highlights and
 * sounds and game records scores and combo breaks. A press sets the origin, moves change the
 * current cell and a release has the line judged, so tests keep that order or break it on purpose.
 */
#include <gtest/gtest.h>

#include "BoardFakes.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

using testing::FakeBoardView;
using testing::V;

class SelectionTest : public testing::StackedColumnsTest {
 protected:
  // Walks from start to end in unit steps, both ends included: from {4,4} to {1,4} the step is
  // (-1,0), giving columns 4, 3, 2 and 1. The line must follow a row, a column or an exact
  // diagonal, since any other slope would step past end and the loop would not stop.
  std::vector<IntPos> Cells(SelectionLine line) const {
    std::vector<IntPos> cells;
    const int dx = line.end.x > line.start.x ? 1 : (line.end.x < line.start.x ? -1 : 0);
    const int dy = line.end.y > line.start.y ? 1 : (line.end.y < line.start.y ? -1 : 0);
    for (IntPos p = line.start;; p = IntPos{p.x + dx, p.y + dy}) {
      cells.push_back(p);
      if (p == line.end) break;
    }
    return cells;
  }
};

struct DragCase {
  IntPos origin, to;
  std::optional<SelectionLine> expected;
};

class SelectionLineTest : public SelectionTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SelectionLineTest, FollowsTheDominantAxisForAtMostLCellsAndStopsAtGaps) {
  const DragCase& c = GetParam();
  Press(c.origin.x, c.origin.y);
  Move(c.to.x, c.to.y);
  // The current cell is the one under the pointer, not the clipped end of the line: a drag from
  // {1,0} to {1,7} gives {1,7} here while the line ends at {1,3}.
  EXPECT_EQ(board.currentSelectingCellPos(), c.to);
  const std::optional<SelectionLine> line = board.GetCurrentSelectingIntPosLine();
  EXPECT_EQ(line, c.expected);
  if (c.expected) {
    EXPECT_EQ(view.selecting, ViewsOf(Cells(*c.expected)));
    EXPECT_EQ(board.currentSelectingLength(), static_cast<int>(Cells(*c.expected).size()));
  } else {
    EXPECT_TRUE(view.selecting.empty());
  }
}

// The longer distance picks the axis, then the line is cut at four cells or before the first empty
// one. From {0,0} to {3,4}, 4 rows beat 3 columns, so the line climbs column 0 and ends at {0,3}.
INSTANTIATE_TEST_SUITE_P(Drags, SelectionLineTest,
                         ::testing::Values(DragCase{{1, 0}, {1, 3}, SelectionLine{{1, 0}, {1, 3}}},
                                           DragCase{
                                               {1, 0}, {1, 7}, SelectionLine{{1, 0}, {1, 3}}},  // never more than L
                                           DragCase{{0, 0}, {3, 3}, SelectionLine{{0, 0}, {3, 0}}},  // tie: horizontal
                                           DragCase{{0, 0}, {3, 4}, SelectionLine{{0, 0}, {0, 3}}},
                                           DragCase{{3, 2}, {3, 2}, SelectionLine{{3, 2}, {3, 2}}},
                                           DragCase{{3, 2}, {0, 2}, SelectionLine{{3, 2}, {0, 2}}},
                                           DragCase{{3, 5}, {3, 4}, SelectionLine{{3, 5}, {3, 4}}},
                                           DragCase{{2, 0}, {0, 1}, SelectionLine{{2, 0}, {0, 0}}},
                                           DragCase{{4, 4}, {0, 4}, SelectionLine{{4, 4}, {1, 4}}},
                                           DragCase{{5, 1}, {5, 7}, SelectionLine{{5, 1}, {5, 3}}},  // empty above
                                           DragCase{{3, 5}, {5, 5}, SelectionLine{{3, 5}, {4, 5}}},  // empty at the end
                                           DragCase{{5, 6}, {5, 2}, std::nullopt}));                 // empty origin

TEST_F(SelectionTest, EveryGrowthOrShrinkSoundsOnce) {
  Press(1, 0);
  EXPECT_EQ(view.sounds, std::vector<std::string>{"cell_select"});
  // The press has sounded once already. Staying on {1,0} adds nothing, the jump to {1,2} adds one
  // sound for two cells, its repeat none, {1,3} one, {1,7} none and the way back to {1,1} one:
  // four in all.
  Move(1, 0);
  Move(1, 2);
  Move(1, 2);
  Move(1, 3);
  Move(1, 7);  // still four cells
  Move(1, 1);
  EXPECT_EQ(view.sounds.size(), 4u);
  EXPECT_EQ(board.currentSelectingLength(), 2);
}

TEST_F(SelectionTest, PressOutsideRemovesTheHighlightAndStartsNothing) {
  Press(1, 0);
  Move(1, 3);
  game.state = GameState::Pausing;
  Release(1, 3);  // ignored: the selection stays
  EXPECT_TRUE(board.isSelecting());
  EXPECT_EQ(view.selecting.size(), 4u);
  game.state = GameState::Playing;
  const size_t sounds = view.sounds.size();
  PressAt(Vec2{FakeBoardView::kLeft - 5, FakeBoardView::kTop + 10});
  EXPECT_TRUE(view.selecting.empty());
  EXPECT_EQ(board.originSelectingCellPos(), invalidIntPos);
  Move(2, 2);
  Release(2, 2);
  EXPECT_TRUE(view.selecting.empty());
  EXPECT_EQ(view.sounds.size(), sounds);
  EXPECT_EQ(game.comboBreaks, 0);
}

TEST_F(SelectionTest, DraggingOutsideClampsToTheEdgeCells) {
  const float right = FakeBoardView::kLeft + 6 * FakeBoardView::kCellPixels;
  const float bottom = FakeBoardView::kTop + 8 * FakeBoardView::kCellPixels;
  Press(2, 3);
  // Each axis clamps on its own, so this move keeps row 3. Pixel y grows downwards while rows
  // count upwards, so a pointer above the board ends in row 7 and one below it in row 0.
  MoveTo(Vec2{right + 500, Pixel(2, 3).y});
  EXPECT_EQ(board.currentSelectingCellPos(), (IntPos{5, 3}));
  MoveTo(Vec2{Pixel(2, 3).x, FakeBoardView::kTop - 300});
  EXPECT_EQ(board.currentSelectingCellPos(), (IntPos{2, 7}));
  MoveTo(Vec2{-1000, bottom + 1000});
  EXPECT_EQ(board.currentSelectingCellPos(), (IntPos{0, 0}));
  EXPECT_TRUE(board.isSelecting());
}

TEST_F(SelectionTest, PressOnTheFarEdgesNamesTheLastColumnAndRow) {
  // Six cell widths from the left is the outer border itself, where plain division would name
  // column 6 although columns end at 5. The border still counts as inside the board.
  PressAt(Vec2{FakeBoardView::kLeft + 6 * FakeBoardView::kCellPixels, FakeBoardView::kTop});
  EXPECT_EQ(board.originSelectingCellPos(), (IntPos{5, 7}));
  PressAt(Vec2{FakeBoardView::kLeft, FakeBoardView::kTop + 8 * FakeBoardView::kCellPixels});
  EXPECT_EQ(board.originSelectingCellPos(), (IntPos{0, 0}));
}

TEST_F(SelectionTest, NothingHappensOutsidePlayingOrWhileTheGameViewIsHidden) {
  for (GameState state :
       {GameState::PrepareGame, GameState::CountDownPreparing, GameState::Pausing, GameState::Win, GameState::Lose}) {
    // Nothing is reset between the drags, so the empty sounds and scores checked at the end cover
    // all five states and the hidden view together.
    game.state = state;
    Drag(1, 0, 1, 3);
    EXPECT_FALSE(board.isSelecting());
  }
  game.state = GameState::Playing;
  view.active = false;
  Drag(1, 0, 1, 3);
  EXPECT_FALSE(board.isSelecting());
  EXPECT_TRUE(view.sounds.empty());
  EXPECT_TRUE(game.scores.empty());
  EXPECT_EQ(game.comboBreaks, 0);
}

TEST_F(SelectionTest, ClearSelectionEndsTheSelectionSoTheReleaseJudgesNothing) {
  Press(1, 0);
  Move(1, 3);
  GameCanvasManager::ClearSelection();
  EXPECT_FALSE(board.isSelecting());
  EXPECT_TRUE(view.selecting.empty());
  Release(1, 3);
  EXPECT_TRUE(game.scores.empty());
  Press(1, 0);
  Move(1, 3);
  // Unlike ClearSelection, this takes away only the highlight: the board goes on selecting.
  GameCanvasManager::UnselectAllCells();
  EXPECT_TRUE(view.selecting.empty());
  EXPECT_TRUE(board.isSelecting());
}

TEST_F(SelectionTest, ASelectionLeftFromALargerBoardIsNotReadOutsideTheNewGrid) {
  Press(5, 7);
  // The board is replaced while the pointer is still down, so the old origin {5,7} now lies
  // outside the 3 by 3 grid. Asking for the line must give nothing, and the release must not count
  // as a mistake.
  Build(3, 3, 3, {testing::H(0, 0, 3)});
  LogCapture log;
  Move(0, 0);
  EXPECT_FALSE(board.GetCurrentSelectingIntPosLine());
  EXPECT_GE(log.Count("[GameCanvasManager][GetCurrentSelectingIntPosLine] Exception when get the end of the line"), 1);
  Release(0, 0);
  EXPECT_TRUE(game.scores.empty());
  EXPECT_EQ(game.comboBreaks, 0);
}

TEST(PointerMappingTest, NoBoardNamesNoCell) {
  testing::FakeBoardView view;
  testing::FakeGameHooks game;
  testing::FakeInput input;
  ColorPoolSequence colors;
  GameCanvasManager board(view, game, input, colors);
  EXPECT_EQ(board.GetCellIndexFromGamingLayoutAreaPos(Vec2{10, 10}), invalidIntPos);
  input.pressed = input.down = input.released = true;
  board.Update();  // no board, no crash, nothing judged
  EXPECT_TRUE(game.scores.empty());
  EXPECT_EQ(game.comboBreaks, 0);
}

TEST(SameLineTest, ComparesBothEndsOrBothAbsent) {
  const SelectionLine a{{1, 2}, {1, 5}};
  EXPECT_TRUE(GameCanvasManager::isSameLine(std::nullopt, std::nullopt));
  EXPECT_TRUE(GameCanvasManager::isSameLine(a, SelectionLine{{1, 2}, {1, 5}}));
  EXPECT_FALSE(GameCanvasManager::isSameLine(a, std::nullopt));
  EXPECT_FALSE(GameCanvasManager::isSameLine(std::nullopt, a));
  EXPECT_FALSE(GameCanvasManager::isSameLine(a, SelectionLine{{1, 2}, {1, 4}}));
  EXPECT_FALSE(GameCanvasManager::isSameLine(a, SelectionLine{{1, 5}, {1, 2}}));
}

}  // namespace
}  // namespace quorvel
