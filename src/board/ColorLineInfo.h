#pragma once
// Length and end colours of a line the generator is about to insert.
#include <cstdint>

#include "board/IntColor.h"

namespace quorvel {

struct ColorLineInfo {
  int32_t len = -1;  // below 2: insert nothing
  IntColor color1 = defaultIntColor;
  IntColor color2 = defaultIntColor;

  constexpr ColorLineInfo() = default;
  constexpr ColorLineInfo(int32_t len_, IntColor color1_, IntColor color2_)
      : len(len_), color1(color1_), color2(color2_) {}
  constexpr bool operator==(const ColorLineInfo&) const = default;
};

inline constexpr ColorLineInfo defaultColorLineInfo{-1, defaultIntColor, defaultIntColor};

}  // namespace quorvel
