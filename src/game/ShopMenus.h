#pragma once
// Opening and closing the three shop screens for the game controller, and what the
// Back key does while one is shown. The screens themselves are ShopScreensLayout's.
#include "game/ShopScreensLayout.h"

namespace quorvel {

class ShopMenus {
 public:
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
  // The Back key: closes the top-most shop screen; false when none is shown.
  bool AndroidOnBack();
  // Diamond and hint counts on the shop screens.
  void updateCounters();
};

}  // namespace quorvel
