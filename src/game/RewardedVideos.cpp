/*
 * Requests a rewarded video, remembers what it should pay, and pays once the video is known to be
 * complete. Watch starts it and sets a waiting flag; watchRewardedVideo then has to be called
 * repeatedly, as it reads two shared flags and ends the wait on either outcome. A single type is
 * remembered, so only one reward can be pending.
 */
#include "game/RewardedVideos.h"

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/HintShop.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "shop/ShopManager.h"
#include "state/SaveManager.h"
#include "state/Utility.h"
#include "state/Wallet.h"

namespace quorvel {

// False means no video was ready and no state changed; true means one was requested, not that it
// was watched.
bool RewardedVideos::Watch(RewardType type, const char* watchAdsFor, const char* breadcrumb) {
  if (!adverts_.HasRewardedVideo()) return false;
  currRewardedAdsRewardType_ = type;
  adverts_.ShowRewardedVideo();
  isWaitingForRewardedVideoEvent_ = true;
  analytics_.LogEvent("WatchAds", {{"for", watchAdsFor}});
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
  // Completion is tested before playing, so a finished video that has already stopped still pays.
  // Both flags are cleared before paying, so the next poll does not pay again.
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
      // The day's count goes up inside the callback given to Earn; the saturating add keeps it
      // from overflowing.
      wallet_.Earn(GlobalValue::diamondAmountOfWatchingAds, [] {
        SaveManager::WatchedRewardedVideoCountToday(Utility::SaturatingAdd(SaveManager::WatchedRewardedVideoCountToday(), 1));
      });
      game_.DiamondsEarned(GlobalValue::diamondAmountOfWatchingAds);
      return;
    case RewardType::GetHint:
      wallet_.Earn(0, [] { HintShop::GrantHints(1); });
      game_.HintEarned();
      return;
    case RewardType::GetColorBrush:
      game_.FreeBrushEarned();
      return;
    case RewardType::AddSeconds:
      game_.SecondsEarned();
      return;
    case RewardType::None:
      return;
  }
}

}  // namespace quorvel
