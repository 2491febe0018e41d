/*
 * Drives the game through its states on a built scene and checks the state, the widgets on show,
 * the clocks and the saved values after taps, Back presses and passing time. A typical test saves
 * some progress, writes a level, builds the scene, starts the level and then moves time on with
 * Frame, Frames or Seconds, because the clocks and a queued win advance with the frames. Level 1
 * plays at once, so it serves where a running clock is needed quickly; the later levels open with
 * the 3-2-1 or with a notice that pauses them. The saved store and the interstitial flag outlive a
 * single step, so tests reset them before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFixture.h"
#include "game/BannerControlOfGameView.h"
#include "services/SystemEventManager.h"
#include "platform/Image.h"
#include "platform/base/Log.h"

namespace quorvel::testing {
namespace {

// Levels are usually written before BuildScene, but one may also be rewritten later: the next
// Start then plays the new lines, as the locked-level test relies on.
class StateMachineTest : public GameFixture {
 protected:
  // A level of three lines of `length` cells with that many seconds.
  void Level(int level, int length = 5, int seconds = 60) { WriteLevel(level, StackedLines(3, length, seconds)); }
  // Level 1 of three lines started from a fresh scene, with that many cleared.
  void StartLevelOne(int cleared) {
    // Level 1 has no 3-2-1, so rows can be cleared right after Start without running a frame.
    Level(1, 5, 60);
    BuildScene();
    Start(1);
    // The same call clears the next line each time. With three lines, cleared = 2 leaves the game
    // one clear short of the win, and 3 wins it before any frame has run.
    for (int i = 0; i < cleared; ++i) ClearRow(0, 5);
  }
};

// One row of the opening table. The fields up to seen3 are what is saved and written before the
// start; those from state on are what must be found right after it, before any frame.
struct Opening {
  const char* name;
  int level;
  int lineLength;
  int usedHints;
  bool seen4, seen3;
  GameState state;
  bool useHintOverlay;
  const char* dialogText;  // nullptr: no line-length dialog
};

TEST_F(StateMachineTest, OpeningOfALevelDependsOnLevelHintsAndLineLengthNews) {
  // The rows also fix which notice goes first. Level 6 with lines of 4 and no used hint shows the
  // hint overlay and no dialog; the same level with one used hint shows the dialog. Both notices
  // pause the game, and with neither due a level past the first goes to the countdown.
  const Opening cases[] = {
      {"level 1 plays at once", 1, 5, 0, false, false, GameState::Playing, false, nullptr},
      {"level 2 counts down", 2, 5, 0, false, false, GameState::CountDownPreparing, false, nullptr},
      {"never used a hint", 3, 5, 0, false, false, GameState::Pausing, true, nullptr},
      {"hint news first even with length news due", 6, 4, 0, false, false, GameState::Pausing, true, nullptr},
      {"used a hint, nothing due", 3, 5, 1, false, false, GameState::CountDownPreparing, false, nullptr},
      {"first length 4", 6, 4, 1, false, false, GameState::Pausing, false,
       "New challenges! From level 6, you have to find 4-in-a-row gradients"},
      {"length 4 seen", 7, 4, 1, true, false, GameState::CountDownPreparing, false, nullptr},
      {"first length 3", 41, 3, 2, true, false, GameState::Pausing, false,
       "New challenges! From level 41, you have to find 3-in-a-row gradients"},
      {"length 3 seen", 42, 3, 2, true, true, GameState::CountDownPreparing, false, nullptr},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the store first, or flags and passed levels saved by the previous row would decide
    // this one.
    PreferenceStore::Get().DeleteAll();
    // Passes the levels before the one under test, so that it is unlocked.
    PassLevels(c.level - 1);
    SaveManager::UsedHintCount(c.usedHints);
    SaveManager::HasSeenLength4(c.seen4);
    SaveManager::HasSeenLength3(c.seen3);
    Level(c.level, c.lineLength);
    BuildScene();
    Start(c.level);
    EXPECT_EQ(GameManager::gameStatus(), c.state);
    EXPECT_TRUE(Shown("GameView"));
    EXPECT_EQ(Shown("GameView/HintGroup"), c.level >= 3);
    EXPECT_EQ(Shown("GameView/UseHintOnboarding"), c.useHintOverlay);
    EXPECT_EQ(Shown("GameView/LengthChangeDialog"), c.dialogText != nullptr);
    if (c.dialogText) {
      EXPECT_EQ(TextOf("GameView/LengthChangeDialog/Text"), c.dialogText);
    }
    // The flag is saved only with the dialog; the hint overlay leaves it for later.
    EXPECT_EQ(SaveManager::HasSeenLength4(), c.seen4 || (c.lineLength == 4 && c.dialogText));
    EXPECT_EQ(SaveManager::HasSeenLength3(), c.seen3 || (c.lineLength == 3 && c.dialogText));
    // Starting level 2 is enough to set this flag; the rows of other levels must leave it unset.
    EXPECT_EQ(SaveManager::HasPlayedBasicModeLevel2(), c.level == 2);
    // Takes the scene down before the next row empties the store and builds a new one.
    scene.reset();
  }
}

TEST_F(StateMachineTest, LineLengthNewsShowsOnceAndItsButtonStartsTheCountdown) {
  PassLevels(5);
  SaveManager::UsedHintCount(1);
  Level(6, 4);
  BuildScene();
  Start(6);
  ASSERT_TRUE(Shown("GameView/LengthChangeDialog"));
  // The dialog does not time out: half a second's worth of frames or so leaves the game paused
  // until the button is tapped.
  Frames(30);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Tap("GameView/LengthChangeDialog/GotItButton");
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  EXPECT_FALSE(Shown("GameView/LengthChangeDialog"));

  // The restart opens the same level with the same line length, but the flag saved with the first
  // showing keeps the dialog away, so it goes straight to the countdown.
  gm().onClickRestartOnPauseMenu();
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  EXPECT_FALSE(Shown("GameView/LengthChangeDialog"));
}

TEST_F(StateMachineTest, PreparingCountdownShowsThreeTwoOneThenPlays) {
  PassLevels(1);
  Level(2);
  BuildScene();
  Start(2);
  std::vector<std::string> digits;
  while (GameManager::gameStatus() == GameState::CountDownPreparing) {
    Frame();
    if (Shown("GameView/Preparing")) {
      const std::string d = TextOf("GameView/Preparing/Disc/Text");
      // Keeps a digit only when it differs from the last one kept, so the many frames showing a 3
      // give a single entry and the list tells the order.
      if (digits.empty() || digits.back() != d) digits.push_back(d);
    }
    // Ends the loop with a failure if the countdown gets stuck; otherwise it would run forever.
    ASSERT_LT(engine.time(), 10.0);
  }
  EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/Preparing"));
  // The playing countdown only starts now.
  EXPECT_NEAR(gm().countdownSecondsLeft(), 60.0f, 0.05f);
}

TEST_F(StateMachineTest, PauseDuringPreparingThenContinuePlaysAtOnce) {
  PassLevels(1);
  Level(2);
  BuildScene();
  Start(2);
  // Twenty frames are well short of the three seconds, so the pause falls inside the countdown.
  // Continue then drops what is left of it and goes straight to play.
  Frames(20);
  Tap("GameView/TopBar/PauseButton");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  EXPECT_TRUE(Shown("GameView/PauseMenu"));
  Tap("GameView/PauseMenu/ContinueButton");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/PauseMenu"));
  EXPECT_FALSE(Shown("GameView/Preparing"));
}

TEST_F(StateMachineTest, TimeOutOffersExtraSecondsOnceThenTheFailedPanel) {
  PassLevels(2);
  SaveManager::UsedHintCount(1);
  // Three diamonds are exactly the price of the offer, so accepting it must leave 0.
  SaveManager::Diamond(3);
  Level(3, 5, 2);
  BuildScene();
  Start(3);
  // Cuts the 3-2-1 to a hundredth of a second, so that the next frame ends it and the two-second
  // level clock starts almost at once.
  gm().secondsForPreparing(0.01f);
  Frame();
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  Seconds(2.1f);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Lose);
  ASSERT_TRUE(Shown("GameView/AddingSecondsPanel"));
  // No video can be loaded yet, so the diamonds are the offer.
  EXPECT_TRUE(Shown("GameView/AddingSecondsPanel/DiamondsButton"));
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel/WatchAdsButton"));
  EXPECT_EQ(TextOf("GameView/AddingSecondsPanel/DiamondsButton/Price"), "\xC3\x97" "3");
  EXPECT_FALSE(Shown("GameView/LevelFailedPanel"));
  // Nothing counts down under the offer.
  const float left = gm().countdownSecondsLeft();
  Seconds(1);
  // Compared exactly, not nearly: a single counted frame under the offer would already change the
  // value.
  EXPECT_EQ(gm().countdownSecondsLeft(), left);

  Tap("GameView/AddingSecondsPanel/DiamondsButton");
  // Replaced by 30 s, not raised by it, and the 3-2-1 first: the board was veiled.
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  EXPECT_FLOAT_EQ(gm().countdownSecondsLeft(), 30.0f);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel"));
  Frame();
  EXPECT_TRUE(Shown("GameView/Preparing"));
  EXPECT_EQ(TextOf("GameView/Preparing/Disc/Text"), "3");
  // One frame of the new countdown has already run, so 3.05 s more is past its end but takes next
  // to nothing from the 30 seconds.
  Seconds(3.05f);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/Preparing"));

  // This is the second time-out of the same game. The extra seconds have been used, so the offer
  // is skipped and the failed panel comes directly.
  Seconds(30.1f);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Lose);
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel"));
  EXPECT_TRUE(Shown("GameView/LevelFailedPanel"));
  EXPECT_EQ(TextOf("GameView/LevelFailedPanel/Title"), "LEVEL 3");
  EXPECT_EQ(TextOf("GameView/LevelFailedPanel/Score"), "Score: 0");
  // The whole list is compared and was not cleared on the way, so it also shows that the first
  // time-out, which ended in the offer, played no failure sound.
  EXPECT_EQ(audio.effects, (std::vector<std::string>{"level_failed"}));

  // A restart arms the offer again.
  Tap("GameView/LevelFailedPanel/RestartButton");
  EXPECT_FALSE(gm().hasAddedSeconds());
  EXPECT_FALSE(Shown("GameView/LevelFailedPanel"));
}

TEST_F(StateMachineTest, TooFewDiamondsAsksToGetMoreAndKeepsTheOffer) {
  // One diamond less than the price of 3, so the tap must ask instead of paying.
  SaveManager::Diamond(2);
  Level(1, 5, 1);
  BuildScene();
  Start(1);
  Seconds(1.1f);
  ASSERT_TRUE(Shown("GameView/AddingSecondsPanel"));
  Tap("GameView/AddingSecondsPanel/DiamondsButton");
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(BoxBody(), "You don't have enough diamonds. Get some more?");
  // Declining closes the box and nothing else: the offer stays, the balance is untouched and the
  // state is still Lose, so giving up remains possible.
  TapBoxButton("NO");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_TRUE(Shown("GameView/AddingSecondsPanel"));
  EXPECT_EQ(SaveManager::Diamond(), 2);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Lose);

  Tap("GameView/AddingSecondsPanel/GiveUpButton");
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel"));
  EXPECT_TRUE(Shown("GameView/LevelFailedPanel"));
}

TEST_F(StateMachineTest, ALoopThatRunsFramesOnlyWhenDueStillShowsEverySecondOnTime) {
  PassLevels(1);
  Level(2, 5, 10);
  BuildScene();
  Start(2);
  // Frames only when the engine says one is due, as the window's loop runs them.
  std::vector<std::string> shown;
  int playingFrames = 0;
  while (gm().countdownSecondsLeft() > 0) {
    // NextWakeTime is an absolute engine time, so the difference is how long the loop may sleep.
    // An infinite value would mean that no frame is asked for, and the countdown would stand still
    // on screen.
    const double wait = engine.NextWakeTime() - engine.time();
    ASSERT_TRUE(std::isfinite(wait)) << "a running countdown must ask for its frames";
    // Steps at least a sixtieth of a second, so time moves on even when a frame is already due and
    // the wait is zero or less.
    Frame(static_cast<float>(std::max(wait, 1.0 / 60)));
    // Frames of the 3-2-1 and the one that ends the game are left out of the texts and of the
    // frame count.
    if (GameManager::gameStatus() != GameState::Playing) continue;
    ++playingFrames;
    const std::string text = gm().gameViewWidgets().gamingCountdownTimeText->text;
    if (shown.empty() || shown.back() != text) {
      shown.push_back(text);
      // The digit changed within a few milliseconds of its second.
      EXPECT_GT(gm().countdownSecondsLeft(), std::stof(text.substr(text.find(':') + 1)) - 1.0f - 0.01f) << text;
    }
    ASSERT_LT(engine.time(), 30.0);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"0:10", "0:09", "0:08", "0:07", "0:06", "0:05", "0:04", "0:03", "0:02",
                                             "0:01"}));
  // Ten seconds with about one frame each plus some slack gives 22; drawing at sixty a second
  // would come to about 600.
  EXPECT_LE(playingFrames, 12 + 10);  // about one a second, not sixty
}

TEST_F(StateMachineTest, PauseFreezesCountdownAndComboWindow) {
  Level(1);
  BuildScene();
  Start(1);
  Frames(10);
  ClearRow(0, 5);
  ASSERT_EQ(gm().currentScore(), 500);
  // The combo window is 2 s, so about half a second of it is left at the pause. If it ran on
  // during the five seconds below, the next clear would start a new combo and score 500 instead of
  // 550.
  Seconds(1.5f);
  Tap("GameView/TopBar/PauseButton");
  const float countdown = gm().countdownSecondsLeft();
  const float combo = gm().comboTimer();
  Seconds(5);
  EXPECT_EQ(gm().countdownSecondsLeft(), countdown);
  EXPECT_EQ(gm().comboTimer(), combo);
  Tap("GameView/PauseMenu/CloseButton");
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  ClearRow(0, 5);
  EXPECT_EQ(GameManager::CurrentCombo(), 1);
  EXPECT_EQ(gm().currentScore(), 500 + 550);
}

// While the clock stands still the board cannot be studied: an opaque veil lies over
// all of it, under the panel, and lifts when play goes on.
TEST_F(StateMachineTest, ThePauseAndTheTimeOutOfferVeilTheWholeBoard) {
  Level(1, 5, 3);
  BuildScene();
  Start(1);
  Frame();
  // True when the veil is shown, fully opaque and reaches at least to the board's four edges; it
  // may be larger. The board's area is dereferenced, so call this only when the view has laid one
  // out.
  const auto veiled = [this] {
    if (!Shown("GameView/BoardVeil")) return false;
    const Rect veil = Find("GameView/BoardVeil").WorldRect();
    const BoardScreenArea board = *scene->view.layoutArea();
    return Find("GameView/BoardVeil").image()->color.a == 1.0f && veil.x <= board.left && veil.y <= board.top &&
           veil.x + veil.w >= board.left + board.width && veil.y + veil.h >= board.top + board.height;
  };
  EXPECT_FALSE(Shown("GameView/BoardVeil"));
  Tap("GameView/TopBar/PauseButton");
  EXPECT_TRUE(veiled());
  Tap("GameView/PauseMenu/ContinueButton");
  EXPECT_FALSE(Shown("GameView/BoardVeil"));
  // The clock started at 3 seconds and hardly ran before the pause, so this is past its end and
  // brings up the offer.
  Seconds(3.5f);
  ASSERT_TRUE(Shown("GameView/AddingSecondsPanel"));
  EXPECT_TRUE(veiled());
}

TEST_F(StateMachineTest, InterstitialOnScreenFreezesBothCountdownsAndTheComboWindow) {
  PassLevels(1);
  Level(2);
  BuildScene();
  Start(2);
  GlobalValue::isInterstitialShowing = true;
  Seconds(5);
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  // Still the full three seconds: none of the five under the interstitial was counted.
  EXPECT_FLOAT_EQ(gm().secondsForPreparing(), 3.0f);
  GlobalValue::isInterstitialShowing = false;
  Seconds(3.1f);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);

  ClearRow(0, 5);
  const float countdown = gm().countdownSecondsLeft();
  GlobalValue::isInterstitialShowing = true;
  Seconds(4);
  EXPECT_EQ(gm().countdownSecondsLeft(), countdown);
  // The clear opened the two-second window and no frame ran before the flag was raised, so the
  // window must still be whole. After the flag is lowered, one second takes one off both clocks.
  EXPECT_FLOAT_EQ(gm().comboTimer(), 2.0f);
  GlobalValue::isInterstitialShowing = false;
  Seconds(1);
  EXPECT_NEAR(gm().countdownSecondsLeft(), countdown - 1, 0.05f);
  EXPECT_NEAR(gm().comboTimer(), 1.0f, 0.05f);
}

TEST_F(StateMachineTest, BoardWithoutLineCellsAtTimeOutWins) {
  WriteLevel(1, StackedLines(1, 5, 2));
  BuildScene();
  Start(1);
  // Holds the win back so that clearing the only line leaves an empty board in play. The time-out
  // must then look at the board: with no line cells left it is a win, not an offer of more
  // seconds.
  scene->hooks->holdWin = true;
  ClearRow(0, 5);
  scene->hooks->holdWin = false;
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  Seconds(2.1f);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Win);
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel"));
  UntilCompletedPanel();
  EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
}

TEST_F(StateMachineTest, ExitFromPauseLeavesAtOnceWithoutScoreAndAsksWithScore) {
  Level(1);
  BuildScene();
  Start(1);
  Tap("GameView/TopBar/PauseButton");
  Tap("GameView/PauseMenu/ExitButton");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
  EXPECT_FALSE(Shown("GameView"));
  EXPECT_TRUE(Shown("MainView"));

  // The second round has 500 points on the board, and this score is what makes Exit ask first.
  // Cancel returns to the pause menu and not to play, so Exit can be tapped again.
  Start(1);
  ClearRow(0, 5);
  Tap("GameView/TopBar/PauseButton");
  Tap("GameView/PauseMenu/ExitButton");
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(BoxBody(), "Are you sure you want to leave?\nYour game will not be saved.");
  TapBoxButton("Cancel");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  EXPECT_TRUE(Shown("GameView/PauseMenu"));

  Tap("GameView/PauseMenu/ExitButton");
  TapBoxButton("YES(confirm)");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
  EXPECT_FALSE(Shown("GameView"));
  EXPECT_FALSE(Shown("GameView/PauseMenu"));
}

// One moment of the clock and how it must look; final selects the warning colours for both the
// text and its background.
struct CountdownLook {
  float seconds;
  const char* text;
  float fontSize;
  bool final;
};

TEST_F(StateMachineTest, CountdownTextSizeAndColours) {
  // One format and one size on every level; the warning colours from 10 s.
  constexpr float kSize = GameViewDisplay::kCountdownFont;
  // The seconds are rounded up before they are split: 60.2 becomes 61 and shows 1:01, and 0.4
  // still shows 0:01, so 0:00 is not seen while time is left. The colours change between 10.5,
  // which is still normal, and exactly 10.0.
  const CountdownLook cases[] = {
      {125.0f, "2:05", kSize, false}, {61.0f, "1:01", kSize, false}, {60.2f, "1:01", kSize, false},
      {60.0f, "1:00", kSize, false},  {10.5f, "0:11", kSize, false}, {10.0f, "0:10", kSize, true},
      {0.4f, "0:01", kSize, true},
  };
  Level(1);
  BuildScene();
  Start(1);
  gm().onClickPauseButtonOnGameView();  // the display still follows, nothing counts
  for (const CountdownLook& c : cases) {
    SCOPED_TRACE(c.text);
    gm().countdownSecondsLeft(c.seconds);
    Frame();
    const Text* t = Find("GameView/TopBar/Countdown/Text").text();
    EXPECT_EQ(t->text, c.text);
    EXPECT_EQ(t->fontSize, c.fontSize);
    EXPECT_EQ(t->color, c.final ? GameManager::gamingCountdownTimeFinalTextColor
                                : GameManager::gamingCountdownTimeNormalTextColor);
    EXPECT_EQ(Find("GameView/TopBar/Countdown").image()->color,
              c.final ? GameManager::gamingCountdownTimeFinalBgColor : GameManager::gamingCountdownTimeNormalBgColor);
  }
}

TEST_F(StateMachineTest, TimeWarningsComeOnceEachAndLeaveAfterTwoSeconds) {
  // With 25 seconds the clock is already below the 30 mark, so the first warning is due on the
  // first frame.
  Level(1, 5, 25);
  BuildScene();
  Start(1);
  Frame();
  ASSERT_TRUE(Shown("GameView/WarningEdges"));
  EXPECT_EQ(TextOf("GameView/WarningEdges/Pill/Text"), "30s");
  Seconds(1.5f);
  EXPECT_TRUE(Shown("GameView/WarningEdges"));
  // Together with the 1.5 s before, this makes 2.5 s, past the two seconds a warning stays.
  Seconds(1.0f);
  EXPECT_FALSE(Shown("GameView/WarningEdges"));
  // 10 s left: the second warning, then none.
  gm().countdownSecondsLeft(10.2f);
  // About 10.1 s are left here, just above the mark; the next 0.2 s take the clock to about 9.9
  // and across it.
  Seconds(0.1f);
  EXPECT_FALSE(Shown("GameView/WarningEdges"));
  Seconds(0.2f);
  EXPECT_TRUE(Shown("GameView/WarningEdges"));
  EXPECT_EQ(TextOf("GameView/WarningEdges/Pill/Text"), "10s");
  EXPECT_TRUE(gm().gameViewWarningTime().empty());
  Seconds(2.1f);
  EXPECT_FALSE(Shown("GameView/WarningEdges"));

  // A restart re-arms both.
  gm().ReloadCurrentLevel();
  // A mark leaves this list when its warning is shown, which is why it was empty above. The
  // restart has to fill it again, or the new game would give no warnings.
  EXPECT_EQ(gm().gameViewWarningTime(), (std::vector<int>{10, 30}));
  Frame();
  EXPECT_TRUE(Shown("GameView/WarningEdges"));
  EXPECT_EQ(TextOf("GameView/WarningEdges/Pill/Text"), "30s");
}

TEST_F(StateMachineTest, NoWarningWhileNotPlaying) {
  PassLevels(1);
  Level(2, 5, 25);
  BuildScene();
  Start(2);
  // The clock holds 25 seconds, below the 30 mark, but the level is still in its 3-2-1. The
  // warning must wait, and both marks must stay in the list for later.
  Frames(5);
  EXPECT_FALSE(Shown("GameView/WarningEdges"));
  EXPECT_EQ(gm().gameViewWarningTime(), (std::vector<int>{10, 30}));
}

TEST_F(StateMachineTest, NextLevelWhenLockedOrAfterTheLastReturnsToTheMap) {
  Level(1);
  Level(2);
  BuildScene();
  Start(1);
  for (int i = 0; i < 3; ++i) ClearRow(0, 5);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  // 1500 points pass level 1, so level 2 opens and loads (after the time tally).
  UntilCompletedPanel();
  Frames(2);
  Tap("GameView/LevelCompletedPanel/NextButton");
  EXPECT_EQ(gm().currentLevel(), 2);
  EXPECT_TRUE(Shown("GameView"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);

  // Too few points leave level 1 not passed, so level 2 stays locked and Next
  // leaves for the map; the level number already moved on.
  PreferenceStore::Get().DeleteAll();
  // Two lines bring 500 + 550 = 1050 points and the clock holds one second at most, too little to
  // pass level 1 even with the time tally.
  WriteLevel(1, StackedLines(2, 5, 1));
  Start(1);
  ClearRow(0, 5);
  ClearRow(0, 5);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  ASSERT_EQ(SaveManager::PassedLevelCount(), 0);
  UntilCompletedPanel();
  Frames(2);
  Tap("GameView/LevelCompletedPanel/NextButton");
  EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
  EXPECT_FALSE(Shown("GameView"));
  EXPECT_EQ(gm().currentLevel(), 2);

  // At the last level setNextLevel refuses and keeps the number at 200, unlike the locked case
  // above, where the number had moved on to 2.
  gm().currentLevel(200);
  EXPECT_FALSE(gm().setNextLevel());
  EXPECT_EQ(gm().currentLevel(), 200);
}

TEST_F(StateMachineTest, BackKeyFollowsTheScreenOnTop) {
  Level(1);
  BuildScene();
  // The loading canvas swallows Back: it is logged, and no quit question appears.
  SystemEventManager::EnableLoadingCanvas(true);
  {
    LogCapture log;
    Back();
    EXPECT_EQ(log.Count("[GameManager][AndroidOnBack] Blocking back function"), 1);
    EXPECT_EQ(Boxes(), 0);
  }
  SystemEventManager::EnableLoadingCanvas(false);
  Back();
  ASSERT_EQ(Boxes(), 1);
  EXPECT_EQ(BoxBody(), "Are you sure you want to exit the game?");
  {
    LogCapture log;
    TapBoxButton("YES");
    EXPECT_EQ(log.Count("[handleQuitButton] Click YES"), 1);
  }
  // YES sends the app to the background once and closes the box.
  EXPECT_EQ(movedToBackground, 1);
  EXPECT_EQ(Boxes(), 0);

  Start(1);
  Back();
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  EXPECT_TRUE(Shown("GameView/PauseMenu"));
  Back();
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/PauseMenu"));

  // The leave confirmation over the pause menu: Back closes the box only; the menu
  // stays up and so does the pause, until the next Back.
  ClearRow(0, 5);
  Tap("GameView/TopBar/PauseButton");
  Tap("GameView/PauseMenu/ExitButton");
  ASSERT_EQ(Boxes(), 1);
  Back();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  EXPECT_TRUE(Shown("GameView/PauseMenu"));
  const float left = gm().countdownSecondsLeft();
  // The menu being visible does not prove that the clock is stopped, so half a second passes and
  // the time left must be exactly the same.
  Seconds(0.5f);
  EXPECT_EQ(gm().countdownSecondsLeft(), left);
  Back();
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/PauseMenu"));

  // A box over the game itself (the use-hint confirmation) leaves nothing up: play goes on.
  gm().onClickHintButtonOnGameView();
  ASSERT_EQ(Boxes(), 1);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Back();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
}

TEST_F(StateMachineTest, BackOnTheLineLengthNewsAnswersItInsteadOfPlayingUnderIt) {
  PassLevels(5);
  SaveManager::UsedHintCount(1);
  Level(6, 4);
  BuildScene();
  Start(6);
  ASSERT_TRUE(Shown("GameView/LengthChangeDialog"));
  // Back acts here like the dialog's own button: it closes the news and starts the countdown, so
  // the level does not stay paused with nothing on screen to resume it.
  Back();
  EXPECT_FALSE(Shown("GameView/LengthChangeDialog"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  // Nothing was left beneath it: a second Back during the countdown does nothing.
  Back();
  EXPECT_FALSE(Shown("GameView/PauseMenu"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
}

TEST_F(StateMachineTest, BackDuringTallyWaitsThenLeavesTheCompletedPanel) {
  Level(1, 5, 60);
  BuildScene();
  Start(1);
  for (int i = 0; i < 3; ++i) ClearRow(0, 5);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  Frame();  // the win's sequence starts from the next frame's queue
  ASSERT_TRUE(Shown("GameView/Blocker"));
  // The blocker is up while the time is tallied, and Back must not leave in the middle of it; once
  // it is gone, the same key leaves the completed panel for the map.
  Back();
  EXPECT_TRUE(Shown("GameView"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::Win);
  UntilCompletedPanel();
  Frames(2);
  EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
  ASSERT_FALSE(Shown("GameView/Blocker"));
  Back();
  EXPECT_FALSE(Shown("GameView"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
}

TEST_F(StateMachineTest, TheWinStartsFromTheNextFrameNotInsideTheClear) {
  StartLevelOne(2);
  const int boardScore = gm().currentScore();
  audio.effects.clear();
  ClearRow(0, 5);
  // Won at once (the board and the clocks stop), but no tally, save or sound yet.
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  // The clears follow each other inside the combo window, so they score 500, 550 and 600, and this
  // third one adds 600.
  EXPECT_EQ(gm().currentScore(), boardScore + 600);
  // The entry is indexed by level number, and -1 means that no score has been saved for it yet.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[1], -1);
  EXPECT_FALSE(Shown("GameView/Blocker"));
  Frame();
  EXPECT_GT(gm().currentScore(), boardScore + 600);
  // The total including the time bonus is saved in the same frame that adds it, so the saved score
  // equals the one on the board.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[1], gm().currentScore());
  EXPECT_TRUE(Shown("GameView/Blocker"));
  EXPECT_NE(std::find(audio.effects.begin(), audio.effects.end(), "level_finish"), audio.effects.end());
}

TEST_F(StateMachineTest, ARestartInTheSameFrameTakesTheQueuedWinBack) {
  StartLevelOne(3);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  // No frame has run since the last clear, so the win is still waiting in the queue. The reload
  // must remove it, or the sixty frames below would tally, save and show the panel over the new
  // game.
  gm().ReloadCurrentLevel();
  Frames(60);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/LevelCompletedPanel"));
  EXPECT_FALSE(Shown("GameView/Blocker"));
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore()[1], -1);
}

TEST_F(StateMachineTest, LevelStartHidesTheMainViewBlockerAfterOneAndAHalfSeconds) {
  Level(1);
  BuildScene();
  Start(1);
  // activeSelf reads the blocker's own switch, whatever its parents are set to. The checks at 1.4
  // s and 1.6 s enclose the moment it is turned off.
  EXPECT_TRUE(Find("MainView/Blocker").activeSelf());
  Seconds(1.4f);
  EXPECT_TRUE(Find("MainView/Blocker").activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(Find("MainView/Blocker").activeSelf());
}

}  // namespace
}  // namespace quorvel::testing
