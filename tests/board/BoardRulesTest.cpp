// The pure board on its own: no view, no pointer, no game controller.
#include <gtest/gtest.h>

#include <vector>

#include "board/Board.h"
#include "board/PuzzleGenerator.h"

namespace quorvel {
namespace {

LevelGeneratingLine H(int x, int y, int n) { return LevelGeneratingLine(x, y, true, n, {255, 0, 0, 255}, {0, 0, 255, 255}); }
LevelGeneratingLine V(int x, int y, int n) { return LevelGeneratingLine(x, y, false, n, {0, 255, 0, 255}, {0, 0, 0, 255}); }

// The board a stored layout builds.
Board Built(const LevelGeneratingRecord& record) {
  const PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
  EXPECT_TRUE(replay.board) << replay.error;
  Board board;
  board.Reset(*replay.board, record.lineLength, static_cast<int>(record.lines.size()));
  return board;
}

TEST(BoardRulesTest, AJudgementSaysWhatClearedWhatMovedAndWhetherTheBoardIsSolved) {
  // 3 x 4, L = 3: line 0 across row 0, line 1 up column 2 on top of it.
  Board board = Built(LevelGeneratingRecord(3, 4, 3, 60, std::vector{H(0, 0, 3), V(2, 1, 3)}));
  struct Case {
    SelectionLine line;
    LineVerdict verdict;
    int cleared;
    size_t changes;
    bool solved;
  };
  const Case cases[] = {
      {{{0, 0}, {2, 3}}, LineVerdict::NotStraight, -1, 0, false},
      {{{0, 0}, {0, 4}}, LineVerdict::OutsideBoard, -1, 0, false},
      {{{0, 0}, {1, 0}}, LineVerdict::Wrong, -1, 0, false},   // too short
      {{{2, 0}, {2, 2}}, LineVerdict::Wrong, -1, 0, false},   // two lines
      {{{0, 1}, {0, 3}}, LineVerdict::Wrong, -1, 0, false},   // empty cells
      {{{2, 0}, {0, 0}}, LineVerdict::Correct, 0, 12, false},  // every column falls one row
      {{{2, 2}, {2, 0}}, LineVerdict::Correct, 1, 4, true},    // column 2 only
  };
  for (const Case& c : cases) {
    const LineJudgement j = board.Judge(c.line);
    SCOPED_TRACE(static_cast<int>(c.verdict));
    EXPECT_EQ(j.verdict, c.verdict);
    EXPECT_EQ(j.clearedIndex, c.cleared);
    EXPECT_EQ(j.changes.size(), c.changes);
    EXPECT_EQ(j.solved, c.solved);
    if (c.verdict == LineVerdict::Correct) {
      ASSERT_EQ(j.line.size(), 3u);
      EXPECT_EQ(j.line.front().cellInfo.innerIndex, c.cleared);
      EXPECT_TRUE(board.isColorIndexCleared()[static_cast<size_t>(c.cleared)]);
    }
  }
  EXPECT_TRUE(board.IsSolved());
}

TEST(BoardRulesTest, ClearingLetsTheCellsAboveFallAndEmptiesTheTopInSlotOrder) {
  Board board = Built(LevelGeneratingRecord(2, 4, 2, 60, std::vector{V(0, 0, 2), V(0, 0, 2)}));
  // Line 1 at rows 0-1 of column 0, line 0 pushed up to rows 2-3.
  const LineJudgement j = board.Judge(SelectionLine{{0, 0}, {0, 1}});
  ASSERT_EQ(j.verdict, LineVerdict::Correct);
  const std::vector<CellChange> expected{{{0, 0}, true}, {{0, 1}, true}, {{0, 2}, false}, {{0, 3}, false}};
  ASSERT_EQ(j.changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(j.changes[i].at, expected[i].at) << i;
    EXPECT_EQ(j.changes[i].fell, expected[i].fell) << i;
  }
  EXPECT_EQ(board.cells().at(0, 0).cellInfo.innerIndex, 0);
  EXPECT_TRUE(board.cells().at(0, 3).cellInfo.IsEmpty());
  // The drag toward row 3 stops before the first empty cell.
  EXPECT_EQ(board.LineToward({0, 0}, {0, 3}), (SelectionLine{{0, 0}, {0, 1}}));
  EXPECT_EQ(board.LineToward({0, 2}, {0, 3}), std::nullopt);
  EXPECT_EQ(board.LineToward({0, 0}, {5, 5}), std::nullopt);
}

TEST(BoardRulesTest, TheHintIsTheLatestWholeStraightLineFromItsTopOrLeftCell) {
  Board board = Built(LevelGeneratingRecord(3, 4, 3, 60, std::vector{H(0, 0, 3), V(1, 0, 3)}));
  // Line 1 splits nothing but pushes column 1 of line 0 up: line 0 is no longer straight.
  std::optional<HintChoice> hint = board.ChooseHint();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->lineIndex, 1);
  EXPECT_EQ(hint->first, (IntPos{1, 2}));
  EXPECT_EQ(hint->step, (IntPos{0, -1}));
  ASSERT_EQ(board.Judge(SelectionLine{{1, 0}, {1, 2}}).verdict, LineVerdict::Correct);
  hint = board.ChooseHint();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->lineIndex, 0);
  EXPECT_EQ(hint->first, (IntPos{0, 0}));
  EXPECT_EQ(hint->step, (IntPos{1, 0}));
  ASSERT_EQ(board.Judge(SelectionLine{{0, 0}, {2, 0}}).verdict, LineVerdict::Correct);
  EXPECT_FALSE(board.ChooseHint());
}

}  // namespace
}  // namespace quorvel
