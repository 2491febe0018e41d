/*
 * Checks what happens over time on the game scene: when the music starts, how it fades in, and
 * when the diamond counter catches up with the save. The tests step the game by frames or seconds
 * and look at the music player or the counter's text on both sides of the moment a change is due.
 * Delayed checks and updates replace the one still waiting, so several tests issue a second
 * request before the first has come due. The last test covers the NO button of the quit dialog.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/base/Log.h"

#include <functional>

namespace quorvel::testing {
namespace {

class MusicAndCountersTest : public GameFixture {
 protected:
  static AudioPlayer& Music() { return *SoundBase::instance()->musicAudio; }
};

TEST_F(MusicAndCountersTest, StartUpMusicFadesInOverOneAndAHalfSeconds) {
  SoundBase::SavedMusicValue(0.5f);
  BuildScene();  // the first frame starts the check; it acts on the next one
  Frame();
  EXPECT_EQ(Music().clipName(), "bg");
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_LT(Music().volume(), 0.05f);
  Seconds(0.75f);
  // Half of the 1.5 seconds has passed, so the volume is about half of the saved 0.5. The
  // tolerance allows for the frames around the start.
  EXPECT_NEAR(Music().volume(), 0.25f, 0.03f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
}

TEST_F(MusicAndCountersTest, MusicSwitchedOffStaysSilent) {
  SoundBase::MusicEnabled(false);
  // Starts from a volume that can be heard, so the 0 below must have been set by the music check
  // and is not just a value left alone.
  Music().volume(0.7f);
  BuildScene();
  Seconds(2);
  EXPECT_EQ(Music().clipName(), "");
  EXPECT_EQ(Music().volume(), 0.0f);
}

TEST_F(MusicAndCountersTest, ALaterMusicCheckReplacesThePendingOne) {
  BuildScene();
  Seconds(2);
  SoundBase::StopMusic();
  GameManager::CheckMusic(false, false, 3);
  Seconds(1);
  // Comes one second into the three-second wait and is due after another half, so the music is
  // back at about 1.5 s. It is at the saved volume straight away, so this check does not fade.
  GameManager::CheckMusic(false, false, 0.5f);
  Seconds(0.6f);
  EXPECT_EQ(Music().clipName(), "bg");
  EXPECT_FLOAT_EQ(Music().volume(), SoundBase::SavedMusicValue());
  // The replaced check never runs: a stop after it is not undone.
  SoundBase::StopMusic();
  // By now more than four seconds have passed since the first request, well beyond its three, so
  // it would have brought the music back if it were still waiting.
  Seconds(3);
  EXPECT_EQ(Music().clipName(), "");
}

// After a loss the music comes back after 3 seconds, after a win after 5, each time
// rising from silence to the saved volume as target x t / 1.5 over 1.5 seconds.
TEST_F(MusicAndCountersTest, MusicReturnsWithAFadeAfterALossAndAfterAWin) {
  SaveManager::UsedHintCount(1);
  // Two passes open level 3, which both cases play.
  PassLevels(2);
  WriteLevel(3, StackedLines(3, 5, 60));
  SoundBase::SavedMusicValue(0.8f);
  BuildScene();
  const struct {
    const char* name;
    float delay;
    std::function<void()> end;
  } cases[] = {
      {"a loss", 3.0f,
       [this] {
         // Leaves so little time that the next frame ends the level.
         gm().countdownSecondsLeft(0.01f);
         Frame();
         ASSERT_EQ(GameManager::gameStatus(), GameState::Lose);
         gm().onClickGiveUpOnAddingSecondsPanel();
       }},
      {"a win", 5.0f,
       [this] {
         // The level has three lines of five, so the third clear wins it.
         for (int i = 0; i < 3; ++i) ClearRow(0, 5);
         ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
         Frame();  // the win's sequence runs from the next frame's queue
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(3);
    gm().secondsForPreparing(0.001f);
    Seconds(2);
    ASSERT_TRUE(Music().isPlaying());
    c.end();
    ASSERT_FALSE(Music().isPlaying()) << "the end's sound plays alone";
    // Stops just short of the delay to show that the music is not early. The loop below then
    // allows up to 30 frames for the exact start, so rounding to whole frames does not matter.
    Seconds(c.delay - 0.1f);
    EXPECT_FALSE(Music().isPlaying());
    for (int i = 0; i < 30 && !Music().isPlaying(); ++i) Frame();
    ASSERT_TRUE(Music().isPlaying());
    EXPECT_EQ(Music().clipName(), "bg");
    EXPECT_EQ(Music().volume(), 0.0f);
    // Follows the fade frame by frame: after 0.75 s the volume must be 0.8 x 0.75 / 1.5 = 0.4. The
    // small margin ends the loop before the last step, where rounding could already give the full
    // volume.
    for (int n = 1; static_cast<float>(n) * kDt < 1.5f - 1e-4f; ++n) {
      Frame();
      ASSERT_NEAR(Music().volume(), 0.8f * static_cast<float>(n) * kDt / 1.5f, 1e-4f) << "frame " << n;
    }
    Frames(2);
    EXPECT_FLOAT_EQ(Music().volume(), 0.8f);
    // Leaves the level so that the next case can start it again from the map.
    gm().CloseGameView(false);
    Frames(2);
  }
}

TEST_F(MusicAndCountersTest, DiamondCounterFollowsAddDiamondAndCatchesUpOnceAfterDelays) {
  BuildScene();
  const std::string counter = "MainView/TopBar/DiamondCounter/Text";
  EXPECT_EQ(TextOf(counter), "0");
  GameManager::AddDiamond(7);
  EXPECT_EQ(SaveManager::Diamond(), 7);
  EXPECT_EQ(TextOf(counter), "7");
  GameManager::AddDiamond(-7);
  EXPECT_EQ(TextOf(counter), "0");

  // Writes to the save alone, unlike AddDiamond, so the counter keeps its old text until the
  // delayed update runs.
  SaveManager::Diamond(2);
  gm().delayUpdateDiamondRelatedUI(1.0f);
  Seconds(0.6f);
  SaveManager::Diamond(4);
  gm().delayUpdateDiamondRelatedUI(1.0f);
  Seconds(0.6f);
  // 1.2 s after the first request the text is unchanged: the second request, made at 0.6 s,
  // replaced it and is due at 1.6 s. At 1.7 s the counter goes straight to 4 and has never shown
  // 2.
  EXPECT_EQ(TextOf(counter), "0");
  Seconds(0.5f);
  EXPECT_EQ(TextOf(counter), "4");
  // Without a delay it waits one frame.
  SaveManager::Diamond(9);
  gm().delayUpdateDiamondRelatedUI(0);
  EXPECT_EQ(TextOf(counter), "4");
  Frame();
  EXPECT_EQ(TextOf(counter), "9");
}

TEST_F(MusicAndCountersTest, QuitDialogNoKeepsTheAppAndClosesTheBox) {
  BuildScene();
  // On the main view with nothing open, the back key asks whether to quit.
  Back();
  ASSERT_EQ(Boxes(), 1);
  {
    LogCapture log;
    TapBoxButton("NO");
    EXPECT_EQ(log.Count("[handleQuitButton] Click NO"), 1);
  }
  // NO must close the box without sending the app to the background.
  EXPECT_EQ(movedToBackground, 0);
  EXPECT_EQ(Boxes(), 0);
}

}  // namespace
}  // namespace quorvel::testing
