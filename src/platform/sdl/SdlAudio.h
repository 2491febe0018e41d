#pragma once
// Sound through SDL2_mixer. Each player gets its own block of mixer channels:
// the first plays its clip (a looping clip loops inside the mixer, so the seam is
// sample-exact), the others carry its one-shots, so a volume change reaches
// everything the player is sounding. Clips become mixer chunks once and are kept.
// When no device can be opened the device logs one line and stays silent.
#include <memory>

#include "platform/Audio.h"

namespace quorvel {

class SdlMixerSession;

class SdlAudio : public AudioDevice {
 public:
  // Opens the default output at 44.1 kHz, stereo, 16 bit. Devices made while one
  // is open share its mixer.
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Players keep the mixer open until the last of them is gone.
  std::unique_ptr<AudioPlayer> CreatePlayer() override;
  bool silent() const override { return mixer_ == nullptr; }

  static constexpr int kChannelsPerPlayer = 8;

 private:
  std::shared_ptr<SdlMixerSession> mixer_;
};

}  // namespace quorvel
