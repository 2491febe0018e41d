/*
 * Turns sRGB channels into linear light, weighs them into a luminance and compares two luminances
 * as a ratio.
 */
#include "game/TextContrast.h"

#include <algorithm>
#include <cmath>

namespace quorvel {
namespace {

float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float TextContrast::RelativeLuminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float TextContrast::ContrastRatio(Color a, Color b) {
  const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color TextContrast::ReadableOn(Color fill) {
  // A tie goes to palette::text.
  return ContrastRatio(palette::text, fill) >= ContrastRatio(palette::panel, fill) ? palette::text : palette::panel;
}

}  // namespace quorvel
