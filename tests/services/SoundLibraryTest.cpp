#include "services/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace quorvel {
namespace {

constexpr double kFullScale = 32768.0;

int Sample(const AudioClip& clip, std::size_t frame, int channel) {
  return clip.samples[frame * static_cast<std::size_t>(clip.channels) + static_cast<std::size_t>(channel)];
}

double Peak(const AudioClip& clip) {
  int peak = 0;
  for (std::int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / kFullScale;
}

double Rms(const AudioClip& clip) {
  double sum = 0;
  for (std::int16_t s : clip.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(clip.samples.size(), 1))) / kFullScale;
}

double Mean(const AudioClip& clip, int channel) {
  double sum = 0;
  for (std::size_t f = 0; f < clip.frameCount(); ++f) sum += Sample(clip, f, channel);
  return sum / static_cast<double>(std::max<std::size_t>(clip.frameCount(), 1)) / kFullScale;
}

// Pitch estimate of the mono mix between two times: sign changes per second / 2.
double ZeroCrossingFrequency(const AudioClip& clip, double fromSeconds, double toSeconds) {
  const auto from = static_cast<std::size_t>(fromSeconds * clip.sampleRate);
  const auto to = std::min(clip.frameCount(), static_cast<std::size_t>(toSeconds * clip.sampleRate));
  int crossings = 0;
  int previous = 0;
  for (std::size_t f = from; f < to; ++f) {
    const int mono = Sample(clip, f, 0) + Sample(clip, f, 1);
    if (mono == 0) continue;
    if (previous != 0 && (mono > 0) != (previous > 0)) ++crossings;
    previous = mono;
  }
  return crossings / 2.0 / (static_cast<double>(to - from) / clip.sampleRate);
}

// Played as a loop, does the waveform bend across the seam no more than it does
// elsewhere? The bend of a frame is its second difference; a click or a cut shows
// as a bend far above the music's usual ones. Checked: the two bends that straddle
// the seam against twice the 99.9th percentile of all others (plus rounding), and
// every bend of the loop against three times it.
::testing::AssertionResult SeamIsContinuous(const AudioClip& clip) {
  const auto n = static_cast<std::int64_t>(clip.frameCount());
  if (n < 1000) return ::testing::AssertionFailure() << "clip too short for a seam check";
  for (int c = 0; c < clip.channels; ++c) {
    const auto x = [&](std::int64_t i) { return Sample(clip, static_cast<std::size_t>(((i % n) + n) % n), c); };
    const auto bend = [&](std::int64_t i) { return std::abs(x(i + 1) - 2 * x(i) + x(i - 1)); };
    std::vector<int> inside;
    for (std::int64_t i = 1; i < n - 1; ++i) inside.push_back(bend(i));
    const int loudest = *std::max_element(inside.begin(), inside.end());
    auto rank = inside.begin() + static_cast<std::ptrdiff_t>(inside.size() * 999 / 1000);
    std::nth_element(inside.begin(), rank, inside.end());
    const int usual = *rank;
    const int seam = std::max(bend(n - 1), bend(n));
    if (seam > 2 * usual + 8 || loudest > 3 * usual + 8)
      return ::testing::AssertionFailure() << "channel " << c << ": bend at the seam " << seam << ", largest inside "
                                           << loudest << ", usual " << usual;
  }
  return ::testing::AssertionSuccess();
}

class SoundLibraryClips : public ::testing::Test {
 protected:
  static const SoundLibrary& Lib() { return SoundLibrary::Shared(); }
};

struct EffectCase {
  const char* name;
  AudioClipPtr SoundLibrary::*field;
};

TEST_F(SoundLibraryClips, EveryEffectIsAudibleCleanAndStartsAndEndsInSilence) {
  const EffectCase cases[] = {
      {"normal_click", &SoundLibrary::normal_click}, {"level_finish", &SoundLibrary::level_finish},
      {"level_failed", &SoundLibrary::level_failed}, {"cell_select", &SoundLibrary::cell_select},
      {"cell_correct", &SoundLibrary::cell_correct}, {"cell_wrong", &SoundLibrary::cell_wrong},
      {"shopping", &SoundLibrary::shopping},
  };
  std::vector<AudioClipPtr> clips;
  for (const EffectCase& c : cases) {
    const AudioClipPtr& clip = Lib().*(c.field);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->name, c.name);
    clips.push_back(clip);
  }
  ASSERT_GE(Lib().star.size(), 3u);
  for (const AudioClipPtr& s : Lib().star) {
    ASSERT_NE(s, nullptr);
    clips.push_back(s);
  }

  for (const AudioClipPtr& clip : clips) {
    SCOPED_TRACE(clip->name);
    EXPECT_TRUE(clip->valid());
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_LT(clip->length(), 3.0);
    EXPECT_GT(Peak(*clip), 0.3);   // clearly audible ...
    EXPECT_LT(Peak(*clip), 0.95);  // ... with headroom: nothing reaches full scale
    EXPECT_GT(Rms(*clip), 0.03);
    for (int c = 0; c < 2; ++c) EXPECT_LT(std::abs(Mean(*clip, c)), 0.002) << "DC offset on channel " << c;
    // Envelopes: no click where the clip starts or stops.
    const std::size_t last = clip->frameCount() - 1;
    for (int c = 0; c < 2; ++c) {
      EXPECT_LT(std::abs(Sample(*clip, 0, c)), 64);
      EXPECT_LT(std::abs(Sample(*clip, last, c)), 64);
    }
  }
}

TEST_F(SoundLibraryClips, StarsRiseInPitch) {
  std::vector<double> pitch;
  for (const AudioClipPtr& s : Lib().star) pitch.push_back(ZeroCrossingFrequency(*s, 0.02, 0.3));
  ASSERT_GE(pitch.size(), 3u);
  for (std::size_t i = 1; i < pitch.size(); ++i)
    EXPECT_GT(pitch[i], pitch[i - 1] * 1.1) << "star " << i << " at " << pitch[i] << " Hz after " << pitch[i - 1];
  // The first one sits where a chime should: around C6.
  EXPECT_NEAR(pitch[0], 1046.5, 80.0);
}

TEST_F(SoundLibraryClips, MusicIsOneCalmLoopOfAnExactLength) {
  ASSERT_EQ(Lib().musicClips.size(), 1u);
  const AudioClip& bg = *Lib().musicClips[0];
  EXPECT_EQ(bg.name, "bg");
  EXPECT_TRUE(bg.valid());
  EXPECT_GE(bg.length(), 30.0);
  EXPECT_EQ(bg.frameCount(), static_cast<std::size_t>(SoundLibrary::kMusicLoopFrames));
  EXPECT_EQ(SoundLibrary::kMusicLoopFrames % SoundLibrary::kSamplesPerBeat, 0);
  EXPECT_LT(Peak(bg), 0.95);
  EXPECT_GT(Rms(bg), 0.05);
  for (int c = 0; c < 2; ++c) EXPECT_LT(std::abs(Mean(bg, c)), 0.001);
  EXPECT_TRUE(SeamIsContinuous(bg));
}

TEST_F(SoundLibraryClips, SeamCheckCatchesALoopCutInTheWrongPlace) {
  // The same music cut a little short would jump where it wraps.
  AudioClip cut = *Lib().musicClips[0];
  cut.samples.resize(cut.samples.size() - 2 * 10007);
  EXPECT_FALSE(SeamIsContinuous(cut));
}

TEST_F(SoundLibraryClips, EachCallBuildsTheSameClip) {
  // Synthesis is deterministic, so the shared library and fresh clips agree.
  EXPECT_EQ(SoundLibrary::CellSelect()->samples, Lib().cell_select->samples);
  EXPECT_EQ(SoundLibrary::Star(2)->samples, Lib().star[2]->samples);
}

}  // namespace
}  // namespace quorvel
