#include "levelgen/ClearingSpace.h"

#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "board/PuzzleGenerator.h"
#include "levelgen/LevelDesigner.h"

namespace quorvel {
namespace {

using testing::At;
using testing::Layout;

LineMask Lines(std::initializer_list<int> lines) {
  LineMask m = 0;
  for (int l : lines) m |= LineMask{1} << l;
  return m;
}

using testing::Space;

struct ClearableCase {
  const char* name;
  LevelGeneratingRecord record;
  LineMask remaining;
  LineMask clearable;
};

class ClearableTest : public ::testing::TestWithParam<ClearableCase> {};

TEST_P(ClearableTest, FindsTheStraightWholeLines) {
  const ClearableCase& c = GetParam();
  const ClearingSpace space = Space(c.record);
  EXPECT_EQ(space.Clearable(c.remaining), c.clearable);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ClearableTest,
    ::testing::Values(
        // Level 1: the middle vertical lifts the middle of the bottom line.
        ClearableCase{"FirstLevelStart", LevelDesigner::FirstLevel(), Lines({0, 1, 2}), Lines({1, 2})},
        ClearableCase{"FirstLevelAfterMiddle", LevelDesigner::FirstLevel(), Lines({0, 1}), Lines({0, 1})},
        ClearableCase{"FirstLevelAfterRight", LevelDesigner::FirstLevel(), Lines({0, 2}), Lines({2})},
        // A horizontal line partly lifted by a later one rejoins when that one goes.
        ClearableCase{"PartlyLifted", Layout(4, 3, 3, {{0, 0, true}, {1, 0, true}}), Lines({0, 1}), Lines({1})},
        ClearableCase{"PartlyLiftedRejoined", Layout(4, 3, 3, {{0, 0, true}, {1, 0, true}}), Lines({0}),
                      Lines({0})},
        // A vertical line split by another vertical one pushed into its middle.
        ClearableCase{"SplitVertical", Layout(1, 6, 3, {{0, 0, false}, {0, 1, false}}), Lines({0, 1}), Lines({1})},
        // Lines below that drop every cell of a horizontal line alike keep it straight.
        ClearableCase{"StackedHorizontals", Layout(3, 3, 3, {{0, 0, true}, {0, 1, true}}), Lines({1}), Lines({1})},
        // The trap: with line 1 gone, line 2 sits unevenly and line 0 is split by it.
        ClearableCase{"TrapStart", testing::TrapLayout(), Lines({0, 1, 2}), Lines({1, 2})},
        ClearableCase{"TrapDeadEnd", testing::TrapLayout(), Lines({0, 2}), 0},
        ClearableCase{"Cleared", testing::TrapLayout(), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClearingSpaceTest, RowsFollowTheLinesLeftBelow) {
  const ClearingSpace space = Space(LevelDesigner::FirstLevel());
  // Line 0 is the bottom row with its middle cell lifted over the five cells of line 2.
  EXPECT_EQ(space.Rows(Lines({0, 1, 2}), 0), (std::vector<int>{0, 0, 5, 0, 0}));
  EXPECT_EQ(space.Rows(Lines({0, 1}), 0), (std::vector<int>{0, 0, 0, 0, 0}));
  EXPECT_EQ(space.Rows(Lines({0, 1}), 1), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(space.Rows(Lines({1}), 1), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ClearingSpaceTest, RefusesWhatItCannotModel) {
  // A line whose length differs from the layout's.
  LevelGeneratingRecord odd = Layout(4, 4, 3, {{0, 0, true}});
  odd.lines[0].lineLength = 4;
  // More lines than a state has bits for.
  std::vector<At> many;
  for (int i = 0; i <= ClearingSpace::kMaxLines; ++i) many.push_back({i, 0, false});
  const std::pair<LevelGeneratingRecord, const char*> cases[] = {
      {Layout(3, 3, 3, {{1, 0, true}}), "leaves the grid"},
      {odd, "holds 4 cells, not 3"},
      {Layout(ClearingSpace::kMaxLines + 1, 3, 3, many), "more than the 64"},
  };
  for (const auto& [record, reason] : cases) {
    const std::optional<std::string> error = testing::SpaceError(record);
    ASSERT_TRUE(error) << reason;
    EXPECT_NE(error->find(reason), std::string::npos) << *error;
  }
}

TEST(ClearingSpaceTest, EverySixtyFourLinesAreOneState) {
  std::vector<At> many;
  for (int i = 0; i < ClearingSpace::kMaxLines; ++i) many.push_back({i, 0, false});
  const ClearingSpace space = Space(Layout(ClearingSpace::kMaxLines, 3, 3, many));
  EXPECT_EQ(space.allLines(), ~LineMask{0});
  EXPECT_EQ(space.Clearable(space.allLines()), ~LineMask{0});
}

TEST(BlockingOrderTest, PutsBlockersFirstOrFindsTheirCycle) {
  const ClearingSpace first = Space(LevelDesigner::FirstLevel());
  const std::optional<std::vector<int>> order = first.BlockingOrder();
  ASSERT_TRUE(order);
  // Line 0 waits for line 2, the one under its middle cell.
  EXPECT_LT(std::find(order->begin(), order->end(), 2), std::find(order->begin(), order->end(), 0));
  // In the trap, lines 0 and 2 block each other.
  EXPECT_FALSE(Space(testing::TrapLayout()).BlockingOrder());
}

TEST(BlockingOrderTest, HoldsForEveryBoardOfTheGamesGenerator) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const int width = 3 + static_cast<int>(seed % 10), height = 3 + static_cast<int>(seed * 7 % 11);
    const int length = 3 + static_cast<int>(seed % 3);
    std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(width, height, length, 60, seed);
    ASSERT_TRUE(record);
    if (record->lines.empty()) continue;
    EXPECT_TRUE(Space(*record).BlockingOrder()) << width << " x " << height << " seed " << seed;
  }
}

}  // namespace
}  // namespace quorvel
