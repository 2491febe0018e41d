/*
 * Checks the generator and the clearing rules against each other on 300 boards of varied size.
 * Each board is rebuilt from its insertion record, then emptied by drags, last inserted line
 * first, with the hint search naming the line to clear. After each clear the columns must have no
 * gaps, and the win must come with the last line and not before.
 */
#include <gtest/gtest.h>

#include <random>

#include "BoardFakes.h"
#include "board/PuzzleGenerator.h"
#include "board/ThreadSafeRandom.h"

namespace quorvel {
namespace {

class BoardPropertyTest : public testing::BoardTest {
 protected:
  bool ColumnsPacked() const {
    const Grid<PlayCell>& g = board.colorCellObj();
    for (int x = 0; x < g.width(); ++x) {
      // Going up from row 0, a filled cell after an empty one is a gap.
      bool emptySeen = false;
      for (int y = 0; y < g.height(); ++y) {
        const bool empty = g.at(x, y).cellInfo.IsEmpty();
        if (!empty && emptySeen) return false;
        emptySeen = emptySeen || empty;
      }
    }
    return true;
  }
  // Scans by x, then y, so for a straight line front and back are its two ends.
  std::vector<IntPos> CellsOf(int index) const {
    std::vector<IntPos> cells;
    const Grid<PlayCell>& g = board.colorCellObj();
    for (int x = 0; x < g.width(); ++x)
      for (int y = 0; y < g.height(); ++y)
        if (g.at(x, y).cellInfo.innerIndex == index) cells.emplace_back(x, y);
    return cells;
  }
};

TEST_F(BoardPropertyTest, GeneratedBoardsReplayExactlyAndSolveInReverseInsertionOrder) {
  std::mt19937 settings(2024);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(settings); };
  for (int run = 0; run < 300; ++run) {
    const int w = pick(3, 12), h = pick(3, 12), length = pick(3, 5);
    // Goes up to 3 lines beyond what the cells can hold, so some boards fill up early; hence the
    // later check for at most lineLimit lines.
    const int lineLimit = pick(1, w * h / length + 3);
    SCOPED_TRACE(::testing::Message() << "run " << run << ": " << w << " x " << h << ", L " << length << ", N "
                                      << lineLimit);
    // Depends on the run number alone: run 0 gives 13, run 1 gives 7932.
    ThreadSafeRandom::Seed(static_cast<uint64_t>(run) * 7919u + 13u);
    game.state = GameState::Playing;
    game.stateChanges.clear();
    board.CreateNewGame(w, h, length, lineLimit);
    const LevelGeneratingRecord record = board.generator().ToLevelGeneratingRecord(30);
    const int lines = static_cast<int>(record.lines.size());
    ASSERT_LE(lines, lineLimit);
    ASSERT_EQ(static_cast<int>(board.isColorIndexCleared().size()), lines);
    ASSERT_TRUE(ColumnsPacked());

    // The record of the insertions rebuilds the same board, also through its text.
    const PuzzleGenerator::ReplayResult replay = PuzzleGenerator::Replay(record);
    ASSERT_TRUE(replay.board) << replay.error;
    ASSERT_EQ(*replay.board, board.initializingPuzzleCell());
    ASSERT_EQ(LevelGeneratingRecord::Parse(record.ToText()), record);

    // The newest line has not been split by a later insertion, so it stands whole, and clearing it
    // uncovers the next.
    for (int k = lines - 1; k >= 0; --k) {
      ASSERT_TRUE(board.findHintCellsToShow()) << "line " << k;
      ASSERT_EQ(board.currentShowingHintLineIndex(), k);
      const std::vector<IntPos> cells = CellsOf(k);
      ASSERT_EQ(static_cast<int>(cells.size()), length);
      const IntPos first = cells.front(), last = cells.back();
      // Alternates the drag direction so that both ends serve as the start.
      if (k % 2) {
        Drag(first.x, first.y, last.x, last.y);
      } else {
        Drag(last.x, last.y, first.x, first.y);
      }
      ASSERT_TRUE(board.isColorIndexCleared()[static_cast<size_t>(k)]) << "line " << k;
      ASSERT_EQ(board.currentShowingHintLineIndex(), -1);
      ASSERT_TRUE(CellsOf(k).empty());
      ASSERT_TRUE(ColumnsPacked()) << "after line " << k;
      ASSERT_EQ(game.stateChanges.empty(), k > 0);
      FinishFalls();
    }
    // With L 5 on a 3 x 3 board no line fits and the loop never runs; the win then has to come
    // without a clear.
    GameCanvasManager::CheckPuzzleState();
    ASSERT_EQ(game.state, GameState::Win);
    ASSERT_EQ(game.comboBreaks, 0);
  }
}

}  // namespace
}  // namespace quorvel
