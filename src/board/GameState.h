#pragma once
// The state of one attempt at a level. Shared by the board and the game controller;
// the numeric values are part of saved and dumped state, so keep them.
#include <cstdint>

namespace quorvel {

enum class GameState : int32_t {
  PrepareGame = 0,
  CountDownPreparing = 1,
  Playing = 2,
  Pausing = 3,
  Win = 4,
  Lose = 5,
};

}  // namespace quorvel
