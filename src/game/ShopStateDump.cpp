/*
 * Gathers the shop's state into one JSON object. Which screens are open is read from the node
 * handles passed in, the balances and the day's offers from SaveManager, and the connection and
 * countdown details from the ShopManager instance, if there is one.
 */
#include "game/ShopStateDump.h"

#include "game/ShopScreensLayout.h"
#include "platform/Node.h"
#include "shop/ShopManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

// A handle that was never filled in is null and counts as not shown, so a default ShopScreens
// gives an empty list.
bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

Json Offers() {
  return Json{{"brushS", SaveManager::SavedMainShopBrush_S_Index()},
              {"brushM", SaveManager::SavedMainShopBrush_M_Index()},
              {"brushL", SaveManager::SavedMainShopBrush_L_Index()},
              {"colorPack", SaveManager::SavedMainShopColorPackIndex()},
              {"profilePack", SaveManager::SavedMainShopProfilePackIndex()},
              {"freeBrushColorType", SaveManager::SavedMainShopFreeBrushColorType()},
              {"freeBrushIndex", SaveManager::SavedMainShopFreeBrushIndex()}};
}

}  // namespace

Json ShopStateDump::Dump(const ShopScreens& screens) {
  Json shown = Json::array();
  // Listed bottom to top as they open: the diamond shop can stand over the main shop.
  for (const Node* n : {screens.mainShopMenuObj, screens.diamondShopMenuObj, screens.hintShopMenuObj}) {
    if (Shown(n)) shown.push_back(n->name());
  }
  Json j = Json::object();
  j["shown"] = std::move(shown);
  j["diamonds"] = SaveManager::Diamond();
  j["hints"] = SaveManager::HintCount();
  j["watchedRewardedVideoCountToday"] = SaveManager::WatchedRewardedVideoCountToday();
  const ShopManager* shop = ShopManager::instance();
  j["rewardedVideoReady"] = shop && shop->videoReady();
  j["isWaitingTimestamp"] = ShopManager::isWaitingTimestamp;
  // With no instance these keys are left out altogether, so a reader must allow for their absence;
  // rewardedVideoReady is still written, as false, and the static isWaitingTimestamp is read
  // either way.
  if (shop) {
    j["cannotConnect"] = Shown(shop->cannotConnectToServerCanvasObj);
    j["offersShown"] = Shown(shop->mainShopBottomCanvasScrollViewObj);
    j["timestampStatus"] = shop->logString_CheckTimestampFromFirebase();
    j["lastTimestampInMilliSeconds"] = shop->lastTimestampInMilliSeconds();
    j["countdownSecondsInFloat"] = shop->countdownSecondsInFloat;
  }
  j["offers"] = Offers();
  return j;
}

}  // namespace quorvel
