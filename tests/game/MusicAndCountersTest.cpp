/*
 * Runs the parts of the game that act after a delay, the music check and the diamond counter, by
 * stepping time and reading volume or text at chosen moments. In both, a later request takes the
 * place of one still waiting. The last test covers the quit box's NO answer.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/Log.h"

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
  // Half of the 1.5 s fade gives half of the saved 0.5. The tolerance covers the frame already
  // run.
  EXPECT_NEAR(Music().volume(), 0.25f, 0.03f);
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Music().volume(), 0.5f);
}

TEST_F(MusicAndCountersTest, MusicSwitchedOffStaysSilent) {
  SoundBase::MusicEnabled(false);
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
  GameManager::CheckMusic(false, false, 0.5f);
  Seconds(0.6f);
  EXPECT_EQ(Music().clipName(), "bg");
  EXPECT_FLOAT_EQ(Music().volume(), SoundBase::SavedMusicValue());
  // The replaced check never runs: a stop after it is not undone.
  SoundBase::StopMusic();
  // The first check was due 3 s after it was asked for. By now 4.6 s have passed, so it would have
  // restarted the music.
  Seconds(3);
  EXPECT_EQ(Music().clipName(), "");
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

  SaveManager::Diamond(2);
  gm().delayUpdateDiamondRelatedUI(1.0f);
  Seconds(0.6f);
  SaveManager::Diamond(4);
  gm().delayUpdateDiamondRelatedUI(1.0f);
  Seconds(0.6f);
  // The first request was due at 1.0 s and it is now 1.2 s, so the second one has replaced it and
  // falls due at 1.6 s.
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
  int moved = 0;
  gm().moveAppToBackground = [&moved] { ++moved; };
  Back();
  ASSERT_EQ(Boxes(), 1);
  {
    LogCapture log;
    TapBoxButton("NO");
    EXPECT_EQ(log.Count("[handleQuitButton] Click NO"), 1);
  }
  // The hook holds a reference to the local counter, so it is removed before that goes out of
  // scope.
  gm().moveAppToBackground = nullptr;
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(Boxes(), 0);
}

}  // namespace
}  // namespace quorvel::testing
