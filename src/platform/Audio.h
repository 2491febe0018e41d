#pragma once
// The audio the game calls: clips held in memory, players that play one clip
// (optionally looping) plus one-shot effects, and the device that makes players.
// Without a sound device everything runs on the silent device: players keep their
// settings and report them back, nothing is heard and nothing fails.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdpcmCodec.h"

namespace quorvel {

// Interleaved signed 16-bit PCM, or the same kept compressed (AdpcmCodec): then
// samples is empty and the device decodes adpcm as it plays.
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 2;
  std::vector<std::int16_t> samples;
  std::vector<std::uint8_t> adpcm;
  std::size_t adpcmSamples = 0;
  std::vector<AdpcmState> adpcmStart;

  bool compressed() const { return adpcmSamples > 0; }
  std::size_t sampleCount() const { return compressed() ? adpcmSamples : samples.size(); }
  std::size_t frameCount() const { return channels > 0 ? sampleCount() / static_cast<std::size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
  // True when the clip can be played: positive rate, 1 or 2 channels, whole frames.
  bool valid() const;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// One source: Play() starts its clip on its own voice (looping when loop is on),
// PlayOneShot() layers a clip over it; volume scales both, also while they sound.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  float volume() const { return volume_; }
  // Clamped to 0..1 (a non-number reads as 0).
  void volume(float value);
  const AudioClipPtr& clip() const { return clip_; }
  // Changing the clip stops what Play() started.
  void clip(AudioClipPtr value);
  bool loop() const { return loop_; }
  void loop(bool value) { loop_ = value; }
  // The clip's name, or empty when there is none.
  std::string clipName() const { return clip_ ? clip_->name : std::string(); }

  // Starts the clip from its beginning (a clip already sounding restarts); nothing without a clip.
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool isPlaying() const = 0;
  // The clip once at volume() x volumeScale, over whatever else this player plays.
  virtual void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) = 0;

 protected:
  // The device hears of a new volume here.
  virtual void ApplyVolume() {}

 private:
  float volume_ = 1.0f;
  AudioClipPtr clip_;
  bool loop_ = false;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
  // True when nothing can be heard (no device was opened).
  virtual bool silent() const = 0;

  // The device the game creates its players on; the silent one until SetCurrent.
  static AudioDevice& Current();
  // nullptr goes back to the silent device. The caller keeps ownership.
  static void SetCurrent(AudioDevice* device);
};

// Keeps every setting, plays nothing. Play() counts as playing until Stop().
class SilentAudioPlayer : public AudioPlayer {
 public:
  void Play() override { playing_ = clip() != nullptr; }
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  void PlayOneShot(const AudioClipPtr&, float) override {}

 private:
  bool playing_ = false;
};

class SilentAudioDevice : public AudioDevice {
 public:
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<SilentAudioPlayer>(); }
  bool silent() const override { return true; }
};

}  // namespace quorvel
