#pragma once
// The window's size, place and full-screen state, kept in the data folder
// ("window.json") and given back at the next start. A saved window that no longer
// fits the screens (a smaller monitor, one unplugged) falls back to a size and place
// that fit.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

struct WindowPlacement {
  int x = 0, y = 0, width = 540, height = 960;
  bool fullScreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

class WindowMemory {
 public:
  static constexpr const char* kFileName = "window.json";
  // No screen is usable below this; the window cannot be made smaller.
  static constexpr int kMinWidth = 480, kMinHeight = 540;

  static std::optional<WindowPlacement> Load(const std::filesystem::path& dataDir);
  static bool Save(const std::filesystem::path& dataDir, const WindowPlacement& p);
  // The placement to open with on these screens (usable areas, pixels): the saved
  // one when it fits one of them; a window too large for every screen shrinks to
  // 90 % of the largest, keeping its aspect, centred there; one off every screen is
  // centred on the first. No screens: the placement unchanged.
  static WindowPlacement Fit(const WindowPlacement& saved, const std::vector<Rect>& screens);
};

}  // namespace quorvel
