#pragma once
// The Back key of the game scene: the game reads what is on screen into a
// BackKeyScreen, BackKeyRules chooses, and the game carries the choice out.
#include "game/BackKeyRules.h"

namespace quorvel {

// What the Back key needs of the game.
class BackKeyHost {
 public:
  virtual ~BackKeyHost() = default;
  virtual BackKeyScreen ReadBackKeyScreen() const = 0;
  virtual void CarryBackKeyAction(BackKeyAction action) = 0;
};

class BackKey {
 public:
  explicit BackKey(BackKeyHost& game) : game_(game) {}

  void AndroidOnBack() { game_.CarryBackKeyAction(BackKeyRules::Choose(ReadScreen())); }
  BackKeyScreen ReadScreen() const { return game_.ReadBackKeyScreen(); }

 private:
  BackKeyHost& game_;
};

}  // namespace quorvel
