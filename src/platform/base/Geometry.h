#pragma once
// Small value types of the widget layer. Layout units: the screen is 1080 wide.
#include <algorithm>
#include <cstdint>

namespace quorvel {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

// Axis-aligned rectangle, (x, y) its top-left corner, y pointing down.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  // True when the two share some area (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  // The shared part of two overlapping rectangles.
  constexpr Rect Intersection(const Rect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    return {x0, y0, std::min(x + w, o.x + o.w) - x0, std::min(y + h, o.y + o.h) - y0};
  }
  constexpr bool operator==(const Rect&) const = default;
};

// Colour with channels 0..1, as the widgets use it.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  static constexpr Color RGB(uint32_t hex, float alpha = 1.0f) {
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
  }
  static constexpr Color Bytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
};

inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline constexpr Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The game's palette.
namespace palette {
inline constexpr Color background = Color::RGB(0xFFF8EC);
// The bars beside a letterboxed canvas: the background a shade darker.
inline constexpr Color letterbox = Color::RGB(0xEFE4D2);
inline constexpr Color panel = Color::RGB(0xFFFFFF);
inline constexpr Color shadow = Color::RGB(0x2B2B2B, 0.12f);
inline constexpr Color primary = Color::RGB(0xF4C02F);
inline constexpr Color warning = Color::RGB(0xEF6C43);
inline constexpr Color text = Color::RGB(0x2B2B2B);
inline constexpr Color secondary = Color::RGB(0x5D5F84);
inline constexpr Color success = Color::RGB(0x4DAF7C);
inline constexpr Color locked = Color::RGB(0xC9C6C0);
inline constexpr Color dim = Color::RGB(0x000000, 0.55f);
}  // namespace palette

}  // namespace quorvel
