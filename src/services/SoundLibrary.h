#pragma once
// Every clip the game plays, composed here and synthesised by our own ToneMix
// (44.1 kHz, stereo, 16 bit): soft additive tones with envelopes, a little
// harmony and a touch of room. The music "bg" is one exact loop: each note's tail
// is folded back into the loop's head, so the waveform runs on without a jump at
// the seam.
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "services/ToneMix.h"

namespace quorvel {

class SoundLibrary {
 public:
  static constexpr int kSampleRate = ToneMix::kSampleRate;
  static constexpr int kChannels = ToneMix::kChannels;
  // The music loop: 12 bars of 4 beats at 75 beats a minute (38.4 s).
  static constexpr int kMusicBeatsPerMinute = 75;
  static constexpr int kMusicBars = 12;
  static constexpr int kSamplesPerBeat = kSampleRate * 60 / kMusicBeatsPerMinute;
  static constexpr int kMusicLoopFrames = kSamplesPerBeat * 4 * kMusicBars;

  // Builds every clip.
  static SoundLibrary Synthesize();
  // Builds the effects only (a few milliseconds; the music takes far longer).
  static SoundLibrary SynthesizeEffects();
  // Every clip by its name, without samples: what plays before (or instead of)
  // the synthesised ones.
  static SoundLibrary Placeholders();
  // The library of this process, built on first use (safe from any thread).
  static const SoundLibrary& Shared();

  // One clip each, built on every call.
  static AudioClipPtr NormalClick();
  static AudioClipPtr Star(int index);  // 0 .. kStarCount - 1, rising in pitch
  static AudioClipPtr LevelFinish();
  static AudioClipPtr LevelFailed();
  static AudioClipPtr CellSelect();
  static AudioClipPtr CellCorrect();
  static AudioClipPtr CellWrong();
  static AudioClipPtr Shopping();
  static AudioClipPtr BackgroundMusic();  // "bg"
  static constexpr int kStarCount = 3;

  AudioClipPtr normal_click;
  AudioClipPtr level_finish;
  AudioClipPtr level_failed;
  AudioClipPtr cell_select;
  AudioClipPtr cell_correct;
  AudioClipPtr cell_wrong;
  AudioClipPtr shopping;
  std::vector<AudioClipPtr> star;
  std::vector<AudioClipPtr> musicClips;
};

}  // namespace quorvel
