#pragma once
// The shape of a board without its colours: which cells belong to the same line.
// Two layouts with the same signature look alike to the player; a board and its
// mirror image share one.
#include <string>

#include "board/Grid.h"
#include "board/PuzzleCell.h"

namespace quorvel {

class LevelSignature {
 public:
  static std::string Of(const Grid<PuzzleCell>& board);

 private:
  static std::string Scan(const Grid<PuzzleCell>& board, bool mirrored);
};

}  // namespace quorvel
