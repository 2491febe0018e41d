/*
 * Opens, closes and refreshes the shop screens through the node pointers in screens, which must be
 * filled before a menu can appear. Each opening writes the counters first, then activates the
 * screen, then lets ShopManager set up its content. The helpers accept null nodes and texts, so a
 * screen that was not built is passed over.
 */
#include "game/ShopMenus.h"

#include <string>

#include "data/GlobalValue.h"
#include "platform/Animator.h"
#include "platform/base/CrashReporter.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "shop/ShopManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

// Becoming the last sibling puts the screen over the others. The node is activated before the
// trigger is set, so the animator is already on an active node when "Open" arrives.
void Open(Node* n) {
  if (!n) return;
  n->SetAsLastSibling();
  n->SetActive(true);
  if (Animator* a = n->animator()) a->SetTrigger("Open");
}

void Hide(Node* n) {
  if (n) n->SetActive(false);
}

void SetText(Text* t, const std::string& s) {
  // Writes only a changed string, so updateCounters can be called freely without touching labels
  // that are already right.
  if (t && t->text != s) t->text = s;
}

}  // namespace

void ShopMenus::OpenMainShopMenu() {
  CrashReporter::Breadcrumb("[GameManager] Try to open main shop");
  updateCounters();
  Open(screens.mainShopMenuObj);
  ShopManager::InitializeMainShopMenu();
  CrashReporter::Breadcrumb("[GameManager] Main shop opened");
}

void ShopMenus::CloseMainShopMenu() {
  CrashReporter::Breadcrumb("[GameManager] Try to close main shop");
  Hide(screens.mainShopMenuObj);
  // The profiles made for the picture pack are destroyed on closing; without a ShopManager
  // instance this step is skipped.
  if (ShopManager* shop = ShopManager::instance()) shop->profiles().DestroyMainShopProfilePackageProfiles();
  CrashReporter::Breadcrumb("[GameManager] Main shop closed");
}

void ShopMenus::OpenDiamondShopMenu() {
  CrashReporter::Breadcrumb("Try to open diamond shop menu");
  // The two bytes are the UTF-8 multiplication sign: an amount of 2 reads "×2".
  SetText(screens.diamondShopMenuDiamondRewardText, "\xC3\x97" + std::to_string(GlobalValue::diamondAmountOfWatchingAds));
  updateCounters();
  Open(screens.diamondShopMenuObj);
  ShopManager::SetupDiamondShop();
  CrashReporter::Breadcrumb("Diamond shop menu opened");
}

void ShopMenus::CloseDiamondShopMenu() {
  CrashReporter::Breadcrumb("Try to close diamond shop menu");
  Hide(screens.diamondShopMenuObj);
  CrashReporter::Breadcrumb("Diamond shop menu closed");
}

void ShopMenus::OpenHintShopMenu() {
  updateCounters();
  Open(screens.hintShopMenuObj);
  ShopManager::SetupHintShop();
}

void ShopMenus::CloseHintShopMenu() {
  Hide(screens.hintShopMenuObj);
  // The screen is hidden first, so hintShopShown() no longer counts it when the level resumes. The
  // check matters because calling an empty std::function throws.
  if (backToLevel_) backToLevel_();
}

bool ShopMenus::hintShopShown() const { return Shown(screens.hintShopMenuObj); }

bool ShopMenus::anyShown() const {
  return Shown(screens.mainShopMenuObj) || Shown(screens.diamondShopMenuObj) || Shown(screens.hintShopMenuObj);
}

// Sets only the three shop flags; the other fields of screen keep what the caller put there.
void ShopMenus::ReadBackKeyScreen(BackKeyScreen& screen) const {
  screen.diamondShopShown = Shown(screens.diamondShopMenuObj);
  screen.hintShopShown = Shown(screens.hintShopMenuObj);
  screen.mainShopShown = Shown(screens.mainShopMenuObj);
}

void ShopMenus::updateCounters() {
  const std::string diamonds = std::to_string(SaveManager::Diamond());
  SetText(screens.mainShopMenuDiamondText, diamonds);
  SetText(screens.diamondShopMenuDiamondText, diamonds);
  SetText(screens.hintShopMenuDiamondText, diamonds);
  SetText(screens.hintShopMenuHintCountText, std::to_string(SaveManager::HintCount()));
}

}  // namespace quorvel
