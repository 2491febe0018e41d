#include "levelgen/Pacing.h"

#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "levelgen/LayoutCheck.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

PaceGames FirstLevelGames() {
  return Pacing::Play(testing::Space(LevelDesigner::FirstLevel()), 1);
}

bool Contains(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

PaceGames ShippedGames(int level) {
  const LayoutCheckResult layout =
      LayoutCheck::CheckFile(std::string(QUORVEL_LEVELS_DIR) + "/" + std::to_string(level) + ".json", level);
  EXPECT_TRUE(layout.record) << (layout.problems.empty() ? "" : layout.problems.front());
  return Pacing::Play(testing::Space(*layout.record), level);
}

// Past the early levels the window runs from the shortest limit that paces the
// steady player to the longest that keeps star 3 out of his reach.
TEST(PacingTest, WindowIsWhereEveryRuleHolds) {
  const PaceGames games = ShippedGames(12);
  const TimeWindow window = Pacing::Window(games);
  ASSERT_FALSE(window.empty());
  EXPECT_LT(window.highest, Pacing::maxTimeLimit);
  for (int t = window.lowest; t <= window.highest; ++t) {
    EXPECT_TRUE(Pacing::Problems(Pacing::Evaluate(games, t), 12).empty()) << t;
  }
  EXPECT_FALSE(Pacing::Problems(Pacing::Evaluate(games, window.lowest - 1), 12).empty());
  const std::vector<std::string> tooLong = Pacing::Problems(Pacing::Evaluate(games, window.highest + 1), 12);
  ASSERT_EQ(tooLong.size(), 1u);
  EXPECT_TRUE(Contains(tooLong, "a steady player already reaches star 3 (6000)")) << tooLong.front();
}

// Level 1: the slowest steady game takes 9.9 s plus 5 s on the guide; with 10 s of
// reading and more than 30 s left before the warning the limit is at least 55 s, and
// no longer limit is refused.
TEST(PacingTest, EarlyLevelsLeaveANewPlayerRoomBeforeTheWarning) {
  const PaceGames games = FirstLevelGames();
  const TimeWindow window = Pacing::Window(games);
  EXPECT_EQ(window.lowest, 55);
  EXPECT_EQ(window.highest, Pacing::maxTimeLimit);
  const std::vector<std::string> tooShort = Pacing::Problems(Pacing::Evaluate(games, 54), 1);
  ASSERT_EQ(tooShort.size(), 1u);
  EXPECT_EQ(tooShort.front(),
            "a new player who reads for 10 s and plays steadily sees the 30 s warning: levels 1-5 need at least "
            "55 s, not 54 s");
  EXPECT_TRUE(Pacing::Problems(Pacing::Evaluate(games, 55), 1).empty());
  EXPECT_TRUE(Pacing::Problems(Pacing::Evaluate(games, 600), 1).empty());
}

TEST(PacingTest, TheEarlyRuleHoldsForLevelsOneToFiveOnly) {
  struct Case {
    int level;
    int timeLimit;
    bool early;  // the early rule's problem expected
  };
  // A steady player of 20 s: the early levels ask for 10 + 20 + 30 s and one more.
  const Case cases[] = {{1, 60, true}, {1, 61, false}, {5, 60, true}, {5, 61, false}, {6, 40, false}, {41, 35, false}};
  for (const Case& c : cases) {
    PaceResult r;
    r.timeLimit = c.timeLimit;
    r.steadySeconds = 20;
    r.steadyScore = r.fastScore = 100000;  // every star, so only the limit is judged
    r.steadyBestScore = 0;
    const std::vector<std::string> problems = Pacing::Problems(r, c.level);
    EXPECT_EQ(Contains(problems, "need at least 61 s"), c.early) << "level " << c.level << " at " << c.timeLimit;
  }
  EXPECT_EQ(Pacing::EarlyMinimum(20), 61);
  EXPECT_EQ(Pacing::EarlyMinimum(14.9), 55);
}

TEST(PacingTest, NamesWhatIsOffPace) {
  const PaceGames games = FirstLevelGames();
  const std::vector<std::string> tooShort = Pacing::Problems(Pacing::Evaluate(games, 15), 1);
  EXPECT_TRUE(Contains(tooShort, "more than 3/4 of the time limit of 15 s")) << tooShort.front();
  const std::vector<std::string> outOfTime = Pacing::Problems(Pacing::Evaluate(games, 12), 1);
  EXPECT_TRUE(Contains(outOfTime, "a steady player scores -1, below star 1 (1500)"));
}

TEST(PacingTest, JudgesTheSlowestSteadyAndTheMedianFastGame) {
  const PaceResult r = Pacing::Evaluate(FirstLevelGames(), 25);
  EXPECT_DOUBLE_EQ(r.steadySeconds, 9.9 + Pacing::firstLevelGuideSeconds);
  EXPECT_EQ(r.steadyScore, 1500 + 11 * 15);      // 25 - 14.9 = 10.1, rounded up
  EXPECT_EQ(r.steadyBestScore, 1500 + 12 * 15);  // 25 - 13.7 = 11.3
  EXPECT_EQ(r.fastComboClears, 2);
  EXPECT_GE(r.fastScore, LevelRules::StarsOf(1).star3);
}

}  // namespace
}  // namespace quorvel
