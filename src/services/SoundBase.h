#pragma once
// The game's music and sound effects and the player's sound settings. One object
// lives for the whole run (it is not part of any scene); everything else reaches it
// through the static functions, which log "No SoundBase found" and do nothing while
// there is none.
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "services/SoundLibrary.h"

namespace quorvel {

class SoundBase {
 public:
  // The first object becomes `instance`: it takes its clips, makes its two players
  // on `device` and sets their volumes from the saved settings. A later one, while
  // the first lives, stays inert: no players, and the static functions ignore it.
  explicit SoundBase(AudioDevice& device = AudioDevice::Current(), const SoundLibrary& clips = SoundLibrary::Shared());
  ~SoundBase();
  SoundBase(const SoundBase&) = delete;
  SoundBase& operator=(const SoundBase&) = delete;

  static SoundBase* instance() { return instance_; }

  // ---- Saved settings (the preference store; no object needed) ----
  static bool SoundEnabled();
  static void SoundEnabled(bool value);  // flushes
  static bool MusicEnabled();
  static void MusicEnabled(bool value);  // flushes
  static float SavedSoundValue();
  static void SavedSoundValue(float value);
  static float SavedMusicValue();
  static void SavedMusicValue(float value);

  // ---- The players' current volumes (0 while there is no object) ----
  static float SoundVolume();
  static void SoundVolume(float value);
  static float MusicVolume();
  static void MusicVolume(float value);

  // Loops the music clip of that name. With dontReplace, a player that already has
  // a clip keeps playing it.
  static void PlayMusic(const std::string& nameMusic, bool dontReplace);
  // Stops and clears the clip, so a later PlayMusic with dontReplace starts again.
  static void StopMusic();
  // The effect once at SoundVolume x volume; "star" takes star[indexSound].
  static void PlaySound(const std::string& nameSound, int indexSound, float volume);
  static void EnableSound(bool enable);
  static void EnableMusic(bool enable);
  // Re-applies the effects volume from the stored flag.
  static void CheckSound();
  // Both volumes to 0; the stored flags stay as they are.
  static void MuteAllTemporary();
  // Both volumes back from the stored flags and values.
  static void ResumeFromTempMute();

  // Takes the clips that `clips` has (the others stay). Music the player was asked
  // to loop under the same name starts with the new clip.
  static void AddClips(const SoundLibrary& clips);

  // ---- Clips ----
  std::vector<AudioClipPtr> musicClips;
  AudioClipPtr normal_click;
  AudioClipPtr level_finish;
  AudioClipPtr level_failed;
  AudioClipPtr cell_select;
  AudioClipPtr cell_correct;
  AudioClipPtr cell_wrong;
  AudioClipPtr shopping;
  std::vector<AudioClipPtr> star;

  // ---- Players (null on an inert duplicate) ----
  std::unique_ptr<AudioPlayer> musicAudio;
  std::unique_ptr<AudioPlayer> soundFx;

 private:
  // The instance, or nullptr after logging "[SoundBase][op] No SoundBase found".
  static SoundBase* Require(const char* op);
  void PlayMusicAction(const std::string& nameMusic, bool dontReplace);
  void PlaySoundAction(const std::string& nameSound, int indexSound, float volume);
  AudioClipPtr EffectByName(const std::string& nameSound, int indexSound) const;
  void AddMusicClip(const AudioClipPtr& clip);
  void ApplySoundVolume();
  void ApplyMusicVolume();
  std::unique_ptr<AudioPlayer> MakePlayer(AudioDevice& device);

  static inline SoundBase* instance_ = nullptr;
};

}  // namespace quorvel
