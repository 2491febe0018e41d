#pragma once
// The Back key of the game scene: reads what is on screen into a BackKeyScreen,
// lets BackKeyRules choose, and carries the choice out on the game controller.
#include "game/BackKeyRules.h"

namespace quorvel {

class GameManager;

class BackKey {
 public:
  explicit BackKey(GameManager& game) : game_(game) {}

  void AndroidOnBack();
  BackKeyScreen ReadScreen() const;

 private:
  void Carry(BackKeyAction action);

  GameManager& game_;
};

}  // namespace quorvel
