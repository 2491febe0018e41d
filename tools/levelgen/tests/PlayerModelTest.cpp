#include "levelgen/PlayerModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestLayouts.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/Pacing.h"

namespace quorvel {
namespace {

using testing::Space;

// Level 1 has two orders: middle line first (3 of 2 clearable, then 2 of 2, then 1 of
// 1) or right line first (3 of 2, then 2 of 1, then 1 of 1).
TEST(PlayerModelTest, TimesEachClearByTheLinesLeftAndClearable) {
  const ClearingSpace space = Space(LevelDesigner::FirstLevel());
  const double middleFirst = 3 * 1.5 + 1.2 * (1.5 + 1 + 1);
  const double rightFirst = 3 * 1.5 + 1.2 * (1.5 + 2 + 1);
  bool sawMiddle = false, sawRight = false;
  for (const PlayedGame& g : PlayerModel::PlayMany(space, PlayerModel::steady, 1, 20)) {
    EXPECT_EQ(g.lineScore, 1500);  // never a combo
    EXPECT_EQ(g.comboClears, 0);
    sawMiddle = sawMiddle || std::abs(g.seconds - middleFirst) < 1e-9;
    sawRight = sawRight || std::abs(g.seconds - rightFirst) < 1e-9;
    EXPECT_TRUE(std::abs(g.seconds - middleFirst) < 1e-9 || std::abs(g.seconds - rightFirst) < 1e-9) << g.seconds;
  }
  EXPECT_TRUE(sawMiddle && sawRight);
}

TEST(PlayerModelTest, FastClearsChainIntoCombos) {
  const PlayedGame g = PlayerModel::Play(Space(LevelDesigner::FirstLevel()), PlayerModel::fast, 3);
  // 1.55 s, then 1.3 or 1.8 s, then 1.3 s: the first clear has no previous one.
  EXPECT_EQ(g.lineScore, 500 + 550 + 600);
  EXPECT_EQ(g.comboClears, 2);
  EXPECT_EQ(g.maxCombo, 2);
}

struct ComboCase {
  double clearSeconds;
  int lineScore;
};

class ComboWindowTest : public ::testing::TestWithParam<ComboCase> {};

// Three vertical lines side by side, always all clearable: each clear takes exactly
// clearSeconds; the window is open only for a clear less than 2 s after the previous.
TEST_P(ComboWindowTest, OpensOnlyBelowTwoSeconds) {
  const ClearingSpace space = Space(testing::Layout(3, 3, 3, {{0, 0, false}, {1, 0, false}, {2, 0, false}}));
  const PlayedGame g = PlayerModel::Play(space, PlayerPace{GetParam().clearSeconds, 0}, 1);
  EXPECT_EQ(g.lineScore, GetParam().lineScore);
  EXPECT_DOUBLE_EQ(g.seconds, 3 * GetParam().clearSeconds);
}

INSTANTIATE_TEST_SUITE_P(Seconds, ComboWindowTest,
                         ::testing::Values(ComboCase{2.0, 900}, ComboCase{1.99, 300 + 330 + 360},
                                           ComboCase{0.5, 300 + 330 + 360}, ComboCase{3.0, 900}));

struct FinalScoreCase {
  double seconds;
  int timeLimit;
  int score;
};

class FinalScoreTest : public ::testing::TestWithParam<FinalScoreCase> {};

TEST_P(FinalScoreTest, AddsFifteenPerSecondLeftRoundedUp) {
  PlayedGame g;
  g.seconds = GetParam().seconds;
  g.lineScore = 1500;
  EXPECT_EQ(PlayerModel::FinalScore(g, GetParam().timeLimit), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(Limits, FinalScoreTest,
                         ::testing::Values(FinalScoreCase{8.7, 20, 1500 + 12 * 15}, FinalScoreCase{10, 20, 1500 + 10 * 15},
                                           FinalScoreCase{19.99, 20, 1500 + 15},
                                           // Time up at the last clear, or before it: lost.
                                           FinalScoreCase{20, 20, -1}, FinalScoreCase{25, 20, -1},
                                           FinalScoreCase{INFINITY, 20, -1}));

TEST(PlayerModelTest, ADeadEndIsNeverFinished) {
  // The trap ends in a dead end whenever line 1 is cleared first.
  const ClearingSpace space = Space(testing::TrapLayout());
  bool stuck = false;
  for (const PlayedGame& g : PlayerModel::PlayMany(space, PlayerModel::steady, 1, 30)) {
    if (std::isinf(g.seconds)) {
      stuck = true;
      EXPECT_EQ(PlayerModel::FinalScore(g, 3600), -1);
    }
  }
  EXPECT_TRUE(stuck);
}

}  // namespace
}  // namespace quorvel
