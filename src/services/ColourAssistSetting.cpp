/*
 * Keeps the current colour-vision mode in two places: an override held in memory, which wins, and
 * the saved setting behind it. Drawn reads the mode at each call, so a change shows the next time
 * a colour is asked for.
 */
#include "services/ColourAssistSetting.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "colour/ColourAssist.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::optional<Vision>& OverrideSlot() {
  static std::optional<Vision> slot;
  return slot;
}

// Clamping first keeps the cast in range; 0.5 becomes 127.5 and rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

Vision ColourAssistSetting::Current() {
  if (OverrideSlot()) return *OverrideSlot();
  return static_cast<Vision>(SaveManager::ColourAssist());
}

void ColourAssistSetting::Choose(Vision vision) {
  // Without this an override would go on hiding the new choice.
  OverrideSlot().reset();
  SaveManager::ColourAssist(static_cast<int>(vision));
}

void ColourAssistSetting::Override(Vision vision) { OverrideSlot() = vision; }
void ColourAssistSetting::ClearOverride() { OverrideSlot().reset(); }

Vision ColourAssistSetting::Next(Vision vision) {
  switch (vision) {
    case Vision::Normal:
      return Vision::Protan;
    case Vision::Protan:
      return Vision::Deutan;
    case Vision::Deutan:
      return Vision::Tritan;
    case Vision::Tritan:
      break;
  }
  // Tritan wraps round to here, and so does a value outside the enum.
  return Vision::Normal;
}

const char* ColourAssistSetting::Phrase(Vision vision) {
  switch (vision) {
    case Vision::Protan:
      return "Red-green (protan)";
    case Vision::Deutan:
      return "Red-green (deutan)";
    case Vision::Tritan:
      return "Blue-yellow (tritan)";
    case Vision::Normal:
      break;
  }
  return "Off";
}

Color ColourAssistSetting::Drawn(Color colour) {
  const Vision v = Current();
  // Returned as it is, without the rounding to bytes below.
  if (v == Vision::Normal) return colour;
  const Srgb out = ColourAssist::Remap(v, Srgb{Byte(colour.r), Byte(colour.g), Byte(colour.b)});
  return Color::Bytes(out.r, out.g, out.b, Byte(colour.a));
}

}  // namespace quorvel
