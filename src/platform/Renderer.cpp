/*
 * Works out the pixel size, area and position of text inside a rectangle. The functions keep no
 * state and depend only on their arguments and text measurement.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

namespace quorvel {

int Renderer::FitTextSize(const Text& text, const Rect& px, float pixelSize) {
  int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
  if (!text.autoSize) return size;
  const float scale = pixelSize / std::max(text.fontSize, 1.0f);
  // The minimum scales with the requested size: fontSize 24 drawn at 48 gives scale 2, so minSize
  // 12 becomes 24 pixels.
  const int smallest = std::max(1, static_cast<int>(std::lround(text.minSize * scale)));
  while (size > smallest) {
    const Vec2 m = MeasureText(text.text, static_cast<float>(size), text.bold, text.wrap ? px.w : 0);
    if (m.x <= px.w && m.y <= px.h) break;
    // Shrinks by about a twelfth but at least 1, so the loop ends: 48, 44, 41 and so on. The
    // smallest size is returned even if the text still does not fit.
    size = std::max(smallest, size - std::max(1, size / 12));
  }
  return size;
}

Rect Renderer::TextArea(const Text& text, const Rect& px, float pixelsPerUnit) {
  if (!(text.padding > 0) || !(pixelsPerUnit > 0)) return px;
  // The cap leaves at least one pixel of width: for a width of 10 the inset stops at 4.5.
  const float inset = std::min(text.padding * pixelsPerUnit, px.w * 0.5f - 0.5f);
  if (!(inset > 0)) return px;
  return {px.x + inset, px.y, px.w - 2 * inset, px.h};
}

Vec2 Renderer::PlaceText(const Text& text, const Rect& px, int w, int h) {
  float x = px.x, y = px.y;
  if (text.hAlign == HAlign::Center) x += (px.w - static_cast<float>(w)) * 0.5f;
  if (text.hAlign == HAlign::Right) x += px.w - static_cast<float>(w);
  if (text.vAlign == VAlign::Middle) y += (px.h - static_cast<float>(h)) * 0.5f;
  if (text.vAlign == VAlign::Bottom) y += px.h - static_cast<float>(h);
  // Whole pixels, so glyph edges are not blurred by a fractional offset.
  return {std::round(x), std::round(y)};
}

}  // namespace quorvel
