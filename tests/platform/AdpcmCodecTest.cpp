/*
 * Packs generated clips with the ADPCM codec, decodes them again and compares the result with the
 * source. A stereo loop checks size, closeness, the stop at the end, a repeat after Restart and
 * the seam; a silent mono clip of odd length checks the exact frame count.
 */
#include "platform/AdpcmCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/Audio.h"

namespace quorvel {
namespace {

// A stereo loop of soft tones that ends where it starts, as the music does.
AudioClip Loop(std::size_t frames) {
  AudioClip c;
  c.name = "loop";
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(frames);
    // The tones run whole cycles over the clip, 37 and 113 here, so the end meets the start. The
    // peak is at most 0.7 * 20000 = 14000, which fits 16 bits.
    const double l = 0.5 * std::sin(2 * std::numbers::pi * 37 * t) + 0.2 * std::sin(2 * std::numbers::pi * 113 * t);
    const double r = 0.4 * std::sin(2 * std::numbers::pi * 53 * t + 1) + 0.1 * std::sin(2 * std::numbers::pi * 331 * t);
    c.samples.push_back(static_cast<std::int16_t>(std::lround(l * 20000)));
    c.samples.push_back(static_cast<std::int16_t>(std::lround(r * 20000)));
  }
  return c;
}

std::vector<std::int16_t> DecodeAll(AdpcmCodec::Decoder& d, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  std::size_t at = 0;
  // In odd pieces, as the audio device asks.
  while (at < out.size()) {
    // 97 stereo frames at a time, so the pieces do not line up with round block sizes.
    const std::size_t want = std::min<std::size_t>(out.size() - at, 2 * 97);
    const std::size_t frames = d.Decode({out.data() + at, want});
    if (frames == 0) break;
    // Decode counts frames and the buffer counts samples, hence the factor 2; this helper is for
    // stereo clips.
    at += frames * 2;
  }
  out.resize(at);
  return out;
}

double SignalToNoiseDb(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
  double signal = 0, noise = 0;
  // b must be at least as long as a, so compare the sizes first.
  for (std::size_t i = 0; i < a.size(); ++i) {
    signal += double(a[i]) * a[i];
    noise += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
  }
  return 10 * std::log10(signal / std::max(noise, 1.0));
}

TEST(AdpcmCodecTest, AQuarterOfTheSizeCloseToTheOriginalAndTheSameOnEveryPass) {
  const AudioClip pcm = Loop(44100);
  const AudioClip packed = AdpcmCodec::Compress(pcm, true);
  ASSERT_TRUE(packed.compressed());
  EXPECT_TRUE(packed.valid());
  EXPECT_TRUE(packed.samples.empty());
  EXPECT_EQ(packed.frameCount(), pcm.frameCount());
  // 88200 samples pack into 44100 elements, two samples in each.
  EXPECT_EQ(packed.adpcm.size(), pcm.samples.size() / 2);

  AdpcmCodec::Decoder d(packed);
  const std::vector<std::int16_t> first = DecodeAll(d, pcm.samples.size() + 100);
  ASSERT_EQ(first.size(), pcm.samples.size());  // and no further
  EXPECT_GT(SignalToNoiseDb(pcm.samples, first), 30.0);
  d.Restart();
  EXPECT_EQ(DecodeAll(d, pcm.samples.size()), first);

  // The seam: from the last frame to the first no bigger a step than the signal takes.
  int largest = 0;
  // The channels are interleaved, so the previous sample of the same channel is two back.
  for (std::size_t i = 2; i < first.size(); ++i) largest = std::max(largest, std::abs(first[i] - first[i - 2]));
  for (int ch = 0; ch < 2; ++ch)
    EXPECT_LE(std::abs(first[static_cast<std::size_t>(ch)] - first[first.size() - 2 + static_cast<std::size_t>(ch)]),
              largest);
}

TEST(AdpcmCodecTest, OddLengthsAndSilenceDecodeExactly) {
  AudioClip mono;
  mono.channels = 1;
  mono.samples.assign(1001, 0);
  const AudioClip packed = AdpcmCodec::Compress(mono, false);
  EXPECT_TRUE(packed.valid());
  AdpcmCodec::Decoder d(packed);
  // Filled with 7, so samples that were not written cannot pass for silence.
  std::vector<std::int16_t> out(2000, 7);
  EXPECT_EQ(d.Decode(out), 1001u);
  EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 1001), mono.samples);
  EXPECT_EQ(d.Decode(out), 0u);
}

}  // namespace
}  // namespace quorvel
