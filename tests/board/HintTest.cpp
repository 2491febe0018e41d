#include <gtest/gtest.h>

#include "BoardFakes.h"

namespace quorvel {
namespace {

using testing::H;
using testing::Rgb;
using testing::V;

struct HintCase {
  const char* name;
  int width, height;
  std::vector<LevelGeneratingLine> lines;
  int expectedIndex;             // -1: none qualifies
  std::vector<IntPos> fillFrom;  // cells whose colours fill hint cells 0, 1, ...
};

class HintChoiceTest : public testing::BoardTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintChoiceTest, NamesTheHighestLineThatIsWholeAndStraight) {
  const HintCase& c = GetParam();
  Build(c.width, c.height, 3, c.lines);
  EXPECT_EQ(board.findHintCellsToShow(), c.expectedIndex >= 0);
  EXPECT_EQ(board.currentShowingHintLineIndex(), c.expectedIndex);
  std::map<int, PackedColor> expected;
  for (size_t j = 0; j < c.fillFrom.size(); ++j) {
    expected[static_cast<int>(j)] = board.colorCellObj().at(c.fillFrom[j].x, c.fillFrom[j].y).cellInfo.color;
  }
  EXPECT_EQ(view.hintFills, expected);
}

std::string HintName(const ::testing::TestParamInfo<HintCase>& info) { return info.param.name; }

const IntColor kA = Rgb(0, 0, 0), kB = Rgb(200, 100, 40);

INSTANTIATE_TEST_SUITE_P(
    Boards, HintChoiceTest,
    ::testing::Values(
        HintCase{"FreshBoardShowsTheLastLine",
                 6,
                 3,
                 {V(0, 0, 3), V(1, 0, 3), V(2, 0, 3), V(3, 0, 3), V(4, 0, 3), V(5, 0, 3, kA, kB)},
                 5,
                 {{5, 2}, {5, 1}, {5, 0}}},
        // A vertical line fills the display from its top cell down.
        HintCase{"VerticalTopDown", 3, 6, {H(0, 0, 3), H(0, 1, 3), V(1, 2, 3, kA, kB)}, 2, {{1, 4}, {1, 3}, {1, 2}}},
        HintCase{"HorizontalLeftToRight", 3, 6, {V(0, 0, 3), H(0, 0, 3, kA, kB)}, 1, {{0, 0}, {1, 0}, {2, 0}}},
        // Line 2 has two cells (never hinted); it splits both verticals, which are then
        // in one column but not contiguous.
        HintCase{"SplitVerticalsAndAShortLine", 2, 8, {V(0, 0, 3), V(1, 0, 3), H(0, 1, 2)}, -1, {}},
        // Line 1 (two cells) pushes the middle of line 0 up: its first two cells share
        // neither a column nor a row.
        HintCase{"SplitHorizontal", 3, 8, {H(0, 0, 3), V(1, 0, 2)}, -1, {}},
        // A line of four cells on a board of three-cell lines is skipped for the next one down.
        HintCase{"WrongCountSkipped", 3, 8, {H(0, 0, 3), V(1, 0, 3), V(1, 0, 4)}, 1, {{1, 6}, {1, 5}, {1, 4}}}),
    HintName);

class HintSequenceTest : public testing::BoardTest {};

TEST_F(HintSequenceTest, ClearingTheHintedLineHidesItAndTheNextHintMovesOn) {
  Build(4, 8, 3, {H(0, 0, 3), V(1, 0, 3), V(3, 0, 3)});
  ASSERT_TRUE(board.findHintCellsToShow());
  EXPECT_EQ(board.currentShowingHintLineIndex(), 2);
  EXPECT_TRUE(board.IsShowingHint());

  Drag(1, 0, 1, 2);  // line 1: not the hinted one, the display stays
  EXPECT_EQ(board.currentShowingHintLineIndex(), 2);
  EXPECT_EQ(view.hideHintCalls, 0);
  FinishFalls();

  Drag(3, 2, 3, 0);  // the hinted line
  EXPECT_EQ(board.currentShowingHintLineIndex(), -1);
  EXPECT_FALSE(board.IsShowingHint());
  EXPECT_EQ(view.hideHintCalls, 1);
  FinishFalls();

  // Clearing line 1 brought line 0 together again.
  ASSERT_TRUE(GameCanvasManager::FindHintCellsToShow());
  EXPECT_EQ(board.currentShowingHintLineIndex(), 0);
}

TEST_F(HintSequenceTest, ANewLayoutResetsTheDisplay) {
  Build(3, 3, 3, {H(0, 0, 3)});
  ASSERT_TRUE(board.findHintCellsToShow());
  Build(3, 3, 3, {H(0, 0, 3)});
  EXPECT_EQ(board.currentShowingHintLineIndex(), -1);
}

TEST_F(HintSequenceTest, NoLineLeftChangesNothing) {
  Build(3, 6, 3, {H(0, 0, 3)});
  ASSERT_TRUE(board.findHintCellsToShow());
  const int fills = view.hintFillCalls;
  Drag(0, 0, 2, 0);
  FinishFalls();
  EXPECT_FALSE(board.findHintCellsToShow());
  EXPECT_EQ(board.currentShowingHintLineIndex(), -1);
  EXPECT_EQ(view.hintFillCalls, fills);
}

}  // namespace
}  // namespace quorvel
