/*
 * Opens DejaVu fonts through SDL_ttf on first request and keeps them, failures included, until the
 * cache ends. LineSize measures through Get and remembers its results, so a repeated text costs
 * one map lookup. If SDL_ttf does not start, Get gives nullptr and sizes come out as zero.
 */
#include "platform/sdl/FontCache.h"

#include <cstdlib>
#include <vector>

#include "platform/base/Log.h"

namespace quorvel {

FontCache::FontCache() {
  ready_ = TTF_Init() == 0;  // counted: paired with TTF_Quit below
  if (!ready_) Log(std::string("[FontCache][Init] Text disabled: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ready_) TTF_Quit();
}

std::filesystem::path FontCache::FindFont(bool bold) {
  const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::vector<std::filesystem::path> dirs;
  if (const char* env = std::getenv("QUORVEL_FONT_DIR")) dirs.emplace_back(env);
  dirs.emplace_back("/usr/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/local/share/fonts/truetype/dejavu");
  dirs.emplace_back("/usr/share/fonts/TTF");
  for (const auto& d : dirs) {
    // With the error code, a folder that cannot be read counts as not having the font instead of
    // throwing.
    std::error_code ec;
    if (std::filesystem::exists(d / name, ec)) return d / name;
  }
  return {};
}

TTF_Font* FontCache::Get(int size, bool bold) {
  if (!ready_) return nullptr;
  const auto key = std::make_pair(size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Looked up on the first call in the process, so a later change of QUORVEL_FONT_DIR has no
  // effect here.
  static const std::filesystem::path regular = FindFont(false), heavy = FindFont(true);
  // Without a bold file, bold text uses the regular one.
  const auto& file = bold && !heavy.empty() ? heavy : regular;
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
  if (!font && fonts_.empty()) Log("[FontCache][Get] No usable font (install fonts-dejavu-core)");
  // A nullptr is stored as well: the same size is not tried again, and the map is no longer empty,
  // which keeps the log to one line.
  fonts_[key] = font;
  return font;
}

void FontCache::AlignWrapped(TTF_Font* font, HAlign align) {
  TTF_SetFontWrappedAlign(font, align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                : align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                         : TTF_WRAPPED_ALIGN_CENTER);
}

Vec2 FontCache::LineSize(const std::string& text, int size, bool bold) {
  auto key = std::make_tuple(text, size, bold);
  if (auto it = measured_.find(key); it != measured_.end()) return it->second;
  TTF_Font* font = Get(size, bold);
  int w = 0, h = 0;
  if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  const Vec2 m{static_cast<float>(w), static_cast<float>(h)};
  // Texts that keep changing (a clock) would fill it: start over now and then.
  if (measured_.size() >= kMaxMeasured) measured_.clear();
  if (font) measured_.emplace(std::move(key), m);
  return m;
}

}  // namespace quorvel
