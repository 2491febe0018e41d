#include <gtest/gtest.h>

#include "board/BoardColours.h"
#include "board/PuzzleGenerator.h"

namespace quorvel {
namespace {

// Row 0: line 0 from (200, 0, 0) on the left to (0, 0, 200); line 1 stands on its
// middle cell, shading upward from light to dark, so its stored first end is the one
// that comes later in (r, g, b) order.
TEST(BoardColoursTest, OrdersEachLineFromItsFirstEndAndFindsTheTouchingCells) {
  const LevelGeneratingRecord record(3, 4, 3, 60,
                                     std::vector<LevelGeneratingLine>{
                                         {0, 0, true, 3, IntColor{200, 0, 0, 255}, IntColor{0, 0, 200, 255}},
                                         {1, 1, false, 3, IntColor{250, 250, 250, 255}, IntColor{10, 10, 10, 255}},
                                     });
  const PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
  ASSERT_TRUE(replay.board) << replay.error;
  const BoardColours::Built built = BoardColours::FromGrid(*replay.board, 2);
  ASSERT_EQ(built.board.lines.size(), 2u);
  const std::vector<Srgb> line0 = {{0, 0, 200}, {100, 0, 100}, {200, 0, 0}};
  const std::vector<Srgb> line1 = {{10, 10, 10}, {130, 130, 130}, {250, 250, 250}};
  EXPECT_EQ(built.board.lines[0], line0);
  EXPECT_EQ(built.board.lines[1], line1);
  // Line 1's bottom cell (250, position 2) sits on line 0's middle (position 1); no
  // other cells of different lines share a side.
  ASSERT_EQ(built.board.contacts.size(), 1u);
  const PaletteContact& c = built.board.contacts[0];
  EXPECT_EQ(std::tie(c.lineA, c.posA, c.lineB, c.posB), std::make_tuple(0, 1, 1, 2));
}

TEST(BoardColoursTest, AnEmptyBoardHasNoLines) {
  EXPECT_TRUE(BoardColours::FromGrid(Grid<PuzzleCell>(3, 3, dummyPuzzleCell), 0).board.lines.empty());
}

}  // namespace
}  // namespace quorvel
