#pragma once
// The game's music check: after a delay, plays the background music when music is
// on (silences it when off), easing the volume in from zero when asked. A newer
// check replaces one still waiting.
#include "platform/Task.h"

namespace quorvel {

class MusicCheck {
 public:
  static constexpr float kFadeSeconds = 1.5f;

  // The check's task runs as owner's: it ends with the owner.
  explicit MusicCheck(TaskOwner& owner) : owner_(owner) {}

  void CheckMusic(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds);

 private:
  Task checkMusicCor(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds);

  TaskOwner& owner_;
  TaskHandle running_;
};

}  // namespace quorvel
