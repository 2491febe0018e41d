#pragma once
// A board's lines and touching cells as the colour-vision assist takes them
// (AssistPalette), read from the grid alone, so the game and the level tool build the
// same one: a line's cells are ordered from the end colour that comes first in
// (r, g, b) order, by their distance from it; two cells touch when they share a side.
#include <vector>

#include "board/Grid.h"
#include "board/PuzzleCell.h"
#include "colour/AssistPalette.h"

namespace quorvel {

class BoardColours {
 public:
  static constexpr Srgb background{0xFF, 0xF8, 0xEC};

  struct Built {
    PaletteBoard board;
    // For each line, the grid cells of board.lines[line] in the same order.
    std::vector<std::vector<PuzzleCell>> cells;
  };
  static Built FromGrid(const Grid<PuzzleCell>& grid, int lineCount);
  static Srgb ToSrgb(PackedColor c) { return {c.r, c.g, c.b}; }
};

}  // namespace quorvel
