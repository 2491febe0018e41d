#pragma once
// The Back key of the game scene: reads what is on screen into a BackKeyScreen,
// lets BackKeyRules choose, and carries the choice out on the game controller.
#include <functional>

#include "game/BackKeyRules.h"

namespace quorvel {

class GameManager;

class BackKey {
 public:
  explicit BackKey(GameManager& game) : game_(game) {}

  void AndroidOnBack();
  BackKeyScreen ReadScreen() const;

  // Screens of other parts, handed over by the scene; unset reads as not shown.
  // A share is running (the main menu's share button).
  std::function<bool()> isSharingGame;
  std::function<bool()> mainMenuShown;
  std::function<void()> CloseMainMenu;
  // The first pass's gift box.
  std::function<bool()> giftBoxShown;

 private:
  static bool Ask(const std::function<bool()>& f) { return f && f(); }
  void Carry(BackKeyAction action);

  GameManager& game_;
};

}  // namespace quorvel
