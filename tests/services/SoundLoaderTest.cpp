/*
 * Checks that clips made on a worker thread reach SoundBase only when the engine runs a frame.
 * Each test builds a SoundBase from placeholder clips, starts a loader on the fixture's engine,
 * lets the worker end (by polling, or by destroying the loader) and then runs one frame by hand.
 * Comparing the clips before and after that frame shows where the handover happens.
 */
#include "services/SoundLoader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../state/FreshDataFolder.h"
#include "platform/AdpcmCodec.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "services/SoundBase.h"
#include "services/SoundLibrary.h"

namespace quorvel {
namespace {

class SoundLoaderTest : public FreshDataFolder {
 protected:
  // The two-minute limit ends the polling even if the loader never finishes. A failed ASSERT
  // returns from this helper only, so the calling test carries on after the failure is recorded.
  static void WaitFor(const SoundLoader& loader) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!loader.finished() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(loader.finished());
  }
  Engine engine;
  SilentAudioDevice device;
};

TEST_F(SoundLoaderTest, TheWorkersClipsReachSoundBaseInAFrameAndMatchTheSynthesis) {
  SoundBase sound(device, SoundLibrary::Placeholders());
  SoundBase::PlayMusic("bg", true);
  SoundLoader loader(engine);
  ASSERT_TRUE(loader.Start());
  WaitFor(loader);
  // Finished, but nothing was handed over outside a frame of the main thread.
  EXPECT_TRUE(sound.normal_click->samples.empty());
  EXPECT_FALSE(sound.musicAudio->clip()->compressed());
  // A wake time equal to the current time means a frame is due at once, so the waiting clips are
  // not held back by an idle main loop.
  EXPECT_EQ(engine.NextWakeTime(), engine.time());
  engine.RunFrame(1.0f / 60);

  // Made on another thread, sample for sample what the synthesis makes here.
  const SoundLibrary& here = SoundLibrary::Shared();
  EXPECT_EQ(sound.normal_click->samples, here.normal_click->samples);
  EXPECT_EQ(sound.cell_correct->samples, here.cell_correct->samples);
  ASSERT_EQ(sound.star.size(), here.star.size());
  EXPECT_EQ(sound.star[1]->samples, here.star[1]->samples);
  ASSERT_NE(sound.musicAudio->clip(), nullptr);
  // The music arrives compressed: exactly the synthesis, compressed.
  const AudioClip expected = AdpcmCodec::Compress(*here.musicClips[0], true);
  EXPECT_TRUE(sound.musicAudio->clip()->compressed());
  EXPECT_EQ(sound.musicAudio->clip()->adpcm, expected.adpcm);
  EXPECT_EQ(sound.musicAudio->clip()->frameCount(), here.musicClips[0]->frameCount());
  // Playback began with the placeholder clip and has to survive the swap to the loaded one.
  EXPECT_TRUE(sound.musicAudio->isPlaying());
}

TEST_F(SoundLoaderTest, DestroyingTheLoaderWaitsForItsWorkerWhoseClipsStillArrive) {
  SoundBase sound(device, SoundLibrary::Placeholders());
  {
    SoundLoader loader(engine);
    ASSERT_TRUE(loader.Start());
    EXPECT_TRUE(loader.Start());  // once only
  }  // waits for its worker
  // The end of the worker alone delivers nothing: the clips wait for a frame of the engine, which
  // outlives the loader.
  EXPECT_TRUE(sound.cell_select->samples.empty());
  engine.RunFrame(1.0f / 60);
  EXPECT_FALSE(sound.cell_select->samples.empty());
}

}  // namespace
}  // namespace quorvel
