/*
 * Keeps the current device in one process-wide pointer and falls back to a silent device while it
 * is null, so callers get a usable reference before SetCurrent.
 */
#include "platform/Audio.h"

#include <cmath>

namespace quorvel {
namespace {

AudioDevice* currentDevice = nullptr;

SilentAudioDevice& Silence() {
  static SilentAudioDevice silence;
  return silence;
}

}  // namespace

bool AudioClip::valid() const {
  // Two compressed samples share a byte, so 5 samples need 3 bytes: 3 * 2 >= 5.
  return sampleRate > 0 && (channels == 1 || channels == 2) && sampleCount() % static_cast<std::size_t>(channels) == 0 &&
         (!compressed() || (adpcm.size() * 2 >= adpcmSamples && adpcmStart.size() == static_cast<std::size_t>(channels)));
}

void AudioPlayer::volume(float value) {
  // NaN and negative infinity become 0, positive infinity becomes 1.
  if (!std::isfinite(value)) value = std::isnan(value) || value < 0 ? 0.0f : 1.0f;
  volume_ = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
  ApplyVolume();
}

void AudioPlayer::clip(AudioClipPtr value) {
  if (value == clip_) return;
  Stop();
  clip_ = std::move(value);
}

AudioDevice& AudioDevice::Current() { return currentDevice ? *currentDevice : Silence(); }

void AudioDevice::SetCurrent(AudioDevice* device) { currentDevice = device; }

}  // namespace quorvel
