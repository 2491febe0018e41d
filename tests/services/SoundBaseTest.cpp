/*
 * Checks the sound service against two kinds of device. The SoundBaseTest cases use
 * RecordingDevice, whose players make no sound but note each request, so the chosen clips, volumes
 * and restarts can be compared as plain values. The later cases run the players directly, or open
 * SdlAudio with SDL's dummy driver or with a driver name that does not exist. SoundBase serves its
 * static calls through one instance, so an object has to end before the next one can take over.
 * Its volumes come from the flags and values that SaveManager stores.
 */
#include "services/SoundBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <stdlib.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../state/FreshDataFolder.h"
#include "platform/Audio.h"
#include "platform/base/Log.h"
#include "platform/AdpcmCodec.h"
#include "platform/sdl/SdlAudio.h"
#include "state/SaveManager.h"
#include "support/TinyClips.h"

namespace quorvel {
namespace {

// ---- A device that records what the players are asked to do ----

struct PlayerRecord {
  // Counts every Play call, even one without a clip, so a restart shows up as a second play.
  int plays = 0;
  struct OneShot {
    std::string clip;
    float volume;
  };
  // In call order. Each volume is worked out when the call is made, so a later volume change does
  // not alter earlier entries.
  std::vector<OneShot> oneShots;
};

// Writes into a record that the device owns, so the device must outlive its players. The record
// can still be read after the player is gone.
class RecordingPlayer : public AudioPlayer {
 public:
  explicit RecordingPlayer(PlayerRecord& record) : record_(record) {}
  void Play() override {
    ++record_.plays;
    // As with a real player, Play without a clip does not count as playing.
    playing_ = clip() != nullptr;
  }
  void Stop() override { playing_ = false; }
  bool isPlaying() const override { return playing_; }
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) override {
    record_.oneShots.push_back({oneShot->name, volume() * volumeScale});
  }

 private:
  PlayerRecord& record_;
  bool playing_ = false;
};

class RecordingDevice : public AudioDevice {
 public:
  std::unique_ptr<AudioPlayer> CreatePlayer() override {
    // Each record is allocated on its own. When the vector grows it moves the pointers but not the
    // records, so the references held by earlier players stay valid.
    records.push_back(std::make_unique<PlayerRecord>());
    return std::make_unique<RecordingPlayer>(*records.back());
  }
  bool silent() const override { return false; }
  std::vector<std::unique_ptr<PlayerRecord>> records;
};

using support::TinyClip;
using support::TinyLibrary;

class SoundBaseTest : public FreshDataFolder {
 protected:
  void SetUp() override {
    FreshDataFolder::SetUp();
    // An instance left over from another test would turn the one made here into an inert
    // duplicate, and the checks would then read the wrong object.
    ASSERT_EQ(SoundBase::instance(), nullptr);
  }

  // Uses library_ as it is at this moment, so a test that needs other clips assigns library_
  // first.
  SoundBase& Make() {
    sound_.emplace(device_, library_);
    return *sound_;
  }
  // SoundBase creates its music player first and its effects player second, and these indexes rely
  // on that order. Before any SoundBase exists, at() throws.
  PlayerRecord& music() { return *device_.records.at(0); }
  PlayerRecord& effects() { return *device_.records.at(1); }

  // Declared before sound_ and so destroyed after it, which keeps the records alive for as long as
  // the players refer to them.
  RecordingDevice device_;
  SoundLibrary library_ = TinyLibrary();
  std::optional<SoundBase> sound_;
};

// ---- Creation and the saved settings ----

TEST_F(SoundBaseTest, FreshInstallPlaysEffectsAtFullVolumeAndMusicAtHalf) {
  SoundBase& sound = Make();
  EXPECT_EQ(SoundBase::instance(), &sound);
  EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), 0.5f);
  EXPECT_TRUE(SoundBase::SoundEnabled());
  EXPECT_TRUE(SoundBase::MusicEnabled());
  EXPECT_FALSE(sound.musicAudio->isPlaying());
  EXPECT_EQ(device_.records.size(), 2u);
}

TEST_F(SoundBaseTest, CreationTakesVolumesFromTheStoredFlagsAndValues) {
  struct Case {
    bool soundOn, musicOn;
    float soundValue, musicValue;
    float expectSound, expectMusic;
  };
  const Case cases[] = {
      {true, true, 0.8f, 0.3f, 0.8f, 0.3f},
      {false, true, 0.8f, 0.3f, 0.0f, 0.3f},
      {true, false, 0.8f, 0.3f, 0.8f, 0.0f},
      {false, false, 0.8f, 0.3f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", music " << c.musicOn);
    ResetStore();
    SaveManager::SoundEnabled(c.soundOn);
    SaveManager::MusicEnabled(c.musicOn);
    SaveManager::SavedSoundValue(c.soundValue);
    SaveManager::SavedMusicValue(c.musicValue);
    // Local to the loop body, so it ends with each case and the next one becomes the serving
    // instance again, not a duplicate.
    SoundBase sound(device_, library_);
    EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), c.expectSound);
    EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), c.expectMusic);
  }
}

TEST_F(SoundBaseTest, SettingsUseTheSharedKeysAndFlagsReachDiskAtOnce) {
  // No SoundBase is created here: these settings work without an object.
  SoundBase::SoundEnabled(false);
  SoundBase::MusicEnabled(false);
  SoundBase::SavedSoundValue(0.25f);
  SoundBase::SavedMusicValue(0.75f);
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(Store().GetInt("SoundEnabled", -1), 0);
  EXPECT_EQ(Store().GetInt("MusicEnabled", -1), 0);
  EXPECT_FLOAT_EQ(Store().GetFloat("SoundValue", -1), 0.25f);
  EXPECT_FLOAT_EQ(Store().GetFloat("MusicValue", -1), 0.75f);
  // Read separately from the store in memory, so these values can only be there if the flags were
  // written out without a separate save. The two volume values are checked in memory only.
  const PreferenceStore disk = OnDisk();
  EXPECT_EQ(disk.GetInt("SoundEnabled", -1), 0);
  EXPECT_EQ(disk.GetInt("MusicEnabled", -1), 0);
}

// ---- Music ----

TEST_F(SoundBaseTest, PlayMusicDoesNotRestartATrackThatIsAlreadySet) {
  SoundBase& sound = Make();
  SoundBase::PlayMusic("bg", true);
  ASSERT_EQ(music().plays, 1);
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");
  EXPECT_TRUE(sound.musicAudio->loop());
  EXPECT_TRUE(sound.musicAudio->isPlaying());

  SoundBase::PlayMusic("bg", true);
  SoundBase::PlayMusic("title", true);  // any set clip counts
  EXPECT_EQ(music().plays, 1);
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");

  SoundBase::PlayMusic("bg", false);  // without dontReplace it starts over
  EXPECT_EQ(music().plays, 2);
}

TEST_F(SoundBaseTest, StopMusicClearsTheClipSoTheNextPlayStartsAgain) {
  SoundBase& sound = Make();
  SoundBase::PlayMusic("bg", true);
  // Stopping also has to drop the clip. If it stayed set, the next PlayMusic with true would treat
  // the track as already chosen and do nothing.
  SoundBase::StopMusic();
  EXPECT_FALSE(sound.musicAudio->isPlaying());
  EXPECT_EQ(sound.musicAudio->clip(), nullptr);
  SoundBase::PlayMusic("bg", true);
  EXPECT_EQ(music().plays, 2);
  EXPECT_TRUE(sound.musicAudio->isPlaying());
}

TEST_F(SoundBaseTest, UnknownMusicLogsAndKeepsTheCurrentTrack) {
  SoundBase& sound = Make();
  SoundBase::PlayMusic("bg", false);
  LogCapture log;
  // Differs from the known name only in its capital, which shows that names are compared
  // case-sensitively.
  SoundBase::PlayMusic("Bg", false);
  EXPECT_EQ(log.Count("No audio found, check the name correctly"), 1);
  EXPECT_EQ(music().plays, 1);
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");
  EXPECT_TRUE(sound.musicAudio->isPlaying());
}

TEST_F(SoundBaseTest, ClipsArrivingLaterReplaceTheirPlaceholdersAndStartTheMusicAskedFor) {
  // Assigned before Make. A placeholder has its proper name but no samples, so requests by name
  // already work.
  library_ = SoundLibrary::Placeholders();
  SoundBase& sound = Make();
  SoundBase::PlayMusic("bg", true);  // asked for while it is still being made
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");
  EXPECT_TRUE(sound.musicAudio->clip()->samples.empty());
  SoundBase::PlaySound("cell_wrong", 0, 1);  // a placeholder plays no samples, but it plays
  EXPECT_EQ(effects().oneShots.back().clip, "cell_wrong");

  // A partial set: fields left empty must not overwrite the clips that SoundBase already has.
  SoundLibrary effectsOnly;
  effectsOnly.normal_click = TinyClip("normal_click");
  effectsOnly.star = {TinyClip("star0"), TinyClip("star1"), TinyClip("star2")};
  SoundBase::AddClips(effectsOnly);
  EXPECT_EQ(sound.normal_click, effectsOnly.normal_click);
  EXPECT_EQ(sound.star[2], effectsOnly.star[2]);
  EXPECT_TRUE(sound.cell_wrong->samples.empty());  // not in the set: stays
  EXPECT_EQ(music().plays, 1);

  SoundLibrary musicOnly;
  musicOnly.musicClips = {TinyClip("bg")};
  // The player still holds the placeholder for "bg", so the real clip is put in its place and
  // started, with the loop setting kept.
  SoundBase::AddClips(musicOnly);
  EXPECT_EQ(sound.musicAudio->clip(), musicOnly.musicClips[0]);
  EXPECT_TRUE(sound.musicAudio->loop());
  EXPECT_EQ(music().plays, 2);
  SoundBase::AddClips(musicOnly);  // the same clip again: no restart
  EXPECT_EQ(music().plays, 2);
  // The real clip takes the placeholder's slot and is not appended, so even two deliveries leave a
  // single entry.
  ASSERT_EQ(sound.musicClips.size(), 1u);
  EXPECT_EQ(sound.musicClips[0], musicOnly.musicClips[0]);
}

TEST_F(SoundBaseTest, MusicStoppedOrChangedBeforeItArrivesIsLeftAlone) {
  library_ = SoundLibrary::Placeholders();
  // "title" is a real clip from the start, while "bg" is still a placeholder.
  library_.musicClips.push_back(TinyClip("title"));
  SoundBase& sound = Make();
  SoundLibrary later;
  later.musicClips = {TinyClip("bg")};

  SoundBase::PlayMusic("bg", true);
  SoundBase::StopMusic();
  // Music that was stopped must not come back just because its clip has arrived.
  SoundBase::AddClips(later);
  EXPECT_EQ(sound.musicAudio->clip(), nullptr);
  EXPECT_EQ(music().plays, 1);
  SoundBase::PlayMusic("title", true);
  SoundBase::AddClips(later);
  EXPECT_EQ(sound.musicAudio->clipName(), "title");
  // One play for the "bg" placeholder and one for "title"; neither delivery of clips added
  // another.
  EXPECT_EQ(music().plays, 2);
  SoundBase::PlayMusic("bg", false);  // a later request finds the real clip
  EXPECT_EQ(sound.musicAudio->clip(), later.musicClips[0]);
}

// ---- Effects ----

TEST_F(SoundBaseTest, EachEffectNamePlaysItsClipOnceOnTheEffectsPlayer) {
  // The number matters only for "star", where it picks one of the clips star0 to star2.
  const std::pair<const char*, int> cases[] = {
      {"normal_click", 0}, {"level_finish", 0}, {"level_failed", 0}, {"cell_select", 0}, {"cell_correct", 0},
      {"cell_wrong", 0},   {"shopping", 0},     {"star", 0},         {"star", 1},        {"star", 2},
  };
  Make();
  for (const auto& [name, index] : cases) SoundBase::PlaySound(name, index, 1.0f);
  const std::vector<std::string> expected = {"normal_click", "level_finish", "level_failed", "cell_select",
                                             "cell_correct", "cell_wrong",   "shopping",     "star0",
                                             "star1",        "star2"};
  std::vector<std::string> played;
  for (const auto& shot : effects().oneShots) played.push_back(shot.clip);
  EXPECT_EQ(played, expected);
  EXPECT_TRUE(music().oneShots.empty());
  EXPECT_EQ(music().plays, 0);
}

TEST_F(SoundBaseTest, EffectsPlayAtTheEffectsVolumeTimesTheGivenVolume) {
  Make();
  SoundBase::SoundVolume(0.5f);
  SoundBase::PlaySound("cell_select", 0, 0.5f);
  SoundBase::PlaySound("cell_select", 0, 1.0f);
  ASSERT_EQ(effects().oneShots.size(), 2u);
  // 0.5 from the player times 0.5 from the call gives 0.25.
  EXPECT_FLOAT_EQ(effects().oneShots[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(effects().oneShots[1].volume, 0.5f);
}

TEST_F(SoundBaseTest, UnknownEffectOrStarBeyondTheClipsLogsAndPlaysNothing) {
  // Covers wrong capitals, an empty name, a negative index, the first index past the three stars
  // and one far beyond.
  const std::pair<const char*, int> cases[] = {{"Normal_Click", 0}, {"", 0}, {"star", -1}, {"star", 3}, {"star", 1000}};
  Make();
  for (const auto& [name, index] : cases) {
    SCOPED_TRACE(testing::Message() << name << " " << index);
    LogCapture log;
    SoundBase::PlaySound(name, index, 1.0f);
    EXPECT_EQ(log.lines().size(), 1u);
    // An unknown name must give the full message. For a star index out of range only the prefix is
    // checked, so the rest of that text may change freely.
    if (std::string(name) != "star") EXPECT_EQ(log.Count("[SoundBase][PlaySoundAction] No audio found, check the name correctly"), 1);
    else EXPECT_EQ(log.Count("[SoundBase][PlaySoundAction]"), 1);
  }
  EXPECT_TRUE(effects().oneShots.empty());
}

// ---- Switches and the temporary mute ----

TEST_F(SoundBaseTest, EnablingAndDisablingStoresTheFlagAndSetsTheVolume) {
  // One row per switch, so sound and music go through the same steps. The reading functions share
  // their names with the setters, and the lambdas pick the form without arguments.
  struct Case {
    const char* what;
    std::function<void(bool)> enable;
    std::function<bool()> stored;
    std::function<float()> volume;
    const char* flagKey;
    const char* valueKey;
  };
  const Case cases[] = {
      {"sound", SoundBase::EnableSound, [] { return SaveManager::SoundEnabled(); }, [] { return SoundBase::SoundVolume(); },
       "SoundEnabled", "SoundValue"},
      {"music", SoundBase::EnableMusic, [] { return SaveManager::MusicEnabled(); }, [] { return SoundBase::MusicVolume(); },
       "MusicEnabled", "MusicValue"},
  };
  Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Changed after the object was created, so getting 0.7 back below proves that switching on
    // reads the store again and does not reuse the volume from creation.
    Store().SetFloat(c.valueKey, 0.7f);
    c.enable(false);
    EXPECT_FALSE(c.stored());
    EXPECT_EQ(OnDisk().GetInt(c.flagKey, -1), 0);  // flushed at once
    EXPECT_FLOAT_EQ(c.volume(), 0.0f);
    c.enable(true);
    EXPECT_TRUE(c.stored());
    EXPECT_FLOAT_EQ(c.volume(), 0.7f);
  }
}

TEST_F(SoundBaseTest, CheckSoundReappliesTheEffectsVolumeFromTheFlag) {
  Make();
  SoundBase::SoundVolume(0.1f);
  SoundBase::MusicVolume(0.2f);
  // The flag is on and the stored value is still the default, so the effects volume goes from 0.1
  // back to 1.
  SoundBase::CheckSound();
  EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), 1.0f);
  EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), 0.2f);  // music is left alone
  SaveManager::SoundEnabled(false);
  SoundBase::CheckSound();
  EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), 0.0f);
}

TEST_F(SoundBaseTest, TemporaryMuteSilencesBothAndResumeRestoresFromTheStoredSettings) {
  struct Case {
    bool soundOn, musicOn;
  };
  const Case cases[] = {{true, true}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "sound " << c.soundOn << ", music " << c.musicOn);
    ResetStore();
    SaveManager::SoundEnabled(c.soundOn);
    SaveManager::MusicEnabled(c.musicOn);
    SoundBase sound(device_, library_);
    // The mute changes only the players' volumes. Because the stored flags stay as they were, the
    // resume can work out from them what to restore, and a channel that was switched off stays at
    // 0.
    SoundBase::MuteAllTemporary();
    EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), 0.0f);
    EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), 0.0f);
    EXPECT_EQ(SoundBase::SoundEnabled(), c.soundOn);  // the flags are untouched
    EXPECT_EQ(SoundBase::MusicEnabled(), c.musicOn);
    SoundBase::ResumeFromTempMute();
    EXPECT_FLOAT_EQ(SoundBase::SoundVolume(), c.soundOn ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), c.musicOn ? 0.5f : 0.0f);
  }
}

// ---- Without an object, and duplicates ----

TEST_F(SoundBaseTest, StaticCallsWithoutAnObjectLogAndDoNothing) {
  // Make is not called, so each of these finds no instance. Every call must log exactly one line
  // and return.
  const std::pair<const char*, std::function<void()>> calls[] = {
      {"PlayMusic", [] { SoundBase::PlayMusic("bg", true); }},
      {"StopMusic", [] { SoundBase::StopMusic(); }},
      {"PlaySound", [] { SoundBase::PlaySound("normal_click", 0, 1.0f); }},
      {"EnableSound", [] { SoundBase::EnableSound(false); }},
      {"EnableMusic", [] { SoundBase::EnableMusic(false); }},
      {"CheckSound", [] { SoundBase::CheckSound(); }},
      {"MuteAllTemporary", [] { SoundBase::MuteAllTemporary(); }},
      {"ResumeFromTempMute", [] { SoundBase::ResumeFromTempMute(); }},
      {"SoundVolume", [] { SoundBase::SoundVolume(0.3f); }},
      {"MusicVolume", [] { SoundBase::MusicVolume(0.3f); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    LogCapture log;
    call();
    EXPECT_EQ(log.Count("No SoundBase found"), 1);
  }
  LogCapture log;
  // Reading a volume without an object gives 0 and logs as well, hence the two lines below.
  EXPECT_EQ(SoundBase::SoundVolume(), 0.0f);
  EXPECT_EQ(SoundBase::MusicVolume(), 0.0f);
  EXPECT_EQ(log.Count("No SoundBase found"), 2);
  // Nothing was stored by the switches that had no object to act on.
  EXPECT_TRUE(SoundBase::SoundEnabled());
  EXPECT_TRUE(SoundBase::MusicEnabled());
}

TEST_F(SoundBaseTest, ALaterDuplicateStaysInertAndTheFirstKeepsServing) {
  SoundBase& first = Make();
  {
    // Made while the first is alive, so it creates no players: its pointers stay null and the
    // device still has two records.
    SoundBase duplicate(device_, library_);
    EXPECT_EQ(SoundBase::instance(), &first);
    EXPECT_EQ(duplicate.musicAudio, nullptr);
    EXPECT_EQ(duplicate.soundFx, nullptr);
    EXPECT_EQ(device_.records.size(), 2u);
  }
  // The duplicate's end leaves the first in charge.
  EXPECT_EQ(SoundBase::instance(), &first);
  // Fails if the duplicate's destructor had cleared the instance that belongs to the first object.
  SoundBase::PlaySound("shopping", 0, 1.0f);
  EXPECT_EQ(effects().oneShots.size(), 1u);

  sound_.reset();
  EXPECT_EQ(SoundBase::instance(), nullptr);
  LogCapture log;
  SoundBase::PlaySound("shopping", 0, 1.0f);
  EXPECT_EQ(log.Count("No SoundBase found"), 1);
}

TEST_F(SoundBaseTest, EveryEffectNameFindsASynthesisedClip) {
  SoundBase sound(device_);  // the real clips
  LogCapture log;
  for (const char* name : {"normal_click", "level_finish", "level_failed", "cell_select", "cell_correct", "cell_wrong",
                           "shopping"})
    SoundBase::PlaySound(name, 0, 1.0f);
  for (int i = 0; i < SoundLibrary::kStarCount; ++i) SoundBase::PlaySound("star", i, 1.0f);
  SoundBase::PlayMusic("bg", true);
  EXPECT_TRUE(log.lines().empty());
  // Seven named effects plus one shot per star. Together with the empty log this shows that no
  // name was missed.
  EXPECT_EQ(effects().oneShots.size(), 7u + SoundLibrary::kStarCount);
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");
}

// ---- The players themselves, with and without a sound device ----

TEST(AudioPlayerTest, VolumeStaysWithinZeroAndOne) {
  // Values outside the range go to the nearest end, infinities included. NaN has no nearest end
  // and becomes 0.
  const std::pair<float, float> cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f},
                                           {std::nanf(""), 0.0f}, {INFINITY, 1.0f}, {-INFINITY, 0.0f}};
  SilentAudioPlayer player;
  for (const auto& [given, expected] : cases) {
    player.volume(given);
    EXPECT_FLOAT_EQ(player.volume(), expected) << given;
  }
}

TEST(AudioPlayerTest, ChangingTheClipStopsWhatWasPlaying) {
  SilentAudioPlayer player;
  player.Play();
  EXPECT_FALSE(player.isPlaying());  // nothing to play
  player.clip(TinyClip("a"));
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  // Setting the clip that is already set must not interrupt it; only a different clip stops
  // playback.
  player.clip(player.clip());  // the same clip plays on
  EXPECT_TRUE(player.isPlaying());
  player.clip(TinyClip("b"));
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.clipName(), "b");
}

TEST(AudioPlayerTest, TheGameRunsOnTheSilentDeviceUntilAnotherIsSet) {
  EXPECT_TRUE(AudioDevice::Current().silent());
  RecordingDevice device;
  AudioDevice::SetCurrent(&device);
  EXPECT_EQ(&AudioDevice::Current(), &device);
  // The current device is global and held by pointer, so it is reset before the local device goes
  // out of scope. Null selects the silent device again.
  AudioDevice::SetCurrent(nullptr);
  EXPECT_TRUE(AudioDevice::Current().silent());
}

// Points SDL at an audio driver for one test and puts the old choice back.
class AudioDriver {
 public:
  // Must be created before SdlAudio, because SDL reads the variable when it opens audio. The old
  // value is copied into a string, since setenv may invalidate the pointer that getenv returned.
  explicit AudioDriver(const char* name) {
    if (const char* old = getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (old_) setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  // Empty when the variable was not set, in which case it is removed again and not set to an empty
  // text.
  std::optional<std::string> old_;
};

using SoundWithoutDevice = FreshDataFolder;

TEST_F(SoundWithoutDevice, NoDeviceLogsOneLineAndEverythingStaysSilentButWorks) {
  AudioDriver driver("no-such-driver");
  LogCapture log;
  SdlAudio audio;
  EXPECT_TRUE(audio.silent());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.Count("[SdlAudio][Open]"), 1);

  // A device that failed to open still hands out players that keep track of clip, volume and
  // playing state, so SoundBase needs no special case.
  SoundBase sound(audio);
  SoundBase::PlayMusic("bg", true);
  SoundBase::PlaySound("star", 2, 1.0f);
  SoundBase::PlaySound("cell_correct", 0, 1.0f);
  SoundBase::MuteAllTemporary();
  SoundBase::ResumeFromTempMute();
  EXPECT_EQ(sound.musicAudio->clipName(), "bg");
  EXPECT_TRUE(sound.musicAudio->isPlaying());
  EXPECT_FLOAT_EQ(SoundBase::MusicVolume(), 0.5f);
  // Still the single line from opening: the calls made since then add nothing to the log.
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SoundWithoutDevice, TheMixerPlaysLoopsAndOneShotsOnAnOutputDevice) {
  AudioDriver driver("dummy");  // SDL's driver that consumes sound without hardware
  LogCapture log;
  SdlAudio audio;
  // Calling front() on an empty list is undefined, so the message checks for that first.
  ASSERT_FALSE(audio.silent()) << (log.lines().empty() ? "" : log.lines().front());
  {
    SoundBase sound(audio);
    SoundBase::PlayMusic("bg", true);
    EXPECT_TRUE(sound.musicAudio->isPlaying());
    SoundBase::PlaySound("cell_select", 0, 1.0f);
    SoundBase::MuteAllTemporary();
    SoundBase::ResumeFromTempMute();
    SoundBase::StopMusic();
    EXPECT_FALSE(sound.musicAudio->isPlaying());
  }
  // Clips in other formats are converted; more one-shots than channels take the oldest.
  std::unique_ptr<AudioPlayer> player = audio.CreatePlayer();
  // 22050 mono frames at 22050 Hz, so one second of sound in a format other than the 44100 Hz
  // stereo used further down.
  player->clip(TinyClip("mono", 22050, 1, 22050));
  player->loop(true);
  player->Play();
  EXPECT_TRUE(player->isPlaying());
  // Three times as many shots as there are channels, so later shots have to take channels that are
  // still in use.
  for (int i = 0; i < 3 * SdlAudio::kChannelsPerPlayer; ++i) player->PlayOneShot(TinyClip("shot"), 0.5f);
  player->volume(0.2f);
  // This clip has no frames, so Play has nothing to start and isPlaying must stay false.
  player->clip(TinyClip("empty", 44100, 2, 0));
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  // gtest evaluates the streamed part only when the check fails, and then the log has at least one
  // line, so front() is valid.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// A compressed clip is decoded as it plays: a loop goes on, a one-off ends, and a
// second player's stream takes over from the first.
TEST_F(SoundWithoutDevice, CompressedClipsStreamLoopAndEnd) {
  AudioDriver driver("dummy");
  LogCapture log;
  SdlAudio audio;
  ASSERT_FALSE(audio.silent());
  // Makes a stereo clip of the given length and compresses it, so the players receive encoded data
  // and not plain samples.
  auto packed = [](const char* name, std::size_t frames) {
    AudioClip pcm = *TinyClip(name, 44100, 2, frames);
    return std::make_shared<const AudioClip>(AdpcmCodec::Compress(pcm, true));
  };
  std::unique_ptr<AudioPlayer> music = audio.CreatePlayer();
  music->clip(packed("bg", 2205));  // 50 ms
  music->loop(true);
  music->Play();
  EXPECT_TRUE(music->isPlaying());
  // 300 ms is six times the clip's 50 ms, so a player that is still playing must have looped.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(music->isPlaying());
  music->volume(0.3f);
  std::unique_ptr<AudioPlayer> other = audio.CreatePlayer();
  other->clip(packed("once", 2205));
  other->Play();
  EXPECT_TRUE(other->isPlaying());
  // Starting the second stream ends the first, even though the first was set to loop.
  EXPECT_FALSE(music->isPlaying());
  // The clip itself lasts 50 ms. The five seconds only keep a slow machine from failing and a
  // stream that never ends from hanging the test.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (other->isPlaying() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(other->isPlaying());
  // The player that lost its stream can be started again with the clip it still has.
  music->Play();
  music->Stop();
  EXPECT_FALSE(music->isPlaying());
  other.reset();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SoundWithoutDevice, PlayersKeepTheMixerOpenAfterTheirDeviceIsGone) {
  AudioDriver driver("dummy");
  // Declared outside the block so that it outlives the SdlAudio that made it. The player itself
  // has to keep the mixer open, otherwise Play would run on a closed one.
  std::unique_ptr<AudioPlayer> player;
  {
    SdlAudio audio;
    ASSERT_FALSE(audio.silent());
    player = audio.CreatePlayer();
  }
  player->clip(TinyClip("late"));
  player->loop(true);
  player->Play();
  EXPECT_TRUE(player->isPlaying());
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
}

}  // namespace
}  // namespace quorvel
