#include "levelgen/FairPace.h"

#include <gtest/gtest.h>

#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

bool Names(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// Level 120: 45 lines of 3 give 13500 points, 3600 short of star 1 (17100), so a steady
// player needs 240 s of bonus: at 6 s a line he finishes at 270 s and passes with more
// than 510 s on the clock.
const LevelShape kLevel120{120, 3, 45};

TEST(FairPaceTest, ScoresThePlayersWithTheGamesRules) {
  struct Case {
    LevelShape shape;
    int timeLimit;
    double secondsPerLine;
    int score;
  };
  const Case cases[] = {
      {kLevel120, 480, 6.0, 13500 + 210 * 15},  // the old limit: 16650, no pass
      {kLevel120, 511, 6.0, 13500 + 241 * 15},
      {kLevel120, 270, 6.0, -1},  // out of time on the last clear
      // 1.5 s a line keeps the combo: 300 + 330 + 360 for three lines of 3.
      {{1, 3, 3}, 10, 1.5, 990 + 6 * 15},
      {{1, 5, 3}, 30, 6.0, 1500 + 12 * 15},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FairPace::FinalScore(c.shape, c.timeLimit, c.secondsPerLine), c.score)
        << "level " << c.shape.level << " in " << c.timeLimit << " s at " << c.secondsPerLine;
  }
}

// The pace is the boundary: a hair faster passes, the pace itself does not.
TEST(FairPaceTest, PassPaceIsTheSlowestClearingThatPasses) {
  const int star1 = LevelRules::StarsOf(120).star1;
  for (int limit : {480, 511, 564, 700}) {
    const double pace = FairPace::PassPace(kLevel120, limit);
    EXPECT_GE(FairPace::FinalScore(kLevel120, limit, pace - 1e-6), star1) << limit;
    EXPECT_LT(FairPace::FinalScore(kLevel120, limit, pace + 1e-6), star1) << limit;
  }
  // No bonus needed (level 6: 9 lines of 4 are exactly star 1): the clock must not run out.
  EXPECT_DOUBLE_EQ(FairPace::PassPace({6, 4, 9}, 63), 7.0);
}

TEST(FairPaceTest, NamesEachUnfairLimit) {
  EXPECT_TRUE(Names(FairPace::Problems(kLevel120, 480), "every 6 s scores 16650, below star 1 (17100) within 480 s"));
  EXPECT_TRUE(Names(FairPace::Problems({6, 4, 9}, 13), "every 1.5 s with combos scores"));
  EXPECT_TRUE(Names(FairPace::Problems({6, 4, 9}, 200), "every 6 s already earns star 3 (4000)"));
  // The teaching levels may give the steady player star 3.
  EXPECT_TRUE(FairPace::Problems({5, 5, 8}, 200).empty());
  const int limit = FairPace::TimeLimit(kLevel120);
  EXPECT_TRUE(FairPace::Problems(kLevel120, limit).empty()) << limit;
  EXPECT_GE(FairPace::PassPace(kLevel120, limit), FairPace::TargetPace(120));
}

TEST(FairPaceTest, RefusesAJumpOfMoreThanAThirdEitherWay) {
  EXPECT_TRUE(FairPace::JumpProblems({8, 6, 8, 7}).empty());
  const std::vector<std::string> up = FairPace::JumpProblems({6, 8.1});
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up.front(), "level 2: a pace of 8.10 s a line after 6.00 s on level 1, a jump of more than a third");
  EXPECT_EQ(FairPace::JumpProblems({8.75, 6, 5}).size(), 1u);
}

}  // namespace
}  // namespace quorvel
