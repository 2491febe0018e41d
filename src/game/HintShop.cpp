#include "game/HintShop.h"

#include <string>

#include "game/GameManager.h"
#include "game/ServiceCalls.h"
#include "game/ShopMenus.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase, const std::vector<std::string>& args = {}) {
  return ServiceCalls::Localize(phrase, args);
}

}  // namespace

void HintShop::CloseHintShopMenu() {
  if (ShopMenus* menus = game_.shopMenus()) {
    menus->CloseHintShopMenu();
    return;
  }
  game_.ChangeState(GameState::Playing);
}

void HintShop::onClickBuyHintsByDiamondsButton() {
  if (SaveManager::Diamond() < priceOfHints) {
    ServiceCalls::Toast(L("You don't have enough diamonds"));
    return;
  }
  PopConfirmBuyingHintsByDiamonds();
}

void HintShop::PopConfirmBuyingHintsByDiamonds() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBuyingHintsByDiamondsButton(b, p);
  };
  ServiceCalls::PopMessageBox("", L("Get this item for {0} diamonds?", {std::to_string(priceOfHints)}),
                              {L("Cancel"), L("YES(confirm)")}, handler);
}

void HintShop::handleConfirmBuyingHintsByDiamondsButton(const MessageBoxInfo& boxInfo,
                                                        const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text != L("YES(confirm)")) return;
  ServiceCalls::PlaySound("shopping");
  GameManager::AddHintCount(hintsPerPurchase);
  GameManager::AddDiamond(-priceOfHints);
  DoActionsAfterBuyHintsFromNoHintsCase();
  game_.LogEvent("BuyHintsByDiamonds", {{"level", std::to_string(game_.currentLevel())}});
}

void HintShop::DoActionsAfterBuyHintsFromNoHintsCase() {
  CloseHintShopMenu();
  game_.onClickHintButtonOnGameView();
}

}  // namespace quorvel
