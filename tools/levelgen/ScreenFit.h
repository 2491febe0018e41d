#pragma once
// Whether a grid can be shown with cells large enough to touch: on a 1080 x 1920
// portrait screen (layout units), less the game view's top bar with the hint strip
// below it, the banner space and any side margin. The defaults are the game view's
// own numbers: its top bar and hint strip, a 320 x 50 banner across the screen's
// width (168.75, taken as 170), and a board that may use the full width.
#include "board/LayoutLimits.h"

namespace quorvel {

struct ScreenFit {
  float screenWidth = 1080;
  float screenHeight = 1920;
  float topBarAndHintStrip = LayoutLimits::kTopBarHeight + LayoutLimits::kHintStripHeight;
  float bannerSpace = LayoutLimits::kBannerSpace;
  float sideMargin = 0;
  float minCellSize = LayoutLimits::kMinCellSize;

  constexpr float AreaWidth() const { return screenWidth - 2 * sideMargin; }
  constexpr float AreaHeight() const { return screenHeight - topBarAndHintStrip - bannerSpace; }
  // Side of a square cell when the grid fills as much of the area as it can; 0 for an empty grid.
  float CellSize(int width, int height) const;
  bool Fits(int width, int height) const { return CellSize(width, height) >= minCellSize; }
};

// The game accepts exactly what fits by the tool's defaults.
static_assert(LayoutLimits::kAreaWidth == ScreenFit{}.AreaWidth() && LayoutLimits::kAreaHeight == ScreenFit{}.AreaHeight());

}  // namespace quorvel
