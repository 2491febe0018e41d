/*
 * Runs the check as a single restartable task that reads the saved music settings after its wait,
 * not when CheckMusic is called.
 */
#include "services/MusicCheck.h"

#include "platform/Engine.h"
#include "services/SoundBase.h"

namespace quorvel {

void MusicCheck::CheckMusic(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds) {
  RestartTask(owner_, running_, checkMusicCor(fadeIn, dontReplaceCurrentMusic, delayCheckInSeconds));
}

Task MusicCheck::checkMusicCor(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds) {
  if (delayCheckInSeconds > 0) {
    co_await WaitForSeconds{delayCheckInSeconds};
  } else {
    // Even without a delay a frame passes, so a setting changed later in this frame still counts.
    co_await NextFrame{};
  }
  if (!SoundBase::MusicEnabled()) {
    SoundBase::MusicVolume(0);
    running_ = {};
    co_return;
  }
  SoundBase::MusicVolume(fadeIn ? 0.0f : SoundBase::SavedMusicValue());
  SoundBase::PlayMusic("bg", dontReplaceCurrentMusic);
  if (fadeIn) {
    const float target = SoundBase::SavedMusicValue();
    float counter = 0;
    co_await NextFrame{};
    while (true) {
      counter += Engine::CurrentDeltaTime();
      if (counter >= kFadeSeconds) break;
      // Linear rise: with a target of 0.8, 0.75 of the 1.5 seconds gives 0.4.
      SoundBase::MusicVolume(target * counter / kFadeSeconds);
      co_await NextFrame{};
    }
    // Read again, so a volume saved during the fade wins over the old target.
    SoundBase::MusicVolume(SoundBase::SavedMusicValue());
  }
  running_ = {};
}

}  // namespace quorvel
