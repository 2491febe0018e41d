/*
 * Serves music and effects through one instance reached by static methods. The first object built
 * registers itself and makes two players, one for music and one for effects. Static calls go
 * through Require, which logs and yields null when there is no instance, so they then do nothing
 * or return zero. Switches and volumes are stored by SaveManager; the Apply methods carry them
 * over to the players, whose own volume may differ for a while, as during a fade or a temporary
 * mute.
 */
#include "services/SoundBase.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "state/SaveManager.h"

namespace quorvel {

SoundBase::SoundBase(AudioDevice& device, const SoundLibrary& clips) {
  if (instance_) return;  // a later duplicate: the first one keeps serving
  instance_ = this;
  musicClips = clips.musicClips;
  normal_click = clips.normal_click;
  level_finish = clips.level_finish;
  level_failed = clips.level_failed;
  cell_select = clips.cell_select;
  cell_correct = clips.cell_correct;
  cell_wrong = clips.cell_wrong;
  shopping = clips.shopping;
  star = clips.star;

  musicAudio = MakePlayer(device);
  soundFx = MakePlayer(device);
  ApplyMusicVolume();
  ApplySoundVolume();
  musicAudio->Stop();
}

SoundBase::~SoundBase() {
  // A duplicate left its constructor before making players, so it has nothing to stop and must not
  // clear the pointer to the serving object.
  if (instance_ != this) return;
  musicAudio->Stop();
  instance_ = nullptr;
}

// A null player and an exception both end in a SilentAudioPlayer, so the serving object can use
// its two players without null checks.
std::unique_ptr<AudioPlayer> SoundBase::MakePlayer(AudioDevice& device) {
  try {
    if (auto player = device.CreatePlayer()) return player;
    Log("[SoundBase][Awake] The audio device made no player, this one stays silent");
  } catch (const std::exception& e) {
    Log(std::string("[SoundBase][Awake] Exception occurred when creating a player, this one stays silent: ") +
        e.what());
  }
  return std::make_unique<SilentAudioPlayer>();
}

// op is the name of the calling operation, used only in the log line. Callers must test the result
// for null.
SoundBase* SoundBase::Require(const char* op) {
  if (!instance_) Log(std::string("[SoundBase][") + op + "] No SoundBase found");
  return instance_;
}

// ---- Saved settings ----

bool SoundBase::SoundEnabled() { return SaveManager::SoundEnabled(); }
// The setters in this group only store the value; the players keep their volume until an Apply
// method runs.
void SoundBase::SoundEnabled(bool value) { SaveManager::SoundEnabled(value); }
bool SoundBase::MusicEnabled() { return SaveManager::MusicEnabled(); }
void SoundBase::MusicEnabled(bool value) { SaveManager::MusicEnabled(value); }
float SoundBase::SavedSoundValue() { return SaveManager::SavedSoundValue(); }
void SoundBase::SavedSoundValue(float value) { SaveManager::SavedSoundValue(value); }
float SoundBase::SavedMusicValue() { return SaveManager::SavedMusicValue(); }
void SoundBase::SavedMusicValue(float value) { SaveManager::SavedMusicValue(value); }

// ---- Volumes ----

float SoundBase::SoundVolume() {
  SoundBase* self = Require("SoundVolume");
  return self ? self->soundFx->volume() : 0.0f;
}

// Changes the player alone. The saved volume stays, so a later ApplySoundVolume brings it back.
void SoundBase::SoundVolume(float value) {
  if (SoundBase* self = Require("SoundVolume")) self->soundFx->volume(value);
}

float SoundBase::MusicVolume() {
  SoundBase* self = Require("MusicVolume");
  return self ? self->musicAudio->volume() : 0.0f;
}

void SoundBase::MusicVolume(float value) {
  if (SoundBase* self = Require("MusicVolume")) self->musicAudio->volume(value);
}

// A saved volume of 0.7 gives 0.7 while sound is on and 0 while it is off; the saved number itself
// is not lost by switching off.
void SoundBase::ApplySoundVolume() { soundFx->volume(SoundEnabled() ? SavedSoundValue() : 0.0f); }
void SoundBase::ApplyMusicVolume() { musicAudio->volume(MusicEnabled() ? SavedMusicValue() : 0.0f); }

// ---- Clips arriving later ----

void SoundBase::AddClips(const SoundLibrary& clips) {
  SoundBase* self = Require("AddClips");
  if (!self) return;
  // An empty entry keeps the clip already held, so a library holding only some of the clips can be
  // added.
  auto take = [](AudioClipPtr& into, const AudioClipPtr& from) {
    if (from) into = from;
  };
  take(self->normal_click, clips.normal_click);
  take(self->level_finish, clips.level_finish);
  take(self->level_failed, clips.level_failed);
  take(self->cell_select, clips.cell_select);
  take(self->cell_correct, clips.cell_correct);
  take(self->cell_wrong, clips.cell_wrong);
  take(self->shopping, clips.shopping);
  // The star clips are replaced as a whole list, since they are picked by index.
  if (!clips.star.empty()) self->star = clips.star;
  for (const AudioClipPtr& clip : clips.musicClips) {
    if (clip) self->AddMusicClip(clip);
  }
}

void SoundBase::AddMusicClip(const AudioClipPtr& clip) {
  // Clips are matched by name: a known name has its clip replaced in place, a new one goes to the
  // end. The caller has already ruled out a null clip.
  auto same = std::find_if(musicClips.begin(), musicClips.end(),
                           [&](const AudioClipPtr& c) { return c && c->name == clip->name; });
  if (same != musicClips.end())
    *same = clip;
  else
    musicClips.push_back(clip);
  // Asked for while it was still being made: it starts now.
  if (musicAudio->clip() && musicAudio->clip() != clip && musicAudio->clipName() == clip->name) {
    // Reached only when the player holds another clip object of the same name, so adding the very
    // same clip again does not restart the music.
    musicAudio->loop(true);
    musicAudio->clip(clip);
    musicAudio->Play();
  }
}

// ---- Music ----

void SoundBase::PlayMusic(const std::string& nameMusic, bool dontReplace) {
  if (SoundBase* self = Require("PlayMusic")) self->PlayMusicAction(nameMusic, dontReplace);
}

void SoundBase::PlayMusicAction(const std::string& nameMusic, bool dontReplace) {
  // This asks whether a clip is set, not whether it is playing, so stopped music that still has
  // its clip also blocks the new one.
  if (dontReplace && musicAudio->clip()) return;
  for (const AudioClipPtr& clip : musicClips) {
    if (!clip || clip->name != nameMusic) continue;
    // The current music stops only after a match is found, so an unknown name leaves it playing.
    musicAudio->Stop();
    musicAudio->loop(true);
    musicAudio->clip(clip);
    musicAudio->Play();
    return;
  }
  Log("[SoundBase][PlayMusic] No audio found, check the name correctly");
}

void SoundBase::StopMusic() {
  if (SoundBase* self = Require("StopMusic")) {
    self->musicAudio->Stop();
    // Without this, a later PlayMusic with dontReplace would find the old clip and return without
    // playing.
    self->musicAudio->clip(nullptr);
  }
}

// ---- Effects ----

void SoundBase::PlaySound(const std::string& nameSound, int indexSound, float volume) {
  if (SoundBase* self = Require("PlaySound")) self->PlaySoundAction(nameSound, indexSound, volume);
}

// indexSound counts only for "star"; the other names ignore it. Unknown names and bad indexes are
// logged and give null.
AudioClipPtr SoundBase::EffectByName(const std::string& nameSound, int indexSound) const {
  if (nameSound == "normal_click") return normal_click;
  if (nameSound == "level_finish") return level_finish;
  if (nameSound == "level_failed") return level_failed;
  if (nameSound == "cell_select") return cell_select;
  if (nameSound == "cell_correct") return cell_correct;
  if (nameSound == "cell_wrong") return cell_wrong;
  if (nameSound == "shopping") return shopping;
  if (nameSound == "star") {
    // An index outside the star clips plays nothing rather than reading past them.
    if (indexSound >= 0 && static_cast<std::size_t>(indexSound) < star.size()) return star[indexSound];
    Log("[SoundBase][PlaySoundAction] No star clip at index " + std::to_string(indexSound));
    return nullptr;
  }
  Log("[SoundBase][PlaySoundAction] No audio found, check the name correctly");
  return nullptr;
}

void SoundBase::PlaySoundAction(const std::string& nameSound, int indexSound, float volume) {
  // A null clip, whether from an unknown name or a slot not filled yet, plays nothing.
  if (AudioClipPtr clip = EffectByName(nameSound, indexSound)) soundFx->PlayOneShot(clip, volume);
}

// ---- Settings switches ----

void SoundBase::EnableSound(bool enable) {
  if (SoundBase* self = Require("EnableSound")) {
    // Saved before applying, because ApplySoundVolume reads the saved switch. With no instance the
    // switch is not saved either.
    SoundEnabled(enable);
    self->ApplySoundVolume();
  }
}

void SoundBase::EnableMusic(bool enable) {
  if (SoundBase* self = Require("EnableMusic")) {
    MusicEnabled(enable);
    // Switching music off only brings the volume to zero; the clip stays on the player, so
    // switching it on again needs no new PlayMusic.
    self->ApplyMusicVolume();
  }
}

void SoundBase::CheckSound() {
  if (SoundBase* self = Require("CheckSound")) self->ApplySoundVolume();
}

// Leaves the saved settings alone, which is what lets ResumeFromTempMute restore the volumes.
void SoundBase::MuteAllTemporary() {
  if (SoundBase* self = Require("MuteAllTemporary")) {
    self->musicAudio->volume(0.0f);
    self->soundFx->volume(0.0f);
  }
}

void SoundBase::ResumeFromTempMute() {
  if (SoundBase* self = Require("ResumeFromTempMute")) {
    // Volumes are worked out afresh from the saved settings, not from those before the mute, so
    // music switched off in the meantime stays silent.
    self->ApplyMusicVolume();
    self->ApplySoundVolume();
  }
}

}  // namespace quorvel
