/*
 * Checks the search for dead ends, states where lines remain but none can be cleared. A state is a
 * mask with one bit per remaining line. The search is held against boards with a known answer,
 * then against a plain walk of the reachable states on 400 random boards, and finally with a
 * budget of one state, which makes it play random games instead.
 */
#include "levelgen/DeadEndSearch.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>
#include <unordered_set>

#include "TestLayouts.h"
#include "levelgen/LevelDesigner.h"

namespace quorvel {
namespace {

using testing::Space;

// Every reachable state, without any reduction.
bool FullSearchFindsDeadEnd(const ClearingSpace& space, LineMask state, std::unordered_set<LineMask>& seen) {
  // A state seen before can return false: had its first visit found a dead end, that true would
  // already have ended the whole walk.
  if (!seen.insert(state).second) return false;
  LineMask clearable = space.Clearable(state);
  if (state != 0 && clearable == 0) return true;
  for (; clearable; clearable &= clearable - 1) {
    if (FullSearchFindsDeadEnd(space, state & ~(LineMask{1} << std::countr_zero(clearable)), seen)) return true;
  }
  return false;
}

TEST(DeadEndSearchTest, FindsTheTrapAndTheClearsIntoIt) {
  const ClearingSpace space = Space(testing::TrapLayout());
  const DeadEndResult result = DeadEndSearch::Run(space);
  EXPECT_TRUE(result.exhaustive);
  ASSERT_TRUE(result.deadEndFound);
  EXPECT_EQ(result.deadEnd, LineMask{0b101});
  EXPECT_EQ(result.clearOrder, std::vector<int>{1});
  // Following the reported clears really ends there.
  LineMask state = space.allLines();
  for (int line : result.clearOrder) {
    ASSERT_TRUE(space.IsClearable(state, line));
    state &= ~(LineMask{1} << line);
  }
  EXPECT_EQ(state, result.deadEnd);
  EXPECT_EQ(space.Clearable(state), 0u);
}

TEST(DeadEndSearchTest, ProvesTheFirstLevelFreeOfDeadEnds) {
  const DeadEndResult result = DeadEndSearch::Run(Space(LevelDesigner::FirstLevel()));
  EXPECT_TRUE(result.exhaustive);
  EXPECT_FALSE(result.deadEndFound);
  EXPECT_GT(result.states, 1u);
  EXPECT_EQ(result.playouts, 0u);
}

// The reduced search must reach a dead end exactly when the full search does, and an
// order of the blockers must mean there is none.
TEST(DeadEndSearchTest, AgreesWithTheFullSearchOnLooseLayouts) {
  std::mt19937_64 random(11);
  int deadEnds = 0, ordered = 0;
  for (int board = 0; board < 400; ++board) {
    // Asking for at most 14 lines keeps the full walk affordable, since 14 lines have at most
    // 16384 states.
    const int width = 4 + board % 4, height = 4 + board % 3, lines = 6 + board % 9;
    const ClearingSpace space = Space(testing::LooseLayout(width, height, 3, lines, random));
    std::unordered_set<LineMask> seen;
    const bool expected = FullSearchFindsDeadEnd(space, space.allLines(), seen);
    const DeadEndResult result = DeadEndSearch::Run(space);
    ASSERT_TRUE(result.exhaustive);
    EXPECT_EQ(result.deadEndFound, expected) << "board " << board;
    // The full walk stops at its first dead end, so on such boards the reduced search must get
    // there with no more states than were seen up to then.
    EXPECT_LE(result.states, seen.size());
    if (space.BlockingOrder()) {
      ++ordered;
      EXPECT_FALSE(expected) << "board " << board << " has an order of blockers and a dead end";
    }
    deadEnds += expected;
  }
  // The sample holds both kinds, or the comparison proves little.
  EXPECT_GT(deadEnds, 50);
  EXPECT_GT(ordered, 50);
}

TEST(DeadEndSearchTest, FallsBackToRandomGamesPastTheBudget) {
  std::mt19937_64 random(5);
  const ClearingSpace space = Space(testing::LooseLayout(6, 6, 3, 10, random));
  DeadEndSearch::Options options;
  options.stateBudget = 1;
  options.playouts = 25;
  const DeadEndResult result = DeadEndSearch::Run(space, options);
  EXPECT_FALSE(result.exhaustive);
  EXPECT_GE(result.playouts, 1u);
  EXPECT_LE(result.playouts, 25u);
  // Games may stop early only on a dead end; otherwise all 25 must have been played.
  if (!result.deadEndFound) {
    EXPECT_EQ(result.playouts, 25u);
  }
}

TEST(DeadEndSearchTest, RandomGamesFindTheTrap) {
  DeadEndSearch::Options options;
  options.stateBudget = 1;
  options.playouts = 200;
  const DeadEndResult result = DeadEndSearch::Run(Space(testing::TrapLayout()), options);
  EXPECT_FALSE(result.exhaustive);
  ASSERT_TRUE(result.deadEndFound);
  EXPECT_EQ(result.deadEnd, LineMask{0b101});
}

}  // namespace
}  // namespace quorvel
