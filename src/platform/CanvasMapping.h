#pragma once
// Where the layout lies in a window. Portrait: 1080 units wide; a window at least as
// tall as 9:16 shows it across its whole width, the layout's height following the
// aspect, and a wider one letterboxes a 1080 x 1920 canvas scaled to the window's
// height, centred on whole pixels, with bars at the sides. Wide (LayoutChooser): the
// whole window, LayoutChooser::kWideHeight units high and as wide as the aspect asks.
#include "platform/base/Geometry.h"

namespace quorvel {

struct CanvasMapping {
  static constexpr float kLayoutWidth = 1080.0f;
  static constexpr float kPortraitHeight = 1920.0f;

  Rect canvasPx{0, 0, 1080, 1920};  // the layout's area in window pixels
  float pixelsPerUnit = 1;
  float layoutHeight = kPortraitHeight;
  float layoutWidth = kLayoutWidth;
  bool wide = false;

  static CanvasMapping ForWindow(int widthPx, int heightPx);

  bool letterboxed(int widthPx) const { return canvasPx.w < static_cast<float>(widthPx); }
  Vec2 LayoutToScreen(Vec2 p) const { return {canvasPx.x + p.x * pixelsPerUnit, canvasPx.y + p.y * pixelsPerUnit}; }
  Vec2 ScreenToLayout(Vec2 px) const {
    return {(px.x - canvasPx.x) / pixelsPerUnit, (px.y - canvasPx.y) / pixelsPerUnit};
  }
  Rect LayoutToScreen(const Rect& r) const {
    const Vec2 p = LayoutToScreen(Vec2{r.x, r.y});
    return {p.x, p.y, r.w * pixelsPerUnit, r.h * pixelsPerUnit};
  }
};

}  // namespace quorvel
