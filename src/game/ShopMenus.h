#pragma once
// Opening and closing the three shop screens for the game controller, and what the
// Back key does while one is shown. The screens themselves are ShopScreensLayout's.
#include <functional>

#include "game/BackKeyRules.h"
#include "game/ShopScreensLayout.h"

namespace quorvel {

class ShopMenus {
 public:
  // backToLevel resumes the level a closed hint shop leaves.
  explicit ShopMenus(std::function<void()> backToLevel) : backToLevel_(std::move(backToLevel)) {}

  ShopScreens screens;

  void OpenMainShopMenu();
  void CloseMainShopMenu();
  void OpenDiamondShopMenu();
  void CloseDiamondShopMenu();
  void OpenHintShopMenu();
  // Closing the hint shop always goes back to play.
  void CloseHintShopMenu();
  bool hintShopShown() const;
  bool anyShown() const;
  // What the Back key's rules need to know of the shop screens.
  void ReadBackKeyScreen(BackKeyScreen& screen) const;
  // Diamond and hint counts on the shop screens.
  void updateCounters();

 private:
  std::function<void()> backToLevel_;
};

}  // namespace quorvel
