/*
 * Plays clips through SDL_mixer, with one output shared by the SdlAudio objects and players that
 * are alive. Each player owns a block of mixer channels: the first for its main clip, the others
 * for one-shot effects. Plain clips become chunks that are cached for the life of the session,
 * while a compressed clip is decoded on the audio thread inside the music hook. There is one such
 * stream for the whole session, so a player that starts one takes it from the player before. Where
 * no output opens, players are silent ones.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace quorvel {

// The one open SDL_mixer output: its channel blocks and the chunks made from clips.
class SdlMixerSession {
 public:
  // nullptr (after one log line) when no output can be opened.
  static std::shared_ptr<SdlMixerSession> Open();
  ~SdlMixerSession();
  SdlMixerSession(const SdlMixerSession&) = delete;
  SdlMixerSession& operator=(const SdlMixerSession&) = delete;

  // First channel of a free block of SdlAudio::kChannelsPerPlayer channels.
  int AcquireBlock();
  void ReleaseBlock(int first);
  // The chunk for a clip in the output's format, made on first use; nullptr for an
  // empty or unplayable clip.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);

  // A compressed clip is not a chunk: it is decoded as it plays, through the
  // mixer's music hook, one at a time (the music). owner: the player playing it.
  void PlayStream(const void* owner, const AudioClipPtr& clip, bool loop, float volume);
  void StopStream(const void* owner);
  bool StreamPlaying(const void* owner);
  void StreamVolume(const void* owner, float volume);

 private:
  // Shared between the players' calls and the audio thread, so each access holds streamMutex_.
  struct Stream {
    // Only compared, never dereferenced.
    const void* owner = nullptr;
    AudioClipPtr clip;
    std::optional<AdpcmCodec::Decoder> decoder;
    bool loop = false;
    bool playing = false;
    int volume = MIX_MAX_VOLUME;
  };
  // Runs on the audio thread; the music is mixed first, so it writes the buffer.
  static void MixStream(void* session, Uint8* bytes, int length);

  SdlMixerSession(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), channels_(channels) {}

  struct CachedChunk {
    AudioClipPtr clip;  // keeps the samples a quick-loaded chunk points into
    std::vector<Uint8> converted;
    Mix_Chunk* chunk = nullptr;
  };

  int frequency_;
  Uint16 format_;
  int channels_;
  // Channels handed out so far; it only grows, and released blocks wait in freeBlocks_.
  int allocatedChannels_ = 0;
  std::vector<int> freeBlocks_;
  // Keyed by address: the clip held in each entry keeps that address from being reused by another
  // clip.
  std::map<const AudioClip*, CachedChunk> chunks_;
  std::mutex streamMutex_;
  Stream stream_;
  bool hooked_ = false;
};

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;

// Maps 0 to 1 onto the mixer's 0 to 128 and clamps the rest: 0.5 gives 64, 1.5 gives 128.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class SdlAudioPlayer : public AudioPlayer {
 public:
  SdlAudioPlayer(std::shared_ptr<SdlMixerSession> mixer, int firstChannel)
      : mixer_(std::move(mixer)), first_(firstChannel) {
    // The one-shot channels form a group tagged with the block's first channel.
    Mix_GroupChannels(first_ + 1, first_ + SdlAudio::kChannelsPerPlayer - 1, first_);
    oneShotScale_.fill(1.0f);
    ApplyVolume();
  }

  // The block goes back last, silent, ungrouped and at full volume, because the next player may be
  // given it at once. Stopping the stream also clears the owner, so a later player at the same
  // address is not taken for this one.
  ~SdlAudioPlayer() override {
    mixer_->StopStream(this);
    for (int ch = first_; ch < first_ + SdlAudio::kChannelsPerPlayer; ++ch) {
      Mix_HaltChannel(ch);
      Mix_Volume(ch, MIX_MAX_VOLUME);
    }
    Mix_GroupChannels(first_ + 1, first_ + SdlAudio::kChannelsPerPlayer - 1, -1);
    mixer_->ReleaseBlock(first_);
  }

  void Play() override {
    if (clip() && clip()->compressed()) {
      // A main clip sounds either on the channel or in the stream, so starting one kind stops the
      // other.
      Mix_HaltChannel(first_);
      mixer_->PlayStream(this, clip(), loop(), volume());
      return;
    }
    mixer_->StopStream(this);
    Mix_Chunk* chunk = clip() ? mixer_->ChunkFor(clip()) : nullptr;
    if (!chunk) return;
    Mix_Volume(first_, MixerVolume(volume()));
    if (Mix_PlayChannel(first_, chunk, loop() ? -1 : 0) < 0) LogOnce(playFailed_, "Play");
  }

  // Effects started with PlayOneShot play on to their end.
  void Stop() override {
    Mix_HaltChannel(first_);
    mixer_->StopStream(this);
  }

  bool isPlaying() const override { return Mix_Playing(first_) != 0 || mixer_->StreamPlaying(this); }

  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) override {
    Mix_Chunk* chunk = oneShot ? mixer_->ChunkFor(oneShot) : nullptr;
    if (!chunk) return;
    int ch = Mix_GroupAvailable(first_);
    if (ch < 0) ch = Mix_GroupOldest(first_);  // all busy: the oldest effect gives way
    if (ch < 0) return;
    // A scale above 1 is kept, since only the product is clamped: volume 0.5 with scale 1.5 plays
    // at 0.75, which is 96 of 128.
    const float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // Remembered so that ApplyVolume can rework the volume of an effect that is still playing.
    oneShotScale_[static_cast<std::size_t>(ch - first_)] = scale;
    Mix_Volume(ch, MixerVolume(volume() * scale));
    if (Mix_PlayChannel(ch, chunk, 0) < 0) LogOnce(oneShotFailed_, "PlayOneShot");
  }

 protected:
  void ApplyVolume() override {
    mixer_->StreamVolume(this, volume());
    Mix_Volume(first_, MixerVolume(volume()));
    for (int i = 1; i < SdlAudio::kChannelsPerPlayer; ++i)
      Mix_Volume(first_ + i, MixerVolume(volume() * oneShotScale_[static_cast<std::size_t>(i)]));
  }

 private:
  // A failing mixer would fail on every effect: one line is enough.
  static void LogOnce(bool& logged, const char* op) {
    if (logged) return;
    logged = true;
    Log(std::string("[SdlAudio][") + op + "] Cannot play: " + Mix_GetError());
  }

  // Keeps the output open while the player lives, even after its SdlAudio is gone.
  std::shared_ptr<SdlMixerSession> mixer_;
  int first_;
  std::array<float, SdlAudio::kChannelsPerPlayer> oneShotScale_{};
  bool playFailed_ = false;
  bool oneShotFailed_ = false;
};

// Weak, so the output closes with its last user, and a later SdlAudio opens a new one.
std::weak_ptr<SdlMixerSession>& OpenSession() {
  static std::weak_ptr<SdlMixerSession> session;
  return session;
}

}  // namespace

std::shared_ptr<SdlMixerSession> SdlMixerSession::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log(std::string("[SdlAudio][Open] No audio device, sound stays silent: ") + SDL_GetError());
    return nullptr;
  }
  // No format changes allowed: SDL converts for the hardware, our clips load as they are.
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kChunkSize, nullptr, 0) != 0) {
    Log(std::string("[SdlAudio][Open] No audio device, sound stays silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = kFrequency, channels = kChannels;
  Uint16 format = AUDIO_S16SYS;
  Mix_QuerySpec(&frequency, &format, &channels);
  // From zero channels, AcquireBlock can number its blocks from 0.
  Mix_AllocateChannels(0);
  return std::shared_ptr<SdlMixerSession>(new SdlMixerSession(frequency, format, channels));
}

// The hook goes first because it uses this object, then the channels stop before their chunks are
// freed. Mix_FreeChunk leaves a quick-loaded buffer alone; the cache entry owns it.
SdlMixerSession::~SdlMixerSession() {
  if (hooked_) Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [key, cached] : chunks_) Mix_FreeChunk(cached.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerSession::AcquireBlock() {
  if (!freeBlocks_.empty()) {
    const int first = freeBlocks_.back();
    freeBlocks_.pop_back();
    return first;
  }
  const int first = allocatedChannels_;
  allocatedChannels_ += SdlAudio::kChannelsPerPlayer;
  Mix_AllocateChannels(allocatedChannels_);
  return first;
}

void SdlMixerSession::ReleaseBlock(int first) { freeBlocks_.push_back(first); }

Mix_Chunk* SdlMixerSession::ChunkFor(const AudioClipPtr& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  if (clip->samples.empty()) return nullptr;
  const std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
  // Up to 268435455 bytes pass, so the casts to Uint32 and int below lose nothing.
  if (!clip->valid() || bytes > std::numeric_limits<int>::max() / 8) {
    Log("[SdlAudio][ChunkFor] Clip \"" + clip->name + "\" cannot be played");
    return nullptr;
  }
  CachedChunk cached;
  cached.clip = clip;
  Uint8* data = nullptr;
  Uint32 length = static_cast<Uint32>(bytes);
  if (clip->sampleRate == frequency_ && clip->channels == channels_ && format_ == AUDIO_S16SYS) {
    // The mixer only reads a quick-loaded buffer; the clip stays alive in the cache.
    data = const_cast<Uint8*>(reinterpret_cast<const Uint8*>(clip->samples.data()));
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
      Log("[SdlAudio][ChunkFor] Cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
      return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage: a mono 22050 Hz clip
    // for a stereo 44100 Hz output ends about four times as long.
    cached.converted.resize(bytes * static_cast<std::size_t>(cvt.len_mult));
    std::copy_n(reinterpret_cast<const Uint8*>(clip->samples.data()), bytes, cached.converted.begin());
    cvt.buf = cached.converted.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
      Log("[SdlAudio][ChunkFor] Cannot convert clip \"" + clip->name + "\": " + SDL_GetError());
      return nullptr;
    }
    cached.converted.resize(cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes);
    data = cached.converted.data();
    length = static_cast<Uint32>(cached.converted.size());
  }
  cached.chunk = Mix_QuickLoad_RAW(data, length);
  if (!cached.chunk) {
    Log("[SdlAudio][ChunkFor] Cannot load clip \"" + clip->name + "\": " + Mix_GetError());
    return nullptr;
  }
  // Moving the entry moves the vector without relocating its samples, so the chunk's pointer stays
  // good.
  return chunks_.emplace(clip.get(), std::move(cached)).first->second.chunk;
}

void SdlMixerSession::PlayStream(const void* owner, const AudioClipPtr& clip, bool loop, float volume) {
  // The decoder writes straight into the output buffer with no conversion, so the clip must match
  // it exactly. A clip that does not leaves the current stream as it was.
  if (!clip->valid() || clip->sampleRate != frequency_ || clip->channels != channels_ || format_ != AUDIO_S16SYS) {
    Log("[SdlAudio][PlayStream] Clip \"" + clip->name + "\" cannot be played");
    return;
  }
  {
    std::lock_guard lock(streamMutex_);
    stream_.owner = owner;
    stream_.clip = clip;
    stream_.decoder.emplace(*clip);
    stream_.loop = loop;
    stream_.volume = MixerVolume(volume);
    stream_.playing = true;
  }
  // Outside streamMutex_: SDL_mixer locks the audio device here, and the callback takes the mutex
  // with that lock held, so holding both in the other order could deadlock.
  if (!hooked_) {
    Mix_HookMusic(&SdlMixerSession::MixStream, this);
    hooked_ = true;
  }
}

void SdlMixerSession::StopStream(const void* owner) {
  std::lock_guard lock(streamMutex_);
  // A player that has lost the stream must not stop its successor's music.
  if (stream_.owner != owner) return;
  stream_.playing = false;
  stream_.owner = nullptr;
}

bool SdlMixerSession::StreamPlaying(const void* owner) {
  std::lock_guard lock(streamMutex_);
  return stream_.owner == owner && stream_.playing;
}

void SdlMixerSession::StreamVolume(const void* owner, float volume) {
  std::lock_guard lock(streamMutex_);
  if (stream_.owner == owner) stream_.volume = MixerVolume(volume);
}

void SdlMixerSession::MixStream(void* session, Uint8* bytes, int length) {
  auto* self = static_cast<SdlMixerSession*>(session);
  auto* out = reinterpret_cast<std::int16_t*>(bytes);
  // Samples, not frames: 4096 bytes are 2048 samples, or 1024 stereo frames.
  const std::size_t n = static_cast<std::size_t>(std::max(length, 0)) / sizeof(std::int16_t);
  std::size_t done = 0;
  std::lock_guard lock(self->streamMutex_);
  Stream& s = self->stream_;
  while (s.playing && s.decoder && done < n) {
    const std::size_t frames = s.decoder->Decode({out + done, n - done});
    done += frames * static_cast<std::size_t>(self->channels_);
    if (frames > 0) continue;
    // No frames means the end of the clip. An empty looping clip has to stop here, or the loop
    // would spin forever with the mutex held.
    if (!s.loop || s.clip->frameCount() == 0) {
      s.playing = false;
      break;
    }
    s.decoder->Restart();
  }
  for (std::size_t i = 0; i < done; ++i) out[i] = static_cast<std::int16_t>(out[i] * s.volume / MIX_MAX_VOLUME);
  // The rest is silence, the whole buffer when nothing plays.
  std::fill(out + done, out + n, std::int16_t{0});
}

SdlAudio::SdlAudio() {
  mixer_ = OpenSession().lock();
  if (mixer_) return;
  mixer_ = SdlMixerSession::Open();
  // After a failed open this stores an empty pointer, so the next SdlAudio tries again.
  OpenSession() = mixer_;
}

SdlAudio::~SdlAudio() = default;

std::unique_ptr<AudioPlayer> SdlAudio::CreatePlayer() {
  if (!mixer_) return std::make_unique<SilentAudioPlayer>();
  return std::make_unique<SdlAudioPlayer>(mixer_, mixer_->AcquireBlock());
}

}  // namespace quorvel
