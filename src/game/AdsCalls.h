#pragma once
// The game's calls into the advert scheduler, gathered in one place.
namespace quorvel {

class RewardedVideoWatcher;

// The rewarded video as the game's parts see it.
class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual bool HasRewardedVideo() const = 0;
  virtual void ShowRewardedVideo() = 0;
};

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

// The advert scheduler of the app.
class LiveAdverts : public Adverts {
 public:
  bool HasRewardedVideo() const override { return AdsCalls::HasRewardedVideo(); }
  void ShowRewardedVideo() override { AdsCalls::ShowRewardedVideo(); }
};

}  // namespace quorvel
