#pragma once
// Opened fonts by pixel size and weight, for the renderers. Each cache holds one
// reference on SDL_ttf.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "platform/base/Geometry.h"
#include "platform/Text.h"

namespace quorvel {

class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Regular and bold font files; found once per process.
  static std::filesystem::path FindFont(bool bold);
  // nullptr when no font can be opened (logged once).
  TTF_Font* Get(int size, bool bold);
  // Sets the alignment used for wrapped lines.
  static void AlignWrapped(TTF_Font* font, HAlign align);
  // One line's size in pixels; shaped once per text, size and weight (auto-sized
  // texts ask every frame).
  Vec2 LineSize(const std::string& text, int size, bool bold);
  static constexpr size_t kMaxMeasured = 2048;

 private:
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::tuple<std::string, int, bool>, Vec2> measured_;
  bool ready_ = false;
};

}  // namespace quorvel
