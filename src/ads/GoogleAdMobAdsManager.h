#pragma once
// The adapter between the advert scheduler and the ad network's SDK: one banner,
// one interstitial and one rewarded ad at a time. It holds no policy.
//
// The SDK fires its events on the network's thread. Every handler is carried over
// to the main thread before it touches the scheduler's markers, times and flags or
// any widget, so the game reads them without a race; loaded and failed-to-load
// events of an ad that a newer request has replaced are dropped on arrival.
#include <memory>
#include <string>

#include "ads/DummyAdMobRewardedAdsObj.h"
#include "platform/Behaviour.h"
#include "platform/adnetwork/AdSdk.h"

namespace quorvel {

class BannerView;
class InterstitialAd;

class GoogleAdMobAdsManager : public Behaviour {
 public:
  explicit GoogleAdMobAdsManager(AdSdk& sdk);
  ~GoogleAdMobAdsManager() override;

  static GoogleAdMobAdsManager* instance() { return instance_; }
  void Start() override;

  static void InitializeAdMob();
  static void RequestBanner(const std::string& adUnitId);
  static void DestroyBannerView();
  static void RequestInterstitial(const std::string& adUnitId);
  static void ShowInterstitial();
  static void DestroyInterstitial();
  static void RequestRewardedVideo(const std::string& adUnitId);
  static bool HasRewardedVideo();
  static bool ShowRewardedVideo();
  static void DestroyRewardedVideo();
  // An interstitial or rewarded video covers the screen.
  static bool FullScreenAdShown();
  // The Back key over it, by the advert's own close rules (AdScreens::Back).
  static void OnBackOverFullScreenAd();

  // Event handlers, main thread.
  void HandleOnAdMobBannerLoaded();
  void HandleOnAdMobBannerFailedToLoad(const std::string& message);
  void HandleOnAdMobInterstitialLoaded();
  void HandleOnAdMobInterstitialFailedToLoad(const std::string& message);
  void HandleOnAdMobInterstitialClosed();
  void HandleOnAdMobRewardedVideoLoaded();
  void HandleOnAdMobRewardedVideoFailedToLoad(const std::string& message);
  void HandleOnAdMobRewardedVideoFailedToShow();
  void HandleOnAdMobUserEarnedReward();
  void HandleOnAdMobRewardedVideoClosed();

  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<InterstitialAd> interstitial;
  std::shared_ptr<RewardedAd> rewardedVideo;

 private:
  // Carries an event from the network's thread to the main thread. It touches only
  // the SDK's queue there; on the main thread it runs while the adapter lives and,
  // for load events, while the ad is still the current one of its format.
  struct Relay {
    AdSdk* sdk;
    std::weak_ptr<int> alive;
    GoogleAdMobAdsManager* adapter;
    void operator()(std::function<void(GoogleAdMobAdsManager&)> fn, std::weak_ptr<AdObject> ad = {}) const;
  };
  Relay relay() { return Relay{&sdk_, alive_, this}; }
  bool IsCurrent(const AdObject* ad) const;
  void RenewRewardedHolder();

  static inline GoogleAdMobAdsManager* instance_ = nullptr;
  AdSdk& sdk_;
  std::unique_ptr<DummyAdMobRewardedAdsObj> holder_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quorvel
