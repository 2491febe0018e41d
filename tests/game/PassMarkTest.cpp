#include "game/PassMark.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Level 120's stars; 45 lines of 3 are worth 13500, 3600 short of star 1, so the last
// line must come while the clock still shows 4:00 (240 s of bonus).
const LevelScoreForStars kStars({17100, 18000, 20500});

LevelAttempt Attempt(int score, int linesLeft, float secondsLeft, GameState state = GameState::Playing) {
  LevelAttempt a;
  a.StartLines(3, linesLeft, kStars);
  a.state = state;
  a.currentScore = score;
  a.countdownSecondsLeft = secondsLeft;
  return a;
}

TEST(PassMarkTest, ProjectsFinishingNowAndTheClockReadingThatStillPasses) {
  struct Case {
    const char* what;
    LevelAttempt attempt;
    int projected, stars, deadline;
    bool missed;
    int secondsToPass;
  };
  const Case cases[] = {
      {"at the start", Attempt(0, 45, 562.0f), 13500 + 562 * 15, 3, 240, false, 322},
      {"half way at 6 s a line", Attempt(6600, 23, 428.1f), 13500 + 429 * 15, 2, 240, false, 189},
      // The clock shows 240 until it drops below 239: finishing then is exactly star 1.
      {"at the deadline", Attempt(6600, 23, 239.5f), 17100, 1, 240, false, 0},
      {"just past it", Attempt(6600, 23, 239.0f), 13500 + 239 * 15, 0, 240, true, 0},
      // Combos earned their share: the deadline moves later.
      {"after combos", Attempt(7200, 23, 300.0f), 14100 + 300 * 15, 2, 200, false, 100},
      {"star 1 in hand", Attempt(17100, 3, 5.0f), 17100 + 900 + 75, 2, 0, false, 5},
      {"out of time", Attempt(17100, 3, 0.0f, GameState::Lose), 18000, 2, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PassMark m = PassMark::Of(c.attempt);
    EXPECT_EQ(m.projectedScore, c.projected);
    EXPECT_EQ(m.projectedStars, c.stars);
    EXPECT_EQ(m.passDeadline, c.deadline);
    EXPECT_EQ(m.passMissed, c.missed);
    EXPECT_EQ(m.secondsToPass, c.secondsToPass);
  }
}

// Clearing a line at a steady pace keeps the projection where it was; the won
// attempt's score already holds its bonus.
TEST(PassMarkTest, ALineClearedWithoutComboLeavesTheProjectionAndAWinIsItsScore) {
  LevelAttempt a = Attempt(0, 45, 400.0f);
  const int before = PassMark::Of(a).projectedScore;
  a.AddScore(3);
  EXPECT_EQ(a.linesLeft, 44);
  EXPECT_EQ(PassMark::Of(a).projectedScore, before);
  a.state = GameState::Win;
  a.currentScore = 16000;
  EXPECT_EQ(PassMark::Of(a).projectedScore, 16000);
  EXPECT_TRUE(PassMark::Of(a).passMissed);
}

}  // namespace
}  // namespace quorvel
