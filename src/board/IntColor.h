#pragma once
// A line's end colour as stored in layouts; channels are meant to hold 0..255 but a
// hand-made layout may hold anything, so they stay full integers.
#include <cstdint>

#include "platform/base/Json.h"

namespace quorvel {

struct IntColor {
  int32_t r = 0, g = 0, b = 0, a = 0;

  constexpr IntColor() = default;
  constexpr IntColor(int32_t r_, int32_t g_, int32_t b_, int32_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const IntColor&) const = default;
};

inline constexpr IntColor defaultIntColor{255, 255, 255, 0};

QUORVEL_JSON_RECORD(IntColor, r, g, b, a)

}  // namespace quorvel
