#pragma once
// The synthesiser under the game's sounds: notes of a few sine partials, each with
// its own decay, shaped by an envelope, panned into a stereo mix whose send bus
// feeds a handful of delayed reflections. A looping mix folds everything that runs
// past its end back to its start, so the loop's end flows into its head exactly as
// the next pass would.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace quorvel {

// One sine component of a timbre: frequency ratio to the note, level, and its own
// decay time constant in seconds (0 = it lasts as long as the envelope).
struct Partial {
  double ratio;
  float level;
  double tau;
};
using Timbre = std::vector<Partial>;

struct Adsr {
  double attack;
  double decay;
  float sustain;
  double release;
};

struct Note {
  std::int64_t start = 0;  // frame
  std::int64_t gate = 0;   // frames held before the release
  double freq = 440;
  float amp = 1;
  float pan = 0;   // -1 left .. 1 right
  float send = 0;  // share sent to the room and echo
  const Timbre* timbre = nullptr;
  Adsr env{0.005, 0, 1, 0.1};
  double glideRatio = 1;  // the pitch slides to freq x glideRatio ...
  double glideTime = 0;   // ... over this many seconds
};

// A delayed copy of the send bus into one side.
struct Tap {
  double seconds;
  float left;
  float right;
};

class ToneMix {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

  static std::int64_t Frames(double seconds) { return std::llround(seconds * kSampleRate); }
  static double Hertz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

  // A one-shot mix grows to hold what is rendered into it; a looping one keeps its length.
  ToneMix(std::int64_t frames, bool loops) : loops_(loops) { Resize(frames); }

  void Render(const Note& note);
  void ApplyRoom(const std::vector<Tap>& taps);
  // Loops: take out the mean (a constant shift keeps the seam continuous).
  void RemoveDc();
  // 16-bit stereo, scaled so the loudest sample reaches peak.
  AudioClipPtr ToClip(const std::string& name, float peak) const;
  std::int64_t frames() const { return static_cast<std::int64_t>(left_.size()); }

 private:
  void Resize(std::int64_t frames);
  std::size_t Index(std::int64_t frame) const {
    const std::int64_t n = frames();
    return static_cast<std::size_t>(loops_ ? ((frame % n) + n) % n : frame);
  }

  bool loops_;
  std::vector<float> left_, right_, send_;
};

}  // namespace quorvel
