#pragma once
// The colours a board's cells are drawn in. With the colour-vision assist off they are
// the cells' own; with it on, the palette AssistPalette finds for this board and that
// viewer, looked up by line and colour. A colour it does not know (a generated board
// before its palette, a swatch) takes the assist's plain remap.
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>

#include "board/Grid.h"
#include "board/PuzzleCell.h"
#include "colour/VisionSimulation.h"

namespace quorvel {

class BoardPalette {
 public:
  void Build(const Grid<PuzzleCell>& grid, int lineCount, Vision vision);
  void Clear(Vision vision);
  Vision vision() const { return vision_; }

  PackedColor Drawn(const PuzzleCell& cell) const;
  // By colour alone (the hint strip shows a line's colours).
  PackedColor Drawn(PackedColor colour) const;

 private:
  Vision vision_ = Vision::Normal;
  std::map<std::pair<int, uint32_t>, PackedColor> byCell_;
  std::unordered_map<uint32_t, PackedColor> byColour_;
};

}  // namespace quorvel
