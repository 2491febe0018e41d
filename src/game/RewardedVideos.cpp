#include "game/RewardedVideos.h"

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameManager.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "shop/ShopManager.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {

bool RewardedVideos::Watch(RewardType type, const char* watchAdsFor, const char* breadcrumb) {
  if (!AdsCalls::HasRewardedVideo()) return false;
  currRewardedAdsRewardType_ = type;
  AdsCalls::ShowRewardedVideo();
  isWaitingForRewardedVideoEvent_ = true;
  game_.LogEvent("WatchAds", {{"for", watchAdsFor}});
  CrashReporter::Breadcrumb(breadcrumb);
  return true;
}

void RewardedVideos::WatchRewardedVideoForFreeDiamond() {
  if (!ShopManager::UnderDailyLimit()) return;
  Watch(RewardType::GetDiamond, "Free Diamonds", "Try to show rewarded video for free diamonds");
}

void RewardedVideos::WatchRewardedVideoForFreeBrush() {
  Watch(RewardType::GetColorBrush, "Free Brushes", "Try to show rewarded video for free brush");
}

void RewardedVideos::WatchRewardedVideoForFreeHint() {
  Watch(RewardType::GetHint, "Free Hints", "Try to show rewarded video for free hint");
}

bool RewardedVideos::WatchRewardedVideoForAddingSeconds() {
  return Watch(RewardType::AddSeconds, "30 seconds gaming time", "Try to show rewarded video for adding seconds");
}

void RewardedVideos::watchRewardedVideo() {
  if (!isWaitingForRewardedVideoEvent_) return;
  if (GlobalValue::isRewardedVideoShownComplete.load()) {
    GlobalValue::isRewardedVideoShownComplete = false;
    isWaitingForRewardedVideoEvent_ = false;
    getRewardedVideoReward();
  } else if (!GlobalValue::isRewardedVideoPlaying.load()) {
    isWaitingForRewardedVideoEvent_ = false;
    Log("[GameManager] Not played complete rewarded video!");
  }
}

void RewardedVideos::getRewardedVideoReward() {
  switch (currRewardedAdsRewardType_) {
    case RewardType::GetDiamond:
      GameManager::AddDiamondsWithAnimation(GlobalValue::diamondAmountOfWatchingAds);
      SaveManager::WatchedRewardedVideoCountToday(Utility::SaturatingAdd(SaveManager::WatchedRewardedVideoCountToday(), 1));
      // The last video of the day greys its buttons at once, not at the next load.
      ShopManager::CheckAllShopsRewardedAdsButtonsStatus();
      if (ShopManager* shop = ShopManager::instance()) shop->UpdateMainShopButtonsStatus();
      return;
    case RewardType::GetHint:
      GameManager::AddHintCount(1);
      GameManager::DoActionsAfterBuyHintsFromNoHintsCase();
      return;
    case RewardType::GetColorBrush:
      ShopManager::GetFreeBrush();
      return;
    case RewardType::AddSeconds:
      game_.addGamingSecondsAndContinue(false);
      return;
    case RewardType::None:
      return;
  }
}

}  // namespace quorvel
