#pragma once
// One slot of the play grid: the view standing there and the cell it shows. The cell
// travels with its view when cells fall.
#include <cstdint>

#include "board/PuzzleCell.h"

namespace quorvel {

// Names one cell view for as long as it is on the board or leaving it.
using CellViewId = int32_t;

struct PlayCell {
  PuzzleCell cellInfo;
  CellViewId view = -1;

  bool operator==(const PlayCell&) const = default;
};

}  // namespace quorvel
