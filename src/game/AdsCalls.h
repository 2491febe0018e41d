#pragma once
// The game's calls into the advert scheduler, gathered in one place.
namespace quorvel {

class RewardedVideoWatcher;

class AdsCalls {
 public:
  static bool HasRewardedVideo();
  static void ShowRewardedVideo();
  static void ShowBanner(bool show);
  static void ShowInterstitial();
  // The level start's status check, when a scheduler exists.
  static void CheckRefreshAds();
  // An interstitial or a rewarded video on screen, and the Back key given to it.
  static bool FullScreenAdShown();
  static void OnBackOverFullScreenAd();
  // The rewarded video's readiness changes reach watcher while it watches.
  static void Watch(RewardedVideoWatcher& watcher);
  static void Unwatch(RewardedVideoWatcher& watcher);
};

}  // namespace quorvel
