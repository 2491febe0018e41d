#pragma once
// One slot of the play grid: the view standing there and the cell it shows. The cell
// travels with its view when cells fall.
#include "board/BoardView.h"
#include "board/PuzzleCell.h"

namespace quorvel {

struct PlayCell {
  PuzzleCell cellInfo;
  CellViewId view = -1;

  bool operator==(const PlayCell&) const = default;
};

}  // namespace quorvel
