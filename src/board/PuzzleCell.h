#pragma once
// One cell of the board: its colour and the index of the colour line it belongs to.
#include <cstdint>

#include "board/PackedColor.h"

namespace quorvel {

struct PuzzleCell {
  PackedColor color = defaultColor32;
  int32_t innerIndex = -1;  // -1: empty

  constexpr PuzzleCell() = default;
  constexpr PuzzleCell(PackedColor color_, int32_t innerIndex_) : color(color_), innerIndex(innerIndex_) {}
  constexpr bool IsEmpty() const { return innerIndex == -1; }
  constexpr bool operator==(const PuzzleCell&) const = default;
};

// The shared empty cell that cells created at the top of a column during play show.
inline constexpr PuzzleCell dummyPuzzleCell{defaultColor32, -1};

}  // namespace quorvel
