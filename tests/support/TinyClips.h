#pragma once
// Small named stand-ins for the synthesised clips: tests follow the names, not the
// sound.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "services/SoundLibrary.h"

namespace quorvel::support {

inline AudioClipPtr TinyClip(const std::string& name, int sampleRate = 44100, int channels = 2,
                             std::size_t frames = 441) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate;
  clip->channels = channels;
  clip->samples.assign(frames * static_cast<std::size_t>(channels), 1000);
  return clip;
}

// Every clip the game plays, the music under these names.
inline SoundLibrary TinyLibrary(const std::vector<std::string>& music = {"title", "bg"}) {
  SoundLibrary lib;
  for (const std::string& name : music) lib.musicClips.push_back(TinyClip(name));
  lib.normal_click = TinyClip("normal_click");
  lib.level_finish = TinyClip("level_finish");
  lib.level_failed = TinyClip("level_failed");
  lib.cell_select = TinyClip("cell_select");
  lib.cell_correct = TinyClip("cell_correct");
  lib.cell_wrong = TinyClip("cell_wrong");
  lib.shopping = TinyClip("shopping");
  lib.star = {TinyClip("star0"), TinyClip("star1"), TinyClip("star2")};
  return lib;
}

}  // namespace quorvel::support
