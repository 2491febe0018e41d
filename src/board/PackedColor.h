#pragma once
// A cell's colour: four 8-bit channels r, g, b, a (a = 255 opaque).
#include <cstdint>

namespace quorvel {

struct PackedColor {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  constexpr PackedColor() = default;
  constexpr PackedColor(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

  // Packed into 32 bits with r in the lowest byte and a in the highest.
  constexpr uint32_t Packed() const {
    return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16) | (uint32_t{a} << 24);
  }
  constexpr bool operator==(const PackedColor&) const = default;
};

// The colour of an empty cell: white, fully transparent.
inline constexpr PackedColor defaultColor32{255, 255, 255, 0};

}  // namespace quorvel
