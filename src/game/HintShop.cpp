/*
 * Sells hints for diamonds in steps: a balance check, a question asked through Checkout, and then
 * a Purchase whose goods and follow-up are callbacks that Checkout receives with the player's
 * answer.
 */
#include "game/HintShop.h"

#include <string>

#include "services/Checkout.h"
#include "state/SaveManager.h"
#include "state/Utility.h"
#include "state/Wallet.h"

namespace quorvel {

void HintShop::GrantHints(int adding) {
  // The saturating sum stops at the integer limit instead of wrapping to a negative count.
  SaveManager::HintCount(Utility::SaturatingAdd(SaveManager::HintCount(), adding));
}

void HintShop::onClickBuyHintsByDiamondsButton() {
  // A balance equal to the price is enough.
  if (checkout_.wallet().Balance() < priceOfHints) {
    dialogs_.Toast(texts_.Localize("You don't have enough diamonds"));
    return;
  }
  PopConfirmBuyingHintsByDiamonds();
}

void HintShop::PopConfirmBuyingHintsByDiamonds() {
  checkout_.Ask(priceOfHints, [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuyingHintsByDiamondsButton(b, p);
  });
}

void HintShop::handleConfirmBuyingHintsByDiamondsButton(const MessageBoxInfo& boxInfo,
                                                        const MessageBoxButtonInfo& buttonInfo) {
  Purchase hints;
  hints.price = priceOfHints;
  hints.goods = [] { GrantHints(hintsPerPurchase); };
  hints.event = "BuyHintsByDiamonds";
  hints.params = {{"level", std::to_string(game_.levelPlayed())}};
  hints.bought = [this] {
    game_.CountersChanged();
    DoActionsAfterBuyHintsFromNoHintsCase();
  };
  checkout_.Answer(hints, boxInfo, buttonInfo);
}

void HintShop::DoActionsAfterBuyHintsFromNoHintsCase() {
  // The shop is left first, so that the question comes up over the level.
  CloseHintShopMenu();
  game_.AskToUseHint();
}

}  // namespace quorvel
