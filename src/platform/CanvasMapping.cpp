/*
 * Fits the layout to a window by choosing one of three cases: wide, letterboxed portrait, or
 * portrait across the full width. Each case uses a single scale for both axes.
 */
#include "platform/CanvasMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/LayoutChooser.h"

namespace quorvel {

CanvasMapping CanvasMapping::ForWindow(int widthPx, int heightPx) {
  // Sizes below 1 count as 1, so neither side is zero in the divisions below.
  const float w = static_cast<float>(std::max(1, widthPx));
  const float h = static_cast<float>(std::max(1, heightPx));
  CanvasMapping m;
  if (LayoutChooser::Choose(widthPx, heightPx).wide) {
    m.wide = true;
    m.pixelsPerUnit = h / LayoutChooser::kWideHeight;
    m.layoutHeight = LayoutChooser::kWideHeight;
    m.layoutWidth = w / m.pixelsPerUnit;
    m.canvasPx = {0, 0, w, h};
    return m;
  }
  // Integer arithmetic for the test: exactly 9:16 is not letterboxed.
  if (int64_t{std::max(1, widthPx)} * 16 > int64_t{std::max(1, heightPx)} * 9) {
    // A 1200 x 1920 window that gets here has scale 1 and a canvas 1080 wide, with 60 pixels left
    // on either side.
    m.pixelsPerUnit = h / kPortraitHeight;
    m.layoutHeight = kPortraitHeight;
    const float canvasW = kLayoutWidth * m.pixelsPerUnit;
    m.canvasPx = {std::round((w - canvasW) * 0.5f), 0, canvasW, h};
  } else {
    m.pixelsPerUnit = w / kLayoutWidth;
    m.layoutHeight = kLayoutWidth * h / w;
    m.canvasPx = {0, 0, w, h};
  }
  return m;
}

}  // namespace quorvel
