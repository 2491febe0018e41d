/*
 * Changes the saved balance and brings the screen in step with it in two stages. ShowAdded fills
 * and triggers both animations at once, then a task run by the owner waits and calls
 * updateDiamondRelatedUI, which reads the balance afresh and hides the animations. AddToBalance
 * touches only the save, so a caller that wants the counters to follow must ask for a refresh too.
 */
#include "game/DiamondWallet.h"

#include <string>

#include "game/MainViewWidgets.h"
#include "game/ShopMenus.h"
#include "platform/Animator.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}

void ShowAnimation(Node* n) {
  if (!n) return;
  n->SetActive(true);
  if (n->animator()) n->animator()->SetTrigger("Added");
}

}  // namespace

void DiamondWallet::AddToBalance(int adding) {
  SaveManager::Diamond(Utility::SaturatingAdd(SaveManager::Diamond(), adding));
}

void DiamondWallet::ShowAdded(int amount) {
  // Appended rather than "+" + ...: GCC 12 at -O3 sees a false overflow in the prepend.
  std::string text = "+";
  text += std::to_string(amount);
  // The text is replaced, not summed: +5 followed by +10 within the wait reads +10.
  SetText(anims_.diamondAddedAnimationDiamondText, text);
  SetText(anims_.diamondShopDiamondAddedAnimationDiamondText, text);
  ShowAnimation(anims_.diamondAddedAnimationObj);
  ShowAnimation(anims_.diamondShopDiamondAddedAnimationObj);
  delayUpdateDiamondRelatedUI(1.0f);
}

void DiamondWallet::updateDiamondRelatedUI() {
  SetText(main_.mainMenuDiamondText, std::to_string(SaveManager::Diamond()));
  if (shopMenus_) shopMenus_->updateCounters();
  for (Node* n : {anims_.diamondAddedAnimationObj, anims_.diamondShopDiamondAddedAnimationObj}) {
    if (n) n->SetActive(false);
  }
}

void DiamondWallet::delayUpdateDiamondRelatedUI(float delayInSeconds) {
  RestartTask(owner_, runningDelayUpdateDiamondRelatedUICor_, delayUpdateDiamondRelatedUICor(delayInSeconds));
}

Task DiamondWallet::delayUpdateDiamondRelatedUICor(float delayInSeconds) {
  if (delayInSeconds > 0) {
    co_await WaitForSeconds{delayInSeconds};
  } else {
    // Without a delay the refresh still waits a frame, so the counters don't change inside the
    // caller's own call.
    co_await NextFrame{};
  }
  // Cleared before the refresh, so refreshPending is already false while the counters are written.
  runningDelayUpdateDiamondRelatedUICor_ = {};
  updateDiamondRelatedUI();
}

}  // namespace quorvel
