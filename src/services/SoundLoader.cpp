#include "services/SoundLoader.h"

#include <exception>
#include <memory>
#include <string>
#include <system_error>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/AdpcmCodec.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "services/SoundBase.h"
#include "services/SoundLibrary.h"

namespace quorvel {

SoundLoader::~SoundLoader() {
  if (worker_.joinable()) worker_.join();
}

bool SoundLoader::Start() {
  if (worker_.joinable()) return true;
  try {
    worker_ = std::thread([this] { Work(); });
    return true;
  } catch (const std::system_error& e) {
    Log(std::string("[SoundLoader][Start] Cannot start the sound worker, sound stays silent: ") + e.what());
    return false;
  }
}

void SoundLoader::Work() {
  // Behind the main thread on a busy machine: the first frames matter more. (On
  // Linux a thread's nice value is its own.)
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
  try {
    // Effects first: they are small and a click may come soon.
    auto effects = std::make_shared<const SoundLibrary>(SoundLibrary::SynthesizeEffects());
    engine_.Post([effects] { SoundBase::AddClips(*effects); });
    auto music = std::make_shared<SoundLibrary>();
    // Kept compressed, a quarter of its 16-bit size: decoded as it plays.
    music->musicClips.push_back(
        std::make_shared<const AudioClip>(AdpcmCodec::Compress(*SoundLibrary::BackgroundMusic(), true)));
    engine_.Post([music] { SoundBase::AddClips(*music); });
  } catch (const std::exception& e) {
    Log(std::string("[SoundLoader][Work] Synthesis failed, sound stays silent: ") + e.what());
  }
  // The mixes' scratch buffers are freed, but malloc keeps this thread's arena:
  // hand the pages back.
  malloc_trim(0);
  finished_ = true;
}

}  // namespace quorvel
