#include "levelgen/Pacing.h"

#include <gtest/gtest.h>

#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

PaceGames FirstLevelGames() {
  std::string error;
  std::optional<ClearingSpace> space = ClearingSpace::Build(LevelDesigner::FirstLevel(), error);
  EXPECT_TRUE(space) << error;
  return Pacing::Play(*space, 1);
}

bool Contains(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// Level 1 (stars 1500/1600/1700): the steady player takes 9.9 s at worst plus 5 s on the
// guide, so 3/4 of the limit asks for 20 s; at 26 s the best steady game (8.7 + 5 s)
// keeps 13 s, 195 points, still short of 1700; at 27 s it gets 14 s, 210 points.
TEST(PacingTest, WindowIsWhereEveryRuleHolds) {
  const PaceGames games = FirstLevelGames();
  const TimeWindow window = Pacing::Window(games);
  EXPECT_EQ(window.lowest, 20);
  EXPECT_EQ(window.highest, 26);
  for (int t = window.lowest; t <= window.highest; ++t) {
    EXPECT_TRUE(Pacing::Problems(Pacing::Evaluate(games, t), 1).empty()) << t;
  }
  EXPECT_FALSE(Pacing::Problems(Pacing::Evaluate(games, window.lowest - 1), 1).empty());
  EXPECT_FALSE(Pacing::Problems(Pacing::Evaluate(games, window.highest + 1), 1).empty());
}

TEST(PacingTest, NamesWhatIsOffPace) {
  const PaceGames games = FirstLevelGames();
  const std::vector<std::string> tooShort = Pacing::Problems(Pacing::Evaluate(games, 15), 1);
  EXPECT_TRUE(Contains(tooShort, "more than 3/4 of the time limit of 15 s")) << tooShort.front();
  const std::vector<std::string> outOfTime = Pacing::Problems(Pacing::Evaluate(games, 12), 1);
  EXPECT_TRUE(Contains(outOfTime, "a steady player scores -1, below star 1 (1500)"));
  const std::vector<std::string> tooLong = Pacing::Problems(Pacing::Evaluate(games, 60), 1);
  EXPECT_TRUE(Contains(tooLong, "a steady player already reaches star 3 (1700)"));
  EXPECT_EQ(tooLong.size(), 1u);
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
