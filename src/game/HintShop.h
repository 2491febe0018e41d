#pragma once
// The hint shop's purchase: five hints for five diamonds after a confirmation, and
// what follows a purchase made because the hints ran out (back to the level, and
// straight to the question whether to use one).
#include "platform/MessageBoxInfo.h"
#include "services/ServicePorts.h"

namespace quorvel {

class Checkout;

// What the hint shop needs of the game.
class HintShopGame {
 public:
  virtual ~HintShopGame() = default;
  // Closes the hint shop (or, without its screen, resumes the level).
  virtual void LeaveHintShop() = 0;
  // Asks whether to use a hint, as the game view's hint button does.
  virtual void AskToUseHint() = 0;
  virtual int levelPlayed() const = 0;
  // The hint and diamond counters follow the saved values.
  virtual void CountersChanged() = 0;
};

class HintShop {
 public:
  static constexpr int hintsPerPurchase = 5;
  static constexpr int priceOfHints = 5;

  HintShop(HintShopGame& game, Checkout& checkout, Dialogs& dialogs, Texts& texts)
      : game_(game), checkout_(checkout), dialogs_(dialogs), texts_(texts) {}

  // Adds to the saved hint count (a purchase's or a reward's goods).
  static void GrantHints(int adding);

  void CloseHintShopMenu() { game_.LeaveHintShop(); }
  void onClickBuyHintsByDiamondsButton();
  void PopConfirmBuyingHintsByDiamonds();
  void handleConfirmBuyingHintsByDiamondsButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  void DoActionsAfterBuyHintsFromNoHintsCase();

 private:
  HintShopGame& game_;
  Checkout& checkout_;
  Dialogs& dialogs_;
  Texts& texts_;
};

}  // namespace quorvel
