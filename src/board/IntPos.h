#pragma once
// A grid position: x is the column (0 leftmost), y the row (0 at the bottom, growing up).
#include <cstdint>

namespace quorvel {

struct IntPos {
  int32_t x = 0, y = 0;

  constexpr IntPos() = default;
  constexpr IntPos(int32_t x_, int32_t y_) : x(x_), y(y_) {}
  constexpr bool operator==(const IntPos&) const = default;
};

// Marks "no cell" in the selection.
inline constexpr IntPos invalidIntPos{-1, -1};

}  // namespace quorvel
