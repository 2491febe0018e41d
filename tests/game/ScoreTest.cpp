#include <gtest/gtest.h>

#include <limits>

#include "GameFixture.h"
#include "game/GamingProgressBar.h"
#include "platform/Animator.h"
#include "platform/base/Log.h"
#include "platform/Slider.h"
#include "services/SystemEventManager.h"
#include "services/SystemHintManager.h"

namespace quorvel::testing {
namespace {

// Fixture around level 1, the one level here that starts without a preparing countdown, so play
// can begin right after Start.
class ScoreTest : public GameFixture {
 protected:
  // Level 1 (star1 1500, star2 1600, star3 1700) with `lines` lines of 5 cells.
  void PlayLevel1(int lines, int seconds = 90) {
    // The level takes as many clears to win as it has lines, so `lines` decides which clear ends
    // it.
    WriteLevel(1, StackedLines(lines, 5, seconds));
    BuildScene();
    Start(1);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  }
  // Takes the first five cells of row 0 each time. Repeated calls work because the next line comes
  // down into that row.
  void Clear() { ClearRow(0, 5); }
  // A wrong selection: two cells of different lines.
  void Wrong() { board().CheckIfClearMarkingLine(0, 0, 0, 1); }
};

// One clear and what it should earn. Points are 500 plus 50 for each combo, and the combo starts
// at 0, so the third clear in a chain has combo 2 and earns 600.
struct ComboStep {
  float waitBefore;  // playing seconds since the previous clear
  bool wrongBefore;  // a wrong selection just before this clear
  int points;
  int combo;
};

TEST_F(ScoreTest, ComboWindowAndWrongSelections) {
  struct Case {
    const char* name;
    std::vector<ComboStep> steps;
  };
  // The window runs from the previous clear, not from the first one: 1.9 seconds chain, then 2.1
  // do not. A wrong selection sets the combo to 0 but leaves the window open, so the next clear
  // counts as combo 1 and earns 550 instead of 600.
  const Case cases[] = {
      {"first clear, then 1.9 s later, then 2.1 s later", {{0, false, 500, 0}, {1.9f, false, 550, 1}, {2.1f, false, 500, 0}}},
      {"chain without limit", {{0, false, 500, 0}, {0.5f, false, 550, 1}, {0.5f, false, 600, 2}, {0.5f, false, 650, 3}}},
      {"wrong resets the combo, the window goes on", {{0, false, 500, 0}, {0.5f, false, 550, 1}, {0.5f, true, 550, 1}}},
      {"wrong, then the window runs out", {{0, false, 500, 0}, {2.1f, true, 500, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Six lines are more than any case clears, so no case reaches the win and its time bonus.
    PlayLevel1(6);
    int total = 0;
    for (const ComboStep& step : c.steps) {
      // The wait comes before the wrong selection, so that falls directly before the clear. A wait
      // of 0 fits the first step, which has no clear before it.
      Seconds(step.waitBefore);
      if (step.wrongBefore) {
        Wrong();
        EXPECT_EQ(GameManager::CurrentCombo(), 0);
      }
      const int before = gm().currentScore();
      Clear();
      EXPECT_EQ(gm().currentScore() - before, step.points);
      EXPECT_EQ(GameManager::CurrentCombo(), step.combo);
      total += step.points;
    }
    EXPECT_EQ(gm().currentScore(), total);
    EXPECT_EQ(TextOf("GameView/TopBar/Score"), std::to_string(total));
    // The next case builds its own scene and needs the old one gone.
    scene.reset();
  }
}

// A chain that ends the level teaches nothing: the lesson about the next line would
// only cover the win; it waits for a chain with lines left.
TEST_F(ScoreTest, TheComboLessonNeverComesOnTheLastLine) {
  PlayLevel1(2);
  Clear();
  Clear();
  ASSERT_EQ(GameManager::CurrentCombo(), 1);
  Frame();
  const SystemEventManager* overlays = SystemEventManager::Find();
  ASSERT_NE(overlays, nullptr);
  EXPECT_FALSE(overlays->SystemHintCanvas->activeInHierarchy() &&
               overlays->SystemHintText->text()->text.rfind("Combo!", 0) == 0);
}

TEST_F(ScoreTest, ComboDisplayShowsTheCountAndLeavesWithTheWindow) {
  PlayLevel1(4);
  Clear();
  // A single clear has combo 0, and the badge only appears from 1 on.
  EXPECT_FALSE(Shown("GameView/Combo"));
  Clear();
  ASSERT_TRUE(Shown("GameView/Combo"));
  EXPECT_EQ(TextOf("GameView/Combo/Text"), "1");
  EXPECT_EQ(Find("GameView/Combo").animator()->lastTrigger(), "Adding");
  // The first chain of the run is explained once, on the next frame.
  Frame();
  const SystemEventManager* overlays = SystemEventManager::Find();
  ASSERT_NE(overlays, nullptr);
  EXPECT_TRUE(overlays->SystemHintCanvas->activeInHierarchy());
  EXPECT_EQ(overlays->SystemHintText->text()->text, "Combo! Clear the next line within 2 seconds to score even more.");
  // Taken down by hand so that the check after the next clear means something: the chain is still
  // going, and the hint must not return.
  SystemHintManager::ForceStopSystemHint();
  // The window's bar empties with the two seconds.
  const Node& left = Find("GameView/Combo/Window/Left");
  // The bar's right anchor is the share of the window left: about 1 just after a clear and 0.5 one
  // second into the two. The tolerances allow for the few frames in between.
  EXPECT_GT(left.rect.anchorMax.x, 0.95f);
  Seconds(1.0f);
  EXPECT_NEAR(left.rect.anchorMax.x, 0.5f, 0.03f);
  Clear();
  EXPECT_EQ(TextOf("GameView/Combo/Text"), "2");
  // The text changes with the clear itself, but the bar is only refilled on the next frame.
  Frame();
  EXPECT_GT(left.rect.anchorMax.x, 0.95f);
  EXPECT_FALSE(overlays->SystemHintCanvas->activeInHierarchy());
  // Just over two seconds since the last clear, so the timer must stand at exactly 0 and not
  // below.
  Seconds(2.05f);
  EXPECT_EQ(gm().comboTimer(), 0.0f);
  EXPECT_EQ(GameManager::CurrentCombo(), 0);
  EXPECT_FALSE(Shown("GameView/Combo"));
}

TEST_F(ScoreTest, TallyStepsFiveSecondsAFrameAboveFive) {
  // While more than five seconds are left, each frame turns five into 75 points; the frame after
  // that adds the rest. From 12: 1650 + 75 = 1725, + 75 = 1800, then two seconds give 30 and 1830.
  // From 4.5 the only step is the rest, rounded up to five seconds, 75 points.
  struct Case {
    float secondsLeft;
    std::vector<std::string> scoreTexts;  // frame by frame, from the winning clear on
  };
  // Three quick clears: 500 + 550 + 600 = 1650 before the bonus.
  const Case cases[] = {
      {4.5f, {"1725"}},                   // no step: the bonus in one jump
      {12.0f, {"1725", "1800", "1830"}},  // 12 -> 7 -> 2, then the full score
      {10.0f, {"1725", "1800"}},          // 10 -> 5 on the first frame; 5 is not above 5
      {5.0f, {"1725"}},                   // 5 -> 0 on the first frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsLeft);
    PlayLevel1(3);
    Clear();
    Clear();
    // Set right before the winning clear with no frame between, so the bonus is worked out from
    // exactly this number.
    gm().countdownSecondsLeft(c.secondsLeft);
    Clear();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
    // A beat on the cleared board first: the score waits.
    EXPECT_EQ(TextOf("GameView/TopBar/Score"), "1650");
    // Skips the pause on the cleared board. The limit of 120 frames turns a tally that does not
    // start into a failed check instead of an endless loop.
    for (int i = 0; i < 120 && TextOf("GameView/TopBar/Score") == "1650"; ++i) Frame();
    EXPECT_GE(engine.time(), GameManager::kBoardClearedBeatSeconds);
    // The first changed text is already the first tally frame. Up to four more are collected,
    // stopping when the display reaches the real score.
    std::vector<std::string> texts{TextOf("GameView/TopBar/Score")};
    for (int i = 0; i < 4 && texts.back() != std::to_string(gm().currentScore()); ++i) {
      Frame();
      texts.push_back(TextOf("GameView/TopBar/Score"));
    }
    EXPECT_EQ(texts, c.scoreTexts);
    EXPECT_EQ(gm().currentScore(), 1650 + static_cast<int>(std::ceil(c.secondsLeft)) * 15);
    Frames(2);
    // More frames must not push the display past the final score.
    EXPECT_EQ(TextOf("GameView/TopBar/Score"), std::to_string(gm().currentScore()));
    EXPECT_EQ(gm().countdownSecondsLeft(), 0.0f);
    // The seconds count in as a bonus: the clock keeps its calm colours at 0.
    EXPECT_TRUE(Shown("GameView/TopBar/TimeBonus"));
    EXPECT_EQ(TextOf("GameView/TopBar/TimeBonus"),
              "Time bonus +" + std::to_string(static_cast<int>(std::ceil(c.secondsLeft)) * 15));
    EXPECT_EQ(Find("GameView/TopBar/Countdown/Text").text()->color, GameManager::gamingCountdownTimeNormalTextColor);
    // The panel has to wait even though the tally is done.
    EXPECT_FALSE(Shown("GameView/LevelCompletedPanel"));
    UntilCompletedPanel();
    EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
    // The bar follows the full score.
    EXPECT_FLOAT_EQ(GamingProgressBar::instance()->slider().value(), 1.0f);
    scene.reset();
  }
}

TEST_F(ScoreTest, LeavingDuringTheTallyStopsItWithoutTouchingCountdownOrScore) {
  PlayLevel1(3);
  Clear();
  Clear();
  // Forty seconds would take several frames to count down, so the restart falls in the middle of
  // the win's sequence.
  gm().countdownSecondsLeft(40);
  Clear();
  Frame();
  // The blocker is up for as long as the win's sequence runs, so this confirms that there is
  // something to interrupt.
  ASSERT_TRUE(Shown("GameView/Blocker"));
  gm().onClickRestartOnLevelCompletedPanel();
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  // Read after the restart. The clock may then lose only the time of three frames; a tally still
  // running would take five seconds in each.
  const float countdown = gm().countdownSecondsLeft();
  Frames(3);
  EXPECT_NEAR(gm().countdownSecondsLeft(), countdown - 3 * kDt, 1e-3);
  EXPECT_EQ(TextOf("GameView/TopBar/Score"), "0");
  EXPECT_FALSE(Shown("GameView/Blocker"));
}

TEST_F(ScoreTest, CompletedPanelCountsUpTheScoreAndShowsStarsOneByOne) {
  PlayLevel1(3);
  Clear();
  Clear();
  gm().countdownSecondsLeft(4);  // 1650 + 60 = 1710: three stars
  Clear();
  UntilCompletedPanel();
  ASSERT_TRUE(Shown("GameView/LevelCompletedPanel"));
  EXPECT_FALSE(Shown("GameView/LevelCompletedPanel/NotPassed"));
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Title"), "LEVEL 1");
  std::vector<std::string> texts{TextOf("GameView/LevelCompletedPanel/Score")};
  // Ends at the full score, or after 20 texts if it is not reached.
  while (texts.back() != "Score: 1710" && texts.size() < 20) {
    Frame();
    texts.push_back(TextOf("GameView/LevelCompletedPanel/Score"));
  }
  // Counts by 200 a frame, but the last step goes straight from 1400 to 1710: 1600 is not shown.
  EXPECT_EQ(texts, (std::vector<std::string>{"Score: 0", "Score: 200", "Score: 400", "Score: 600", "Score: 800",
                                             "Score: 1000", "Score: 1200", "Score: 1400", "Score: 1710"}));
  // The first star at once, the others half a second apart, each with its sound.
  auto starsPlayed = [this] {
    std::vector<std::string> played;
    // rfind with position 0 tests for the prefix, so the finish jingle and other effects are left
    // out.
    for (const std::string& e : audio.effects) {
      if (e.rfind("star", 0) == 0) played.push_back(e);
    }
    return played;
  };
  // Sounds are numbered from 0 and the panel's stars from 1, so star0 goes with Star1.
  EXPECT_EQ(starsPlayed(), (std::vector<std::string>{"star0"}));
  Node* stars[3] = {&Find("GameView/LevelCompletedPanel/Star1"), &Find("GameView/LevelCompletedPanel/Star2"),
                    &Find("GameView/LevelCompletedPanel/Star3")};
  EXPECT_TRUE(stars[0]->activeSelf());
  EXPECT_FALSE(stars[1]->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(stars[1]->activeSelf());
  EXPECT_FALSE(stars[2]->activeSelf());
  Seconds(0.5f);
  EXPECT_TRUE(stars[2]->activeSelf());
  EXPECT_EQ(starsPlayed(), (std::vector<std::string>{"star0", "star1", "star2"}));
  // The finish jingle came first; the music comes back after five seconds.
  EXPECT_EQ(audio.effects.front(), "level_finish");
  EXPECT_EQ(SoundBase::instance()->musicAudio->clipName(), "");
  Seconds(5);
  EXPECT_EQ(SoundBase::instance()->musicAudio->clipName(), "bg");
}

TEST_F(ScoreTest, SmallScoreShowsAtOnceAndNoStarBelowTheFirstThreshold) {
  PlayLevel1(1);
  // Rounds up to 0 seconds, so there is no bonus. The winning clear follows at once, before a
  // frame can find the clock run out and end the level as lost.
  gm().countdownSecondsLeft(-0.5f);  // no bonus: 500 points
  Clear();
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  EXPECT_EQ(gm().currentScore(), 500);
  UntilCompletedPanel();
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Score"), "Score: 0");
  Frame();
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Score"), "Score: 200");
  Frame();
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Score"), "Score: 500");
  // More than the time three stars would take, so none is merely late.
  Seconds(2);
  for (const char* star : {"Star1", "Star2", "Star3"}) {
    EXPECT_FALSE(Find(std::string("GameView/LevelCompletedPanel/") + star).activeSelf()) << star;
  }
  // 200 points or fewer show at once.
  gm().currentScore(150);
  // Opened directly for a second time, so the panel must start over with the new score.
  gm().openLevelCompletedPanel();
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Score"), "Score: 150");
}

TEST_F(ScoreTest, StarsForScoreAtTheThresholds) {
  // Level 1: 1500 / 1600 / 1700.
  const std::pair<int, int> cases[] = {{1499, 0}, {1500, 1}, {1599, 1}, {1600, 2}, {1699, 2}, {1700, 3}, {99999, 3}};
  // Each threshold is tested at its own value and one point below: reaching it is enough, and
  // scores above the third still give three.
  for (const auto& [score, stars] : cases) EXPECT_EQ(GameManager::StarsForScore(1, score), stars) << score;
  // Level numbers 0 and 201 have no thresholds, so even 5000 points earn no star.
  EXPECT_EQ(GameManager::StarsForScore(0, 5000), 0);
  EXPECT_EQ(GameManager::StarsForScore(201, 5000), 0);
}

TEST_F(ScoreTest, FirstPassCountsOncePaysDiamondsAndReplaysOnlyRaiseTheHighScore) {
  // Level 2 (star1 2500) pays 3 diamonds on its first pass.
  PassLevels(1);
  WriteLevel(2, StackedLines(5, 5, 30));
  BuildScene();
  // Plays level 2 to the end with a chosen number of seconds left. It is used three times, and a
  // failed ASSERT inside only leaves the lambda.
  auto win = [this](float secondsLeft) {
    Start(2);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
    for (int i = 0; i < 4; ++i) ClearRow(0, 5);
    gm().countdownSecondsLeft(secondsLeft);
    ClearRow(0, 5);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
    UntilCompletedPanel();
    Frames(2);
  };
  // 500 + 550 + 600 + 650 + 700 = 3000 before the bonus.
  win(-0.5f);
  EXPECT_EQ(gm().currentScore(), 3000);
  EXPECT_EQ(SaveManager::PassedLevelCount(), 2);
  // The high scores are indexed by level number, with no shift by one.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[2], 3000);
  EXPECT_EQ(SaveManager::Diamond(), 3);
  EXPECT_TRUE(Shown("GameView/LevelCompletedPanel/Diamonds"));
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Diamonds/Amount"), "+3");
  EXPECT_EQ(TextOf("MainView/TopBar/DiamondCounter/Text"), "3");
  // The map shows the pass at once.
  EXPECT_TRUE(Find("MainView/LevelMap/Viewport/Content/Level2/Passed").activeSelf());
  EXPECT_TRUE(Find("MainView/LevelMap/Viewport/Content/Level3/Normal").activeSelf());

  gm().onClickRestartOnLevelCompletedPanel();
  win(10);
  EXPECT_EQ(SaveManager::PassedLevelCount(), 2);
  // 3000 + 10 * 15 = 3150 raises the record, but the passed count and the diamonds stay as the
  // first pass left them.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[2], 3150);
  EXPECT_EQ(SaveManager::Diamond(), 3);
  EXPECT_FALSE(Shown("GameView/LevelCompletedPanel/Diamonds"));

  gm().onClickRestartOnLevelCompletedPanel();
  win(-0.5f);
  // This round ended at 3000 again, and a lower score must not replace 3150.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[2], 3150);
  // Everything was written through.
  PreferenceStore disk;
  // A second store opened on the same directory reads what is on disk, not what the running game
  // holds in memory.
  disk.Open(dir_ / "data");
  EXPECT_EQ(disk.GetInt(GlobalValue::passedLevelCount), 2);
}

TEST_F(ScoreTest, WinBelowTheFirstStarKeepsTheHighScoreButDoesNotPass) {
  // One second at most is left at the win, which rounds up to 15 points: 1065 in all, below the
  // 1500 of the first star.
  PlayLevel1(2, 1);  // 500 + 550 + 15
  Clear();
  Clear();
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  Frame();  // the win's sequence starts from the next frame's queue
  EXPECT_EQ(SaveManager::PassedLevelCount(), 0);
  // The record is kept for any win, although passing needs the first star.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[1], gm().currentScore());
  EXPECT_LT(gm().currentScore(), 1500);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_TRUE(Find("MainView/LevelMap/Viewport/Content/Level1/Normal").activeSelf());
  // The panel does not pass it off as a success: not passed, and by how much.
  UntilCompletedPanel();
  ASSERT_TRUE(Shown("GameView/LevelCompletedPanel/NotPassed"));
  // With 1065 points the text names 1500 - 1065 = 435 missing points.
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/NotPassed"),
            "Level not passed yet: " + std::to_string(1500 - gm().currentScore()) +
                " more points needed for the first star");
  for (const char* star : {"Star1", "Star2", "Star3"}) {
    EXPECT_FALSE(Find(std::string("GameView/LevelCompletedPanel/") + star).activeSelf()) << star;
  }
  // Playing again is the big button now; after a pass, Next is again.
  const auto width = [this](const char* button) {
    return Find(std::string("GameView/LevelCompletedPanel/") + button).WorldRect().w;
  };
  EXPECT_GT(width("RestartButton"), width("NextButton"));
  // Exactly the first threshold counts as passed. Reopening the same panel shows that the message
  // and the button sizes are set again each time and do not stay from the failed try.
  gm().currentScore(1500);
  gm().openLevelCompletedPanel();
  EXPECT_FALSE(Shown("GameView/LevelCompletedPanel/NotPassed"));
  EXPECT_GT(width("NextButton"), width("RestartButton"));
}

TEST_F(ScoreTest, FailureWhileRecordingIsLoggedAndThePanelStillOpens) {
  PlayLevel1(3);
  // The board stays that of level 1; only the number changes, so play works and the lookup fails
  // when the win is recorded.
  gm().currentLevel(250);  // beyond every table
  LogCapture log;
  for (int i = 0; i < 3; ++i) Clear();
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  Frame();
  // Logged once, not once per frame, and nothing is saved for the failed record.
  EXPECT_EQ(log.Count("[GameManager][postWinActions] Exception occurred when saving record"), 1);
  EXPECT_EQ(SaveManager::PassedLevelCount(), 0);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  // The error must not break off the win's sequence, or the player would be left on the cleared
  // board.
  UntilCompletedPanel();
  EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
  EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Title"), "LEVEL 250");
}

TEST_F(ScoreTest, ProgressBarPlacesMarkersAndLightsThemAtTheirThresholds) {
  PassLevels(4);
  SaveManager::UsedHintCount(1);
  WriteLevel(5, StackedLines(3, 5, 60));  // level 5: 4000 / 4200 / 4500
  BuildScene();
  Start(5);
  GamingProgressBar& bar = *GamingProgressBar::instance();
  const float w = bar.panelWidth();
  // The bar must have been laid out, or the marker positions below would mean nothing.
  ASSERT_GT(w, 100.0f);
  // Thresholds this close would put the markers on top of each other: each stays a
  // marker apart, the third at the bar's end, the first labelled with its score.
  const float x3 = bar.starObjects()[2]->rect.anchoredPosition.x;
  // Marker positions are measured from the middle of the bar, so its right end is w / 2. By score
  // alone the second marker would stand only 300 / 4500, a fifteenth of the width, to the left of
  // the third.
  EXPECT_NEAR(x3, w / 2, 1e-3);
  EXPECT_NEAR(bar.starObjects()[1]->rect.anchoredPosition.x, x3 - GamingProgressBar::kMinMarkerDistance, 1e-3);
  EXPECT_NEAR(bar.starObjects()[0]->rect.anchoredPosition.x, x3 - 2 * GamingProgressBar::kMinMarkerDistance, 1e-3);
  EXPECT_EQ(TextOf("GameView/TopBar/ProgressBar/Star1/Target"), "4000");
  const std::pair<int, std::array<bool, 3>> cases[] = {
      {0, {false, false, false}},  {3999, {false, false, false}}, {4000, {true, false, false}},
      {4200, {true, true, false}}, {4500, {true, true, true}},    {9000, {true, true, true}},
  };
  for (const auto& [score, got] : cases) {
    GamingProgressBar::UpdateDisplay(score);
    // The bar fills in proportion to the third threshold and stops at 1: 9000 points would be
    // twice the full bar.
    EXPECT_FLOAT_EQ(bar.slider().value(), std::min(1.0f, score / 4500.0f)) << score;
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(bar.starGotObjects()[k]->activeSelf(), got[k]) << score << " star " << k;
  }
  // Thresholds far enough apart keep their places along the bar.
  for (int level : {21, 41, 100, 150}) {
    SCOPED_TRACE(level);
    const LevelScoreForStars& t = GlobalValue::levelScoreForStars()[static_cast<size_t>(level)];
    // Only the level number changes and the bar is set up again; no level has to be started. The
    // third marker is at the end for each level, so x3 from above still holds.
    gm().currentLevel(level);
    GamingProgressBar::InitBar();
    // Turns the share of the third threshold into a distance from the middle. A first star at half
    // of the third would stand at w * 0.5 - w / 2 = 0.
    const float p1 = w * static_cast<float>(t.star1) / static_cast<float>(t.star3) - w / 2;
    const float p2 = w * static_cast<float>(t.star2) / static_cast<float>(t.star3) - w / 2;
    const float x1 = bar.starObjects()[0]->rect.anchoredPosition.x;
    const float x2 = bar.starObjects()[1]->rect.anchoredPosition.x;
    // The minimum distance holds for each level, whether or not a marker had to be moved.
    EXPECT_GE(x2 - x1, GamingProgressBar::kMinMarkerDistance - 1e-3f);
    EXPECT_GE(x3 - x2, GamingProgressBar::kMinMarkerDistance - 1e-3f);
    // The second marker keeps its exact place only if there is room before the third.
    if (x3 - p2 >= GamingProgressBar::kMinMarkerDistance) {
      EXPECT_NEAR(x2, p2, 1e-3);
    }
    // The first needs both gaps to be wide enough, because a second marker that was moved left can
    // push the first one too.
    if (x3 - p2 >= GamingProgressBar::kMinMarkerDistance && p2 - p1 >= GamingProgressBar::kMinMarkerDistance) {
      EXPECT_NEAR(x1, p1, 1e-3);
    }
    EXPECT_EQ(TextOf("GameView/TopBar/ProgressBar/Star1/Target"), std::to_string(t.star1));
  }
  // No level: an empty bar and no markers.
  gm().currentLevel(0);
  GamingProgressBar::InitBar();
  EXPECT_FALSE(bar.starObjects()[0]->activeSelf());
  EXPECT_FLOAT_EQ(bar.slider().value(), 0.0f);
}

TEST_F(ScoreTest, AFirstPassWithSavedCountsAtTheirLimitsSaturates) {
  // Saved values at the top of the int range must not wrap negative on the next win.
  PassLevels(1);
  // Level 2 pays three diamonds on its first pass, which would overflow here, and signed overflow
  // is undefined in C++.
  SaveManager::Diamond(std::numeric_limits<int>::max());
  WriteLevel(2, StackedLines(5, 5, 30));
  BuildScene();
  Start(2);
  gm().secondsForPreparing(0.001f);
  Frame();
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  // Five chained clears give at least 3000 points, above the 2500 of the first star, so this win
  // does pass the level.
  for (int i = 0; i < 5; ++i) ClearRow(0, 5);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  // Enough frames for the result to be recorded; the completed panel is not needed here.
  Frames(10);
  EXPECT_EQ(SaveManager::PassedLevelCount(), 2);
  // The diamonds stay at the limit while the pass itself is still counted.
  EXPECT_EQ(SaveManager::Diamond(), std::numeric_limits<int>::max());
  // The first call brings the count to the limit from wherever it stands; the second must leave it
  // there.
  GameManager::AddHintCount(std::numeric_limits<int>::max());
  GameManager::AddHintCount(5);
  EXPECT_EQ(SaveManager::HintCount(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace quorvel::testing
