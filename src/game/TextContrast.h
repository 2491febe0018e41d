#pragma once
// Contrast of text against what it is drawn on, as the web's accessibility rules
// measure it, and the palette's text colour that reads best on a fill.
#include "platform/base/Geometry.h"

namespace quorvel {

class TextContrast {
 public:
  // Body text needs at least this against its background.
  static constexpr float kMinimum = 4.5f;

  // 0 for black to 1 for white, from the colour's sRGB channels (alpha ignored).
  static float RelativeLuminance(Color c);
  // 1 (none) to 21 (black on white); the order of the two colours does not matter.
  static float ContrastRatio(Color a, Color b);
  // The palette's dark text or white, whichever stands out more on fill.
  static Color ReadableOn(Color fill);
};

}  // namespace quorvel
