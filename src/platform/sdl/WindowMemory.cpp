/*
 * Stores the window's placement as a small JSON object and adapts a stored one to the screens now
 * present. Load gives nothing when the file can't be read or its values are unusable, so a caller
 * must be ready to start without one. A loaded placement goes through Fit with the current
 * screens. No state is kept between calls.
 */
#include "platform/sdl/WindowMemory.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel {
namespace {

// Edges may touch: a window 1920 wide at x 0 is inside a screen 1920 wide. One that straddles two
// screens is inside neither.
bool Inside(const Rect& screen, int x, int y, int w, int h) {
  return x >= screen.x && y >= screen.y && x + w <= screen.x + screen.w && y + h <= screen.y + screen.h;
}

// Half the spare space goes before the window: 540 wide on a 1920 wide screen at x 0 gives x 690.
WindowPlacement CentredOn(const Rect& s, int w, int h, bool fullScreen) {
  return {static_cast<int>(s.x + (s.w - static_cast<float>(w)) / 2), static_cast<int>(s.y + (s.h - static_cast<float>(h)) / 2),
          w, h, fullScreen};
}

}  // namespace

std::optional<WindowPlacement> WindowMemory::Load(const std::filesystem::path& dataDir) {
  const PersistentFolder::ReadResult read = PersistentFolder::Read((dataDir / kFileName).string(), 4096);
  if (read.kind != PersistentFolder::ReadResult::Kind::Ok) return std::nullopt;
  try {
    const std::optional<Json> j = ParseJson(read.text);
    if (!j || !j->is_object()) throw std::runtime_error("not an object");
    WindowPlacement p;
    p.x = j->at("x").get<int>();
    p.y = j->at("y").get<int>();
    p.width = j->at("width").get<int>();
    p.height = j->at("height").get<int>();
    p.fullScreen = j->value("fullScreen", false);
    // These bounds also keep zero out of the divisions in Fit.
    if (p.width < kMinWidth || p.height < kMinHeight || p.width > 16384 || p.height > 16384)
      throw std::runtime_error("size out of range");
    return p;
  } catch (const std::exception& e) {
    Log(std::string("[WindowMemory][Load] Ignoring ") + kFileName + ": " + e.what());
    return std::nullopt;
  }
}

bool WindowMemory::Save(const std::filesystem::path& dataDir, const WindowPlacement& p) {
  Json j = Json::object();
  j["x"] = p.x;
  j["y"] = p.y;
  j["width"] = p.width;
  j["height"] = p.height;
  j["fullScreen"] = p.fullScreen;
  return PersistentFolder::WriteAllText((dataDir / kFileName).string(), DumpJson(j) + "\n");
}

WindowPlacement WindowMemory::Fit(const WindowPlacement& saved, const std::vector<Rect>& screens) {
  if (screens.empty()) return saved;
  for (const Rect& s : screens)
    if (Inside(s, saved.x, saved.y, saved.width, saved.height)) return saved;
  // Off every screen but small enough for one: centred on the first that takes it.
  for (const Rect& s : screens)
    if (static_cast<float>(saved.width) <= s.w && static_cast<float>(saved.height) <= s.h)
      return CentredOn(s, saved.width, saved.height, saved.fullScreen);
  const Rect& big = *std::max_element(screens.begin(), screens.end(), [](const Rect& a, const Rect& b) {
    return a.w * a.h < b.w * b.h;
  });
  // The tighter side sets the scale: 1500 by 2000 on a 2560 by 1440 screen gives k = 0.648, about
  // 972 by 1296. The minimum sizes below win over the scale.
  const float k = std::min(0.9f * big.w / static_cast<float>(saved.width), 0.9f * big.h / static_cast<float>(saved.height));
  const int w = std::max(kMinWidth, static_cast<int>(std::floor(static_cast<float>(saved.width) * k)));
  const int h = std::max(kMinHeight, static_cast<int>(std::floor(static_cast<float>(saved.height) * k)));
  return CentredOn(big, w, h, saved.fullScreen);
}

}  // namespace quorvel
