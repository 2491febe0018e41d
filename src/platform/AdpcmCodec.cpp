/*
 * Stores each 16-bit sample as a 4-bit correction to a running prediction. Encoder and decoder
 * both move their state through Step, so they stay in lockstep as long as decoding begins from the
 * state Encode hands out, which Compress keeps with the clip and Restart loads. Channels are
 * interleaved, each with its own state: sample i belongs to channel i % channels.
 */
#include "platform/AdpcmCodec.h"

#include <algorithm>

#include "platform/Audio.h"

namespace quorvel {
namespace {

constexpr int kSteps[89] = {7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
                            25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
                            88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
                            307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
                            1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
                            3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
                            12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int kIndexShift[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};

// One nibble applied to a channel's state; the decoded sample.
int Step(AdpcmState& s, int nibble) {
  const int step = kSteps[s.index];
  // The eighth of a step is added whatever the bits, so the result falls mid-interval. At index 8
  // the step is 16, and nibble 5 gives 2 + 16 + 4 = 22.
  int diff = step >> 3;
  if (nibble & 4) diff += step;
  if (nibble & 2) diff += step >> 1;
  if (nibble & 1) diff += step >> 2;
  s.predictor = std::clamp(s.predictor + ((nibble & 8) ? -diff : diff), -32768, 32767);
  // Small corrections (low bits 0 to 3) shrink the next step and large ones grow it; the clamp
  // keeps the index inside the 89 entries.
  s.index = std::clamp(s.index + kIndexShift[nibble], 0, 88);
  return s.predictor;
}

// The nibble that brings the state closest to sample (and applies it).
int EncodeSample(AdpcmState& s, int sample) {
  const int step = kSteps[s.index];
  int diff = sample - s.predictor;
  int nibble = 0;
  if (diff < 0) {
    nibble = 8;
    diff = -diff;
  }
  if (diff >= step) {
    nibble |= 4;
    diff -= step;
  }
  if (diff >= step >> 1) {
    nibble |= 2;
    diff -= step >> 1;
  }
  if (diff >= step >> 2) nibble |= 1;
  // The state follows the decoded value and not the true sample, so rounding errors are corrected
  // by later nibbles instead of piling up.
  Step(s, nibble);
  return nibble;
}

int Nibble(const std::vector<std::uint8_t>& data, std::size_t i) {
  const std::uint8_t b = data[i / 2];
  return (i % 2 == 0) ? (b & 0x0F) : (b >> 4);
}

}  // namespace

std::vector<std::uint8_t> AdpcmCodec::Encode(std::span<const std::int16_t> samples, int channels, bool loops,
                                             std::vector<AdpcmState>& start) {
  const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
  std::vector<AdpcmState> state(ch);
  // Starting at each channel's first sample spares the decoder a climb from zero.
  for (std::size_t c = 0; c < ch && c < samples.size(); ++c) state[c].predictor = samples[c];
  if (loops) {
    // The loop's last frames, to settle: the loop then starts in the state its end
    // leaves the encoder in (a few thousand samples are plenty to forget the start).
    const std::size_t settle = std::min(samples.size(), ch * 8192);
    // These nibbles are thrown away; only the state they leave matters.
    for (std::size_t i = samples.size() - settle; i < samples.size(); ++i) EncodeSample(state[i % ch], samples[i]);
  }
  // Must be copied before the loop below, which moves the state on.
  start = state;
  std::vector<std::uint8_t> out((samples.size() + 1) / 2, 0);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int nibble = EncodeSample(state[i % ch], samples[i]);
    // Even samples take the low half of a byte, odd ones the high half, as Nibble reads them;
    // three samples fill two bytes and leave the last high half zero.
    out[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? nibble : nibble << 4);
  }
  return out;
}

AudioClip AdpcmCodec::Compress(const AudioClip& clip, bool loops) {
  AudioClip out;
  out.name = clip.name;
  out.sampleRate = clip.sampleRate;
  out.channels = clip.channels;
  // Counts samples over all channels; the byte count alone could not tell an odd total from the
  // next even one.
  out.adpcmSamples = clip.samples.size();
  out.adpcm = Encode(clip.samples, clip.channels, loops, out.adpcmStart);
  return out;
}

void AdpcmCodec::Decoder::Restart() {
  state_ = clip_->adpcmStart;
  // At least one state always exists, so Decode never divides by zero.
  state_.resize(static_cast<std::size_t>(std::max(clip_->channels, 1)));
  position_ = 0;
}

std::size_t AdpcmCodec::Decoder::Decode(std::span<std::int16_t> out) {
  const std::size_t ch = state_.size();
  // The min keeps the unsigned subtraction from wrapping.
  const std::size_t left = clip_->adpcmSamples - std::min(position_, clip_->adpcmSamples);
  // Only whole frames fit: room for 5 stereo samples takes 4.
  const std::size_t n = std::min(out.size() / ch * ch, left);
  for (std::size_t i = 0; i < n; ++i, ++position_)
    out[i] = static_cast<std::int16_t>(Step(state_[position_ % ch], Nibble(clip_->adpcm, position_)));
  return n / ch;
}

}  // namespace quorvel
