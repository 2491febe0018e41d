/*
 * Builds sound by adding sine partials in blocks of 256 frames, multiplying them by an envelope
 * and mixing the result into left, right and send buffers of equal length. Render must have run
 * for every note before ApplyRoom, which reads the send buffer as it then stands and adds delayed
 * copies to the two sides. RemoveDc and ToClip work on those finished sides. A one-shot mix grows
 * to fit notes and reflections, while a looping one keeps its length and wraps positions past the
 * end.
 */
#include "services/ToneMix.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>

namespace quorvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = ToneMix::kSampleRate;

// Explicit 4-wide float vectors: the inner loops below run once per frame of every
// note, and written this way they vectorise whatever the optimisation level.
using F4 = float __attribute__((vector_size(16)));
F4 Splat(float v) { return F4{v, v, v, v}; }
// Copying through memcpy lets p have any alignment, which the mix buffers need because a note may
// start at any frame.
F4 Load4(const float* p) {
  F4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(float* p, F4 v) { std::memcpy(p, &v, sizeof v); }

// Must be kLanes times a power of two, since Aim reaches R^kBlock by repeated squaring. It is also
// the pitch resolution of a glide: 256 frames are about 5.8 ms.
constexpr int kBlock = 256;  // frames rendered at a time
constexpr int kLanes = 16;  // frames advanced together inside a block

struct Phasor {
  double re, im;
};
// Complex product: the angles add and the magnitudes multiply, so one multiplication both turns
// and shrinks.
Phasor Mul(Phasor a, Phasor b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// One partial of a sounding note: a phasor turned (and, for its decay, shrunk) by R
// every frame; its imaginary part sounds, a sine starting from 0. Each block starts
// from the double-precision phasor; inside it sixteen float lanes, one frame apart,
// step by R^16, so rounding never builds up across blocks.
class PartialVoice {
 public:
  // The per-frame shrink brings the magnitude to 1/e, about 0.37, after tau seconds.
  explicit PartialVoice(const Partial& partial)
      : ratio_(partial.ratio), level_(partial.level), shrink_(partial.tau > 0 ? std::exp(-1.0 / (partial.tau * kRate)) : 1.0) {}

  // Recomputes the rotation but leaves the phasor z_ alone, so a change of pitch between blocks
  // continues from the current phase without a jump. At 441 Hz and ratio 1, one turn takes 100
  // frames.
  void Aim(double noteFreq) {
    const double w = 2.0 * kPi * noteFreq * ratio_ / kRate;
    const Phasor r{shrink_ * std::cos(w), shrink_ * std::sin(w)};
    power_[0] = {1.0, 0.0};
    for (int k = 1; k <= kLanes; ++k) power_[k] = Mul(power_[k - 1], r);
    step_ = power_[kLanes];
    // Four squarings take R^16 to R^32, R^64, R^128 and R^256.
    for (int k = kLanes; k < kBlock; k *= 2) step_ = Mul(step_, step_);  // R^kBlock
  }

  // Adds the next kBlock frames into block.
  void AddBlock(float* block) {
    constexpr int kVectors = kLanes / 4;
    F4 x[kVectors], y[kVectors];
    for (int k = 0; k < kLanes; ++k) {
      // Lane k starts k frames ahead of the block's first frame.
      const Phasor lane = Mul(z_, power_[k]);
      x[k / 4][k % 4] = static_cast<float>(lane.re);
      y[k / 4][k % 4] = static_cast<float>(lane.im);
    }
    const F4 a = Splat(static_cast<float>(power_[kLanes].re)), b = Splat(static_cast<float>(power_[kLanes].im));
    const F4 level = Splat(level_);
    for (int j = 0; j < kBlock; j += kLanes) {
      for (int h = 0; h < kVectors; ++h) {
        float* at = block + j + 4 * h;
        Store4(at, Load4(at) + level * y[h]);
        // The new real part waits in nx because the next line still needs the old x.
        const F4 nx = a * x[h] - b * y[h];
        y[h] = b * x[h] + a * y[h];
        x[h] = nx;
      }
    }
    z_ = Mul(z_, step_);
  }

 private:
  double ratio_;
  float level_;
  double shrink_;
  Phasor z_{1.0, 0.0};
  std::array<Phasor, kLanes + 1> power_{};
  Phasor step_{1.0, 0.0};
};

// Envelope level at frame i of a note held long enough.
float EnvelopeAt(const Adsr& env, std::int64_t i) {
  const double t = static_cast<double>(i) / kRate;
  // With a zero attack or decay the matching test cannot succeed, so neither division sees a zero.
  if (t < env.attack) return static_cast<float>(t / env.attack);
  if (t < env.attack + env.decay) return static_cast<float>(1.0 - (1.0 - env.sustain) * (t - env.attack) / env.decay);
  return env.sustain;
}

// The note's envelope times its level: linear attack and decay, then the release
// eases out to exactly 0 at its last frame.
class EnvelopeShape {
 public:
  // Attack and decay last at least one frame so that their reciprocals in Fill stay finite. The
  // held level is sampled at the gate, so a note let go halfway through its attack releases from
  // about 0.5 instead of jumping to full level.
  EnvelopeShape(const Note& note, std::int64_t releaseFrames)
      : attack_(static_cast<float>(std::max<std::int64_t>(ToneMix::Frames(note.env.attack), 1))),
        decay_(static_cast<float>(std::max<std::int64_t>(ToneMix::Frames(note.env.decay), 1))),
        gate_(static_cast<float>(note.gate)),
        sustain_(note.env.sustain),
        held_(EnvelopeAt(note.env, note.gate)),
        release_(static_cast<float>(releaseFrames)),
        amp_(note.amp) {}

  void Fill(std::int64_t begin, float* out) const {
    const F4 attack = Splat(attack_), decayEnd = Splat(attack_ + decay_), gate = Splat(gate_);
    const F4 one = Splat(1.0f), sustain = Splat(sustain_);
    const F4 perAttack = Splat(1.0f / attack_), perDecay = Splat((1.0f - sustain_) / decay_);
    const F4 perRelease = Splat(1.0f / release_);
    for (int i = 0; i < kBlock; i += 4) {
      const F4 t = F4{0, 1, 2, 3} + static_cast<float>(begin + i);
      const F4 rising = t * perAttack;
      const F4 falling = one - (t - attack) * perDecay;
      const F4 x = one - (t - gate) * perRelease;
      // All the curves are computed for each lane and the comparisons pick one per lane. Halfway
      // through the release x is 0.5, giving a quarter of the held level. Beyond the release x * x
      // would rise again, but Render does not read those lanes, because its count stops at the
      // note's length.
      F4 e = t < attack ? rising : (t < decayEnd ? falling : sustain);
      e = t < gate ? e : Splat(held_) * x * x;
      Store4(out + i, e * amp_);
    }
  }

 private:
  float attack_, decay_, gate_, sustain_, held_, release_, amp_;
};

// dst[i] += src[i] * gain
void AddScaled(float* dst, const float* src, std::size_t count, float gain) {
  std::size_t i = 0;
  const F4 g = Splat(gain);
  // Whole groups of four first, then the remainder singly: a count of 10 is done as 8 + 2.
  for (; i + 4 <= count; i += 4) Store4(dst + i, Load4(dst + i) + Load4(src + i) * g);
  for (; i < count; ++i) dst[i] += src[i] * gain;
}

}  // namespace

void ToneMix::Resize(std::int64_t frames) {
  // A negative length counts as zero. Existing frames are kept and new ones are silent; resizing
  // all three together lets the other methods use one position for every buffer.
  const auto n = static_cast<std::size_t>(std::max<std::int64_t>(frames, 0));
  left_.resize(n, 0.0f);
  right_.resize(n, 0.0f);
  send_.resize(n, 0.0f);
}

void ToneMix::Render(const Note& note) {
  const std::int64_t releaseFrames = std::max<std::int64_t>(Frames(note.env.release), 1);
  std::int64_t length = note.gate + releaseFrames;
  if (loops_) {
    // A looping mix takes at most one full pass of a note; anything longer is cut off.
    length = std::min(length, frames());
  } else if (note.start + length > frames()) {
    Resize(note.start + length);
  }
  // An empty looping mix also leaves here, before Index would divide by its zero length.
  if (length <= 0 || !note.timbre) return;

  std::vector<PartialVoice> partials;
  for (const Partial& p : *note.timbre) partials.emplace_back(p);
  const std::int64_t glideFrames = note.glideRatio != 1.0 ? std::max<std::int64_t>(Frames(note.glideTime), 1) : 0;
  const auto aim = [&](std::int64_t frame) {
    double f = note.freq;
    // The exponent grows linearly, so the pitch moves by equal intervals in equal times: with a
    // ratio of 2, 440 Hz is at about 622 Hz halfway. The min holds the target pitch afterwards.
    if (glideFrames > 0)
      f *= std::pow(note.glideRatio, static_cast<double>(std::min(frame, glideFrames)) / static_cast<double>(glideFrames));
    for (PartialVoice& p : partials) p.Aim(f);
  };
  // Needed without a glide too: until Aim has run, a voice's powers are zero and it would add
  // silence.
  aim(0);
  const EnvelopeShape envelope(note, releaseFrames);
  // Constant-power panning: the squares of the two gains add up to 1. Pan -1 gives 1 and 0, the
  // centre gives about 0.707 on each side.
  const F4 gainL = Splat(static_cast<float>(std::cos((note.pan + 1.0) * kPi / 4.0)));
  const F4 gainR = Splat(static_cast<float>(std::sin((note.pan + 1.0) * kPi / 4.0)));
  const F4 send = Splat(note.send);

  const std::size_t total = left_.size();
  // Index wraps a looping start in either direction: in a loop of 1000 frames, -10 becomes 990.
  std::size_t pos = Index(note.start);
  alignas(16) float tone[kBlock], env[kBlock];
  for (std::int64_t begin = 0; begin < length; begin += kBlock) {
    // The extra block makes sure one aim falls at or after the glide's end. With 300 glide frames
    // the aims are at 0, 256 and 512, and the last reaches the full ratio; stopping at 300 would
    // leave the pitch short.
    if (glideFrames > 0 && begin > 0 && begin <= glideFrames + kBlock) aim(begin);
    std::fill(std::begin(tone), std::end(tone), 0.0f);
    for (PartialVoice& p : partials) p.AddBlock(tone);
    envelope.Fill(begin, env);
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(kBlock, length - begin));
    std::size_t i = 0;
    // The fast path needs the whole block to fit before the end; otherwise i stays 0 and the loop
    // below handles every frame.
    if (pos + count <= total) {
      for (; i + 4 <= count; i += 4) {
        const F4 v = Load4(tone + i) * Load4(env + i);
        Store4(&left_[pos + i], Load4(&left_[pos + i]) + v * gainL);
        Store4(&right_[pos + i], Load4(&right_[pos + i]) + v * gainR);
        Store4(&send_[pos + i], Load4(&send_[pos + i]) + v * send);
      }
    }
    // The rest one by one; a looping note that runs past the end goes on at the head.
    for (; i < count; ++i) {
      const float v = tone[i] * env[i];
      // One subtraction is enough, because count is no larger than the mix. With 1000 frames and
      // pos = 900, i = 99 writes frame 999 and i = 100 writes frame 0.
      const std::size_t k = pos + i < total ? pos + i : pos + i - total;
      left_[k] += v * gainL[0];
      right_[k] += v * gainR[0];
      send_[k] += v * send[0];
    }
    pos += count;
    if (pos >= total) pos -= total;
  }
}

void ToneMix::ApplyRoom(const std::vector<Tap>& taps) {
  std::int64_t longest = 0;
  for (const Tap& tap : taps) longest = std::max(longest, Frames(tap.seconds));
  // The length is taken before growing, so each tap copies just the original frames and the added
  // tail has room for the longest delay.
  const std::size_t n = left_.size();
  if (!loops_) Resize(static_cast<std::int64_t>(n) + longest);
  for (const Tap& tap : taps) {
    std::size_t d = static_cast<std::size_t>(Frames(tap.seconds));
    // A delay longer than the loop lands where later passes would put it.
    if (loops_) d %= n;
    for (auto [side, gain] : {std::pair{&left_, tap.left}, std::pair{&right_, tap.right}}) {
      if (gain == 0.0f) continue;
      // Fetched after the resize above, which may move the storage. The taps read send_ and write
      // the sides, so reflections do not feed one another.
      float* out = side->data();
      // In a loop of 1000 with d = 300, this adds send frames 0 to 699 at 300 to 999; the second
      // call adds 700 to 999 at 0 to 299.
      AddScaled(out + d, send_.data(), loops_ ? n - d : n, gain);
      // Looping: what leaves the end comes back in at the head.
      if (loops_) AddScaled(out, send_.data() + (n - d), d, gain);
    }
  }
}

void ToneMix::RemoveDc() {
  for (std::vector<float>* side : {&left_, &right_}) {
    // Summed in double so that small samples are not lost against a large running total. Each side
    // loses its own mean, and an empty side divides by 1.
    double sum = 0;
    for (float v : *side) sum += v;
    const auto mean = static_cast<float>(sum / static_cast<double>(std::max<std::size_t>(side->size(), 1)));
    for (float& v : *side) v -= mean;
  }
}

AudioClipPtr ToneMix::ToClip(const std::string& name, float peak) const {
  float loudest = 0;
  for (std::size_t i = 0; i < left_.size(); ++i)
    loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
  // One scale serves both sides, which preserves the stereo balance. A silent mix gets 0 and stays
  // silent.
  const float scale = loudest > 0 ? peak / loudest : 0.0f;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = kSampleRate;
  clip->channels = kChannels;
  clip->samples.resize(left_.size() * 2);
  const auto toPcm = [scale](float v) {
    const float x = std::clamp(v * scale, -1.0f, 1.0f) * 32767.0f;
    // The cast truncates toward zero, so half a step is added away from zero to round. With
    // loudest 2 and peak 0.5 the scale is 0.25, and a sample of 1 becomes 8191.75, stored as 8192.
    return static_cast<std::int16_t>(x >= 0 ? x + 0.5f : x - 0.5f);
  };
  for (std::size_t i = 0; i < left_.size(); ++i) {
    clip->samples[2 * i] = toPcm(left_[i]);
    clip->samples[2 * i + 1] = toPcm(right_[i]);
  }
  return clip;
}

}  // namespace quorvel
