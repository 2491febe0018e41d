/*
 * Forwards the game's advert calls to the scheduler and the AdMob manager. Most go to static
 * functions, while watching and the refresh check need the scheduler instance and are dropped when
 * there is none.
 */
#include "game/AdsCalls.h"

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobAdsManager.h"

namespace quorvel {

bool AdsCalls::HasRewardedVideo() { return AdsManager::HasRewardedVideo(); }

void AdsCalls::ShowRewardedVideo() { AdsManager::ShowRewardedVideo(); }

void AdsCalls::ShowBanner(bool show) { AdsManager::ShowBanner(show); }

void AdsCalls::ShowInterstitial() { AdsManager::ShowInterstitial(); }

// A watcher passed in before a scheduler exists is not remembered, so the caller has to call this
// again later.
void AdsCalls::Watch(RewardedVideoWatcher& watcher) {
  if (AdsManager* ads = AdsManager::instance()) ads->Watch(watcher);
}

void AdsCalls::Unwatch(RewardedVideoWatcher& watcher) {
  if (AdsManager* ads = AdsManager::instance()) ads->Unwatch(watcher);
}

void AdsCalls::CheckRefreshAds() {
  if (AdsManager* ads = AdsManager::instance()) ads->CheckRefreshAds();
}

}  // namespace quorvel

namespace quorvel {

bool AdsCalls::FullScreenAdShown() { return GoogleAdMobAdsManager::FullScreenAdShown(); }

void AdsCalls::OnBackOverFullScreenAd() { GoogleAdMobAdsManager::OnBackOverFullScreenAd(); }

}  // namespace quorvel
