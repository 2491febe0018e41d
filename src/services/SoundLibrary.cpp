/*
 * Composes the game's clips in code: tables of pitches and timbres become lists of Note, a ToneMix
 * renders them one by one, adds the room and turns the result into a named clip. Effects give
 * their times in seconds through Tone and share RenderEffect; the music counts in beats and frames
 * through LoopNote, so its parts meet on exact frames of a mix with a fixed loop length. The chord
 * table drives both pad and arpeggio, so a chord changed there changes both. Only Shared keeps its
 * result; the other builders make new clips on each call.
 */
#include "services/SoundLibrary.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "services/ToneMix.h"

namespace quorvel {
namespace {

// ---- Timbres ----

// Soft bell: mostly the fundamental, the upper partials fade first.
const Timbre kBell = {{1, 1.0f, 1.4}, {2, 0.28f, 0.55}, {3, 0.09f, 0.3}, {4, 0.04f, 0.15}};
// Stronger upper partials than kBell and much shorter fades: the fundamental has 0.5 where kBell
// has 1.4.
const Timbre kBrightBell = {{1, 1.0f, 0.5}, {2, 0.32f, 0.22}, {3, 0.14f, 0.12}, {4, 0.06f, 0.07}};
const Timbre kPluck = {{1, 1.0f, 0.5}, {2, 0.45f, 0.2}, {3, 0.22f, 0.1}, {4, 0.1f, 0.06}};
const Timbre kShortPluck = {{1, 1.0f, 0.09}, {2, 0.45f, 0.05}, {3, 0.2f, 0.03}, {4, 0.1f, 0.02}};
// Warm pad: a slightly detuned twin makes it breathe.
const Timbre kPad = {{1, 1.0f, 0}, {1.0029, 0.55f, 0}, {2, 0.2f, 0}, {3, 0.06f, 0}};
const Timbre kBass = {{1, 1.0f, 3.0}, {2, 0.45f, 1.0}, {3, 0.18f, 0.5}, {4, 0.06f, 0.3}};
const Timbre kHorn = {{1, 1.0f, 0}, {2, 0.45f, 0}, {3, 0.26f, 0}, {4, 0.13f, 0}, {5, 0.06f, 0}};
const Timbre kSoft = {{1, 1.0f, 0}, {2, 0.3f, 0}, {3, 0.1f, 0}};
const Timbre kClick = {{1, 1.0f, 0.018}, {2, 0.22f, 0.01}};
const Timbre kBonk = {{1, 1.0f, 0.12}, {2, 0.32f, 0.06}, {3, 0.12f, 0.04}};
const Timbre kCoin = {{1, 1.0f, 0.35}, {2, 0.45f, 0.2}, {3, 0.25f, 0.12}, {4, 0.12f, 0.08}};

// A small room for the effects: a few early reflections on both sides.
const std::vector<Tap> kEffectRoom = {
    {0.011, 0.22f, 0.0f}, {0.017, 0.0f, 0.22f}, {0.027, 0.14f, 0.05f},
    {0.034, 0.05f, 0.14f}, {0.051, 0.08f, 0.03f}, {0.063, 0.03f, 0.08f}};

// A note from its frames; Tone below takes seconds.
Note LoopNote(std::int64_t start, std::int64_t gate, double midi, float amp, const Timbre& timbre, Adsr env, float pan,
              float send) {
  Note n;
  n.start = start;
  n.gate = gate;
  n.freq = ToneMix::Hertz(midi);
  n.amp = amp;
  n.pan = pan;
  n.send = send;
  // Only the address is kept, so the timbre must outlive the note. The constants above do; a
  // temporary would not.
  n.timbre = &timbre;
  n.env = env;
  return n;
}

Note Tone(double startSeconds, double gateSeconds, double midi, float amp, const Timbre& timbre, Adsr env,
          float pan = 0, float send = 0.6f) {
  return LoopNote(ToneMix::Frames(startSeconds), ToneMix::Frames(gateSeconds), midi, amp, timbre, env, pan, send);
}

// Effects are one-shot, so the mix gets no loop length and no wrapping. The room comes after the
// last note because it works on the whole mix, and before ToClip, which takes the finished sound.
AudioClipPtr RenderEffect(const std::string& name, const std::vector<Note>& notes, float peak) {
  ToneMix mix(0, false);
  for (const Note& n : notes) mix.Render(n);
  mix.ApplyRoom(kEffectRoom);
  return mix.ToClip(name, peak);
}

// ---- The music loop ----

constexpr std::int64_t kBeat = SoundLibrary::kSamplesPerBeat;
// Rounds to the nearest frame, so a fraction such as 2.6 beats gives 91728 frames even if the
// product falls just short of it. One beat is 35280 frames.
std::int64_t Beats(double beats) { return std::llround(beats * kBeat); }

// Four pad voices for each half bar, in F major:
// Fmaj7 Dm7 Bbmaj7 Csus4-C | Fmaj7 Am7 Bbmaj7 C6 | Dm7 Bbmaj7 Gm7 Csus4-C.
using Chord = std::array<int, 4>;
// Bar b owns entries 2b and 2b + 1. Each column is one voice, and AddPad joins equal neighbours
// within a column, so the order inside a chord matters: sorting or swapping pitches would break
// held notes into new attacks. The voices move by small steps; the first one only alternates
// between 53 and 52.
const std::array<Chord, 2 * SoundLibrary::kMusicBars> kPadHalves = {{
    {53, 57, 60, 64}, {53, 57, 60, 64}, {53, 57, 60, 62}, {53, 57, 60, 62},
    {53, 57, 58, 62}, {53, 57, 58, 62}, {53, 55, 60, 62}, {52, 55, 60, 64},
    {53, 57, 60, 64}, {53, 57, 60, 64}, {52, 55, 57, 60}, {52, 55, 57, 60},
    {53, 57, 58, 62}, {53, 57, 58, 62}, {52, 55, 57, 60}, {52, 55, 57, 60},
    {53, 57, 60, 62}, {53, 57, 60, 62}, {53, 57, 58, 62}, {53, 57, 58, 62},
    {53, 55, 58, 62}, {53, 55, 58, 62}, {53, 55, 60, 62}, {52, 55, 60, 64},
}};
// One root per bar. The pad chords are often inverted, so the bass is what names the harmony: bar
// 1 has F A C D above, and the 38 (D) here makes it Dm7.
const std::array<int, SoundLibrary::kMusicBars> kBassRoots = {41, 38, 34, 36, 41, 33, 34, 36, 38, 34, 31, 36};

// Bars and beats count from 0; `beats` is the length and `midi` the pitch.
struct MelodyNote {
  int bar;
  double beat;
  double beats;
  int midi;
};
// Each entry carries its own position, so nothing depends on the order. A bar's lengths add up to
// 4 beats, except in bars 3 and 7, where a note of three beats leaves one beat of rest.
const std::vector<MelodyNote> kMelody = {
    {0, 0, 1.5, 76},  {0, 1.5, 0.5, 72}, {0, 2, 2, 69},    {1, 0, 1, 74},    {1, 1, 1, 77},
    {1, 2, 1, 76},    {1, 3, 1, 74},     {2, 0, 1.5, 74},  {2, 1.5, 0.5, 72}, {2, 2, 1, 69},
    {2, 3, 1, 65},    {3, 0, 3, 67},     {4, 0, 1, 69},    {4, 1, 1, 72},    {4, 2, 1.5, 77},
    {4, 3.5, 0.5, 76}, {5, 0, 2, 76},    {5, 2, 1, 79},    {5, 3, 1, 76},    {6, 0, 1.5, 77},
    {6, 1.5, 0.5, 74}, {6, 2, 1, 72},    {6, 3, 1, 69},    {7, 0, 3, 72},    {8, 0, 1.5, 81},
    {8, 1.5, 0.5, 77}, {8, 2, 2, 74},    {9, 0, 1, 74},    {9, 1, 1, 77},    {9, 2, 1, 81},
    {9, 3, 1, 79},    {10, 0, 1.5, 77},  {10, 1.5, 0.5, 74}, {10, 2, 2, 70}, {11, 0, 2, 72},
    {11, 2, 1, 67},   {11, 3, 1, 74},
};

// Held pad notes: a voice that keeps its pitch keeps sounding (also across the
// seam), so it never re-attacks against its own release.
void AddPad(std::vector<Note>& notes) {
  constexpr std::array<float, 4> kPans = {-0.55f, -0.2f, 0.2f, 0.55f};
  const Adsr env{1.2, 0, 1, 1.4};
  // 70560 frames, or 1.6 s. The 1.2 s attack takes up most of that, which is why repeated pitches
  // are joined below instead of being struck again.
  const std::int64_t half = 2 * kBeat;
  for (std::size_t v = 0; v < 4; ++v) {
    std::vector<std::pair<int, int>> runs;  // (pitch, halves)
    for (const Chord& chord : kPadHalves) {
      if (!runs.empty() && runs.back().first == chord[v]) ++runs.back().second;
      else runs.emplace_back(chord[v], 1);
    }
    std::int64_t start = 0;
    std::size_t first = 0;
    // The size check matters for a voice that never changes pitch: its single run is both front
    // and back, and joining it to itself would double its length.
    if (runs.size() > 1 && runs.front().first == runs.back().first) {
      // The run at the end continues into the head: render it as one note from the end.
      start = runs.front().second * half;
      runs.back().second += runs.front().second;
      first = 1;
    }
    // For the third voice, pitch 60 opens with 4 halves and closes with 2. The loop then skips the
    // opening run, starts at half 4, and the last note begins at half 22 with 6 halves, ending 4
    // halves past the seam, just where the next pitch enters.
    for (std::size_t r = first; r < runs.size(); ++r) {
      notes.push_back(LoopNote(start, runs[r].second * half, runs[r].first, 0.075f, kPad, env, kPans[v], 0.15f));
      start += runs[r].second * half;
    }
  }
}

void AddBass(std::vector<Note>& notes) {
  const Adsr env{0.015, 0, 1, 0.3};
  for (int bar = 0; bar < SoundLibrary::kMusicBars; ++bar) {
    const std::int64_t at = bar * 4 * kBeat;
    const int root = kBassRoots[static_cast<std::size_t>(bar)];
    // The root stops at beat 2.6 and the fifth enters at beat 3. That gap of 0.4 beat is 0.32 s,
    // just enough for the 0.3 s release to end before the new note.
    notes.push_back(LoopNote(at, Beats(2.6), root, 0.22f, kBass, env, 0, 0.05f));
    notes.push_back(LoopNote(at + Beats(3), Beats(0.9), root + 7, 0.14f, kBass, env, 0, 0.05f));
  }
}

// Quarter notes through the first phrase, eighths afterwards.
void AddArpeggio(std::vector<Note>& notes) {
  constexpr std::array<int, 8> kEighths = {0, 1, 2, 3, 2, 3, 1, 2};
  constexpr std::array<int, 4> kQuarters = {0, 2, 1, 3};
  const Adsr env{0.004, 0, 1, 0.25};
  // Runs on across bars to alternate the sides. The 4 bars of 4 and 8 bars of 8 make 80 steps, an
  // even number, so the alternation also holds across the loop's seam.
  int step = 0;
  for (int bar = 0; bar < SoundLibrary::kMusicBars; ++bar) {
    const bool eighths = bar >= 4;
    const int perBar = eighths ? 8 : 4;
    for (int k = 0; k < perBar; ++k) {
      const double beat = eighths ? k * 0.5 : k;
      // Beats 0 and 1 use the bar's first chord, beat 2 onwards the second. In bar 3, k = 2 is
      // beat 2: entry 7 is {52, 55, 60, 64}, kQuarters[2] picks 55, and the octave added below
      // makes it 67.
      const Chord& chord = kPadHalves[static_cast<std::size_t>(bar * 2 + (beat >= 2 ? 1 : 0))];
      const int index = eighths ? kEighths[static_cast<std::size_t>(k)] : kQuarters[static_cast<std::size_t>(k)];
      const float pan = (step++ % 2 == 0) ? -0.35f : 0.35f;
      notes.push_back(LoopNote(bar * 4 * kBeat + Beats(beat), Beats(0.5), chord[static_cast<std::size_t>(index)] + 12,
                               0.065f, kPluck, env, pan, 0.5f));
    }
  }
}

// The last entry starts at frame 1658160 and its gate of 35280 ends at 1693440, exactly the loop's
// length, so only its release crosses the seam.
void AddMelody(std::vector<Note>& notes) {
  const Adsr env{0.006, 0, 1, 0.5};
  for (const MelodyNote& m : kMelody)
    notes.push_back(LoopNote(m.bar * 4 * kBeat + Beats(m.beat), Beats(m.beats), m.midi, 0.15f, kBell, env, 0.1f, 0.55f));
}

}  // namespace

// Two layers start together: a tick whose pitch falls quickly, and a quieter, lower body without a
// glide. Pitches may be fractional; 90.5 lies halfway between two semitones.
AudioClipPtr SoundLibrary::NormalClick() {
  Note tick = Tone(0, 0.04, 90.5, 1.0f, kClick, {0.0012, 0, 1, 0.02}, 0, 0.3f);
  tick.glideRatio = 0.6;
  tick.glideTime = 0.025;
  const Note body = Tone(0, 0.03, 77, 0.45f, kClick, {0.0015, 0, 1, 0.02}, 0, 0.3f);
  return RenderEffect("normal_click", {tick, body}, 0.5f);
}

AudioClipPtr SoundLibrary::Star(int index) {
  // C6, E6, G6 and on up the major chord.
  static constexpr std::array<int, 3> kSteps = {0, 4, 7};
  // A negative index would give a negative remainder and read outside kSteps, so it counts as 0.
  // Index 4 gives 84 + 12 + 4 = 100, the second step one octave up.
  const int i = std::max(index, 0);
  const double root = 84 + 12 * (i / 3) + kSteps[static_cast<std::size_t>(i % 3)];
  const Adsr env{0.004, 0, 1, 0.45};
  const std::vector<Note> notes = {
      Tone(0, 0.25, root, 1.0f, kBrightBell, env, 0, 0.7f),
      Tone(0.0, 0.25, root + 7, 0.22f, kBell, env, 0.25f, 0.7f),  // the fifth above, softly
      Tone(0.06, 0.2, root + 12, 0.12f, kBell, env, -0.25f, 0.7f),
  };
  return RenderEffect("star" + std::to_string(index), notes, 0.65f);
}

// Three rising notes, C E G, start 0.12 s apart and lead into a C major chord at 0.36. The chord's
// four notes share start, gate and envelope, so they swell and fade as one.
AudioClipPtr SoundLibrary::LevelFinish() {
  const Adsr env{0.02, 0.15, 0.75f, 0.35};
  const Adsr chordEnv{0.03, 0.25, 0.7f, 0.5};
  const std::vector<Note> notes = {
      Tone(0.00, 0.11, 72, 0.8f, kHorn, env, -0.2f),   Tone(0.12, 0.11, 76, 0.8f, kHorn, env, 0.0f),
      Tone(0.24, 0.11, 79, 0.8f, kHorn, env, 0.2f),    Tone(0.36, 0.85, 84, 0.9f, kHorn, chordEnv, 0.0f),
      Tone(0.36, 0.85, 76, 0.45f, kHorn, chordEnv, -0.4f), Tone(0.36, 0.85, 79, 0.45f, kHorn, chordEnv, 0.4f),
      Tone(0.36, 0.85, 48, 0.5f, kSoft, chordEnv, 0.0f, 0.2f),
  };
  return RenderEffect("level_finish", notes, 0.75f);
}

AudioClipPtr SoundLibrary::LevelFailed() {
  const Adsr env{0.015, 0.1, 0.8f, 0.4};
  // Built apart from the list because its glide has to be set before it is copied into `notes`; a
  // later change would not reach the copy.
  Note last = Tone(0.9, 0.85, 60, 0.9f, kSoft, env, 0.0f);
  last.glideRatio = 0.985;  // sinks a little as it fades
  last.glideTime = 0.9;
  const Adsr padEnv{0.2, 0, 1, 0.5};
  const std::vector<Note> notes = {
      Tone(0.0, 0.26, 67, 0.8f, kSoft, env, 0.15f), Tone(0.3, 0.26, 63, 0.8f, kSoft, env, -0.1f),
      Tone(0.6, 0.26, 62, 0.8f, kSoft, env, 0.1f),  last,
      Tone(0.9, 0.8, 48, 0.3f, kSoft, padEnv, -0.3f, 0.3f), Tone(0.9, 0.8, 51, 0.25f, kSoft, padEnv, 0.3f, 0.3f),
      Tone(0.9, 0.8, 55, 0.25f, kSoft, padEnv, 0.0f, 0.3f),
  };
  return RenderEffect("level_failed", notes, 0.7f);
}

AudioClipPtr SoundLibrary::CellSelect() {
  return RenderEffect("cell_select", {Tone(0, 0.12, 76, 1.0f, kShortPluck, {0.002, 0, 1, 0.06}, 0, 0.4f)}, 0.45f);
}

// Starts are 45 ms apart but gates last at least 180 ms, so the rising G C E G overlaps into a
// chord while it moves across the stereo field.
AudioClipPtr SoundLibrary::CellCorrect() {
  const Adsr env{0.003, 0, 1, 0.15};
  const std::vector<Note> notes = {
      Tone(0.000, 0.18, 79, 0.7f, kBrightBell, env, -0.3f), Tone(0.045, 0.18, 84, 0.8f, kBrightBell, env, -0.1f),
      Tone(0.090, 0.18, 88, 0.9f, kBrightBell, env, 0.1f),  Tone(0.135, 0.3, 91, 1.0f, kBrightBell, env, 0.3f),
  };
  return RenderEffect("cell_correct", notes, 0.6f);
}

AudioClipPtr SoundLibrary::CellWrong() {
  const Adsr env{0.004, 0, 1, 0.12};
  Note low = Tone(0, 0.15, 55, 1.0f, kBonk, env, 0, 0.3f);
  // Both notes need the same ratio and time, or the semitone between them would widen or narrow on
  // the way down. 0.75 is a fall of about a fourth.
  low.glideRatio = 0.75;
  low.glideTime = 0.12;
  Note rub = Tone(0, 0.15, 56, 0.4f, kBonk, env, 0, 0.3f);  // a semitone above: gently "off"
  rub.glideRatio = 0.75;
  rub.glideTime = 0.12;
  return RenderEffect("cell_wrong", {low, rub}, 0.7f);
}

AudioClipPtr SoundLibrary::Shopping() {
  const Adsr env{0.002, 0, 1, 0.3};
  const std::vector<Note> notes = {
      Tone(0.0, 0.07, 83, 0.8f, kCoin, {0.002, 0, 1, 0.03}, -0.15f),
      Tone(0.08, 0.25, 88, 1.0f, kCoin, env, 0.15f),
      Tone(0.1, 0.15, 100, 0.12f, kBell, env, 0.4f),  // a little sparkle two octaves up
  };
  return RenderEffect("shopping", notes, 0.6f);
}

AudioClipPtr SoundLibrary::BackgroundMusic() {
  std::vector<Note> notes;
  AddPad(notes);
  AddBass(notes);
  AddArpeggio(notes);
  AddMelody(notes);
  ToneMix mix(kMusicLoopFrames, true);
  for (const Note& n : notes) mix.Render(n);
  const double echo = 0.75 * 60.0 / kMusicBeatsPerMinute;  // a dotted eighth, bouncing left and right
  mix.ApplyRoom({{echo, 0.28f, 0.0f}, {2 * echo, 0.0f, 0.2f}, {3 * echo, 0.12f, 0.0f}, {4 * echo, 0.0f, 0.07f},
                 {0.011, 0.2f, 0.0f}, {0.017, 0.0f, 0.2f}, {0.023, 0.14f, 0.0f}, {0.031, 0.0f, 0.14f},
                 {0.041, 0.1f, 0.0f}, {0.053, 0.0f, 0.1f}});
  // Has to come before ToClip, which makes the clip from the mix as it stands.
  mix.RemoveDc();
  return mix.ToClip("bg", 0.8f);
}

SoundLibrary SoundLibrary::Synthesize() {
  SoundLibrary lib = SynthesizeEffects();
  lib.musicClips.push_back(BackgroundMusic());
  return lib;
}

// The names match those of the synthesised clips, apart from the stars, which share "star" here
// and carry their index there. SoundBase relies on the name "bg" to restart requested music with
// the real clip.
SoundLibrary SoundLibrary::Placeholders() {
  auto named = [](std::string name) {
    // Created as a mutable clip so that the name can be set; AudioClipPtr then gives read-only
    // access.
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    return AudioClipPtr(std::move(clip));
  };
  SoundLibrary lib;
  lib.normal_click = named("normal_click");
  lib.level_finish = named("level_finish");
  lib.level_failed = named("level_failed");
  lib.cell_select = named("cell_select");
  lib.cell_correct = named("cell_correct");
  lib.cell_wrong = named("cell_wrong");
  lib.shopping = named("shopping");
  for (int i = 0; i < kStarCount; ++i) lib.star.push_back(named("star"));
  lib.musicClips.push_back(named("bg"));
  return lib;
}

// Leaves musicClips empty, so SoundLoader can hand over the effects before the music is ready.
SoundLibrary SoundLibrary::SynthesizeEffects() {
  SoundLibrary lib;
  lib.normal_click = NormalClick();
  lib.level_finish = LevelFinish();
  lib.level_failed = LevelFailed();
  lib.cell_select = CellSelect();
  lib.cell_correct = CellCorrect();
  lib.cell_wrong = CellWrong();
  lib.shopping = Shopping();
  for (int i = 0; i < kStarCount; ++i) lib.star.push_back(Star(i));
  return lib;
}

// The first caller pays for the music as well, and other threads wait until it is done. If the
// synthesis throws, the next call tries again. SoundBase's default argument comes through here.
const SoundLibrary& SoundLibrary::Shared() {
  static const SoundLibrary library = Synthesize();
  return library;
}

}  // namespace quorvel
