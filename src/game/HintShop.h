#pragma once
// The hint shop's purchase: five hints for five diamonds after a confirmation, and
// what follows a purchase made because the hints ran out (back to the level, and
// straight to the question whether to use one).
#include "platform/MessageBoxInfo.h"

namespace quorvel {

class GameManager;

class HintShop {
 public:
  static constexpr int hintsPerPurchase = 5;
  static constexpr int priceOfHints = 5;

  explicit HintShop(GameManager& game) : game_(game) {}

  void CloseHintShopMenu();
  void onClickBuyHintsByDiamondsButton();
  void PopConfirmBuyingHintsByDiamonds();
  void handleConfirmBuyingHintsByDiamondsButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  void DoActionsAfterBuyHintsFromNoHintsCase();

 private:
  GameManager& game_;
};

}  // namespace quorvel
