/*
 * Checks the rules of one attempt at a level: its clocks, combo scoring, time bonus, restart and
 * low-time warnings. No engine or scene is involved: each test builds a plain LevelAttempt, writes
 * its public fields, calls a method and reads the fields back. The tests move time themselves,
 * through the dt given to Tick or the seconds passed to the warning methods, so results do not
 * depend on a real clock. Most calls change the attempt, so the order of steps inside a test is
 * part of what it checks.
 */
#include "game/LevelAttempt.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quorvel::testing {
namespace {

using Event = LevelAttempt::TickEvent;

// Leaves the other fields at their defaults, so a test has to set each clock or score it relies
// on.
LevelAttempt InState(GameState state) {
  LevelAttempt a;
  a.state = state;
  return a;
}

// Each row gives the three clocks before and after a single Tick, so a clock that should stand
// still is checked as strictly as the one that runs. In the time-up row the combo timer stays at 1
// although dt is 1: once the countdown reaches zero, that tick no longer runs the combo window.
TEST(LevelAttemptTest, TickRunsOnlyTheClockOfTheState) {
  struct Case {
    const char* name;
    GameState state;
    float preparing, countdown, combo, dt;
    Event event;
    float preparingAfter, countdownAfter, comboAfter;
  };
  const Case cases[] = {
      {"preparing counts down", GameState::CountDownPreparing, 3, 60, 0, 1, Event::None, 2, 60, 0},
      {"preparing ends at zero", GameState::CountDownPreparing, 0.5f, 60, 0, 0.5f, Event::PreparingEnded, 0, 60, 0},
      {"playing counts down", GameState::Playing, 3, 60, 0, 1, Event::None, 3, 59, 0},
      {"time up at zero", GameState::Playing, 3, 1, 1, 1, Event::TimeUp, 3, 0, 1},
      {"combo window shrinks", GameState::Playing, 3, 60, 2, 0.5f, Event::None, 3, 59.5f, 1.5f},
      {"combo window closes", GameState::Playing, 3, 60, 0.25f, 0.5f, Event::ComboEnded, 3, 59.5f, 0},
      {"pause freezes every clock", GameState::Pausing, 3, 60, 1, 1, Event::None, 3, 60, 1},
      {"won: nothing runs", GameState::Win, 3, 60, 1, 1, Event::None, 3, 60, 1},
      {"lost: nothing runs", GameState::Lose, 3, 60, 1, 1, Event::None, 3, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelAttempt a = InState(c.state);
    a.secondsForPreparing = c.preparing;
    a.countdownSecondsLeft = c.countdown;
    a.comboTimer = c.combo;
    // Tick has to come before the three clock checks, since it is what moves them.
    EXPECT_EQ(a.Tick(c.dt), c.event);
    EXPECT_FLOAT_EQ(a.secondsForPreparing, c.preparingAfter);
    EXPECT_FLOAT_EQ(a.countdownSecondsLeft, c.countdownAfter);
    EXPECT_FLOAT_EQ(a.comboTimer, c.comboAfter);
  }
}

TEST(LevelAttemptTest, ALoadedLevelGivesThePreparationAndItsOwnTimeLimit) {
  LevelAttempt a = InState(GameState::CountDownPreparing);
  a.secondsForPreparing = 0.5f;  // left over from the previous try
  a.StartCountdowns(45);
  EXPECT_FLOAT_EQ(a.secondsForPreparing, LevelAttempt::kPreparingSeconds);
  EXPECT_FLOAT_EQ(a.countdownSecondsLeft, 45);
  // One tick of the full preparation length ends it exactly at zero, and none of that time is
  // taken from the 45 seconds.
  EXPECT_EQ(a.Tick(LevelAttempt::kPreparingSeconds), Event::PreparingEnded);
  EXPECT_FLOAT_EQ(a.countdownSecondsLeft, 45) << "the level's clock waits for the preparation";
}

TEST(LevelAttemptTest, ClearsInsideTheWindowChainTheComboAndScoreMore) {
  LevelAttempt a = InState(GameState::Playing);
  EXPECT_FALSE(a.AddScore(5));  // no window open: the chain starts at 0
  EXPECT_EQ(a.currentScore, 500);
  EXPECT_FLOAT_EQ(a.comboTimer, LevelAttempt::comboWindowSeconds);
  a.Tick(1.5f);
  EXPECT_TRUE(a.AddScore(5));
  EXPECT_EQ(a.currentCombo, 1);
  // Five cells are worth 500, and combo 1 adds a tenth: 500 x 1.1 = 550. The four cells below are
  // worth 400 at combo 2, so 400 x 1.2 = 480.
  EXPECT_EQ(a.currentScore, 500 + 550);
  EXPECT_TRUE(a.AddScore(4));
  EXPECT_EQ(a.currentCombo, 2);
  EXPECT_EQ(a.currentScore, 500 + 550 + 480);
  // The window closes: the next clear starts a new chain.
  EXPECT_EQ(a.Tick(2.5f), Event::ComboEnded);
  // The test puts the combo back to 0 itself, so the full 500 for the next clear does not depend
  // on Tick doing it.
  a.currentCombo = 0;
  EXPECT_FALSE(a.AddScore(5));
  EXPECT_EQ(a.currentScore, 500 + 550 + 480 + 500);
}

TEST(LevelAttemptTest, SecondsLeftPayRoundedUpAndRestartKeepsTheClocks) {
  LevelAttempt a = InState(GameState::Playing);
  a.currentScore = 100;
  a.countdownSecondsLeft = 10.2f;
  a.ConvertSecondsLeftToScore();
  // 10.2 seconds count as 11, on top of the 100 points already there.
  EXPECT_EQ(a.currentScore, 100 + 11 * LevelAttempt::scorePerSecondLeft);
  a.AddSeconds(30);
  EXPECT_TRUE(a.hasAddedSeconds);
  a.currentCombo = 3;
  a.comboTimer = 1;
  // Takes one warning out of the list, so that the restart has something to put back.
  a.TakeDueWarning(10);
  a.Restart();
  EXPECT_EQ(a.currentScore, 0);
  EXPECT_EQ(a.currentCombo, 0);
  EXPECT_FLOAT_EQ(a.comboTimer, 0);
  EXPECT_FALSE(a.hasAddedSeconds);
  EXPECT_EQ(a.warningTimes, (std::vector<int>{10, 30}));
  // The clock reads 30, not 40.2: the 10.2 seconds already turned into score are not paid again
  // with the added ones.
  EXPECT_EQ(a.lastShowingWarningTime, -1);
  // The layout's countdowns are set by the board, not by a restart.
  EXPECT_FLOAT_EQ(a.countdownSecondsLeft, 30);
}

TEST(LevelAttemptTest, TimeBonusRoundsTheSecondsLeftUp) {
  // A started second pays in full, so 0.01 s gives 15 points, while a clock slightly below zero
  // gives 0 and takes nothing away.
  const std::pair<float, int> cases[] = {{20.3f, 21 * 15}, {20.0f, 20 * 15}, {0.01f, 15}, {-0.01f, 0}};
  for (const auto& [seconds, bonus] : cases) {
    LevelAttempt a = InState(GameState::Playing);
    a.currentScore = 1000;
    a.countdownSecondsLeft = seconds;
    a.ConvertSecondsLeftToScore();
    EXPECT_EQ(a.currentScore, 1000 + bonus) << seconds;
  }
}

TEST(LevelAttemptTest, EachWarningIsGivenOnceWhilePlayingAndLastsTwoSeconds) {
  LevelAttempt a = InState(GameState::Playing);
  EXPECT_EQ(a.TakeDueWarning(45), std::nullopt);
  // A countdown that starts under both warnings gives the larger first.
  EXPECT_EQ(a.TakeDueWarning(25), 30);
  // The 30-second warning is used up and 25 is still above 10, so nothing is due.
  EXPECT_EQ(a.TakeDueWarning(25), std::nullopt);
  // The warning was shown at 25, so it is still up at 24 and expires at 23, two seconds later.
  EXPECT_FALSE(a.WarningExpired(24));
  EXPECT_TRUE(a.WarningExpired(23));
  a.state = GameState::Pausing;
  // A paused attempt hands out nothing and keeps the warning in the list, which is why it can
  // still be taken after play resumes.
  EXPECT_EQ(a.TakeDueWarning(9), std::nullopt);
  a.state = GameState::Playing;
  EXPECT_EQ(a.TakeDueWarning(9), 10);
  EXPECT_TRUE(a.warningTimes.empty());
}

TEST(LevelAttemptTest, FinalSecondsAreTheLastTenUnlessTheLevelIsWon) {
  LevelAttempt a = InState(GameState::Playing);
  // Shown seconds are rounded up, so 10.01 reads as 11 and is not yet among the final ten.
  a.countdownSecondsLeft = 10.01f;
  EXPECT_EQ(a.ShownSeconds(), 11);
  EXPECT_FALSE(a.FinalSeconds(a.ShownSeconds()));
  EXPECT_TRUE(a.FinalSeconds(10));
  a.state = GameState::Win;
  EXPECT_FALSE(a.FinalSeconds(10));
}

}  // namespace
}  // namespace quorvel::testing
