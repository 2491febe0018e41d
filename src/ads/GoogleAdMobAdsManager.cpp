/*
 * Turns the scheduler's static calls into SDK calls and the SDK's events into changes of
 * AdsManager's state. Each request makes a new ad, stores it as the current one of its format,
 * hooks up its events and only then starts the load. Events pass through Relay to a handler on the
 * main thread: a load sets the scheduler's marker, a failed load asks for the next waterfall cell,
 * and the close of an interstitial or rewarded video asks for a reload. An adapter must be
 * constructed before AdsManager starts, or the SDK is not initialised.
 */
#include "ads/GoogleAdMobAdsManager.h"

#include <exception>

#include "ads/AdsManager.h"
#include "platform/base/Log.h"
#include "platform/adnetwork/BannerView.h"
#include "platform/adnetwork/InterstitialAd.h"
#include "platform/adnetwork/RewardedAd.h"

namespace quorvel {

GoogleAdMobAdsManager::GoogleAdMobAdsManager(AdSdk& sdk) : sdk_(sdk) { instance_ = this; }

GoogleAdMobAdsManager::~GoogleAdMobAdsManager() {
  if (instance_ == this) instance_ = nullptr;
  if (bannerView) bannerView->Destroy();
  if (interstitial) interstitial->Destroy();
}

void GoogleAdMobAdsManager::Start() { RenewRewardedHolder(); }

void GoogleAdMobAdsManager::Relay::operator()(std::function<void(GoogleAdMobAdsManager&)> fn,
                                              std::weak_ptr<AdObject> ad) const {
  // Close, reward and failed-to-show events pass no ad; an empty weak pointer counts as expired,
  // so they run without the current-ad test and still update the playing and showing flags after a
  // newer request.
  const bool checkCurrent = !ad.expired();
  sdk->PostToMain([alive = alive, adapter = adapter, ad, checkCurrent, fn = std::move(fn)] {
    // alive_ is a member of the adapter, so a failed lock means the adapter is gone and its raw
    // pointer must not be used. The test holds only if the adapter is also destroyed on the main
    // thread.
    if (!alive.lock()) return;
    if (checkCurrent) {
      std::shared_ptr<AdObject> a = ad.lock();
      if (!a || !adapter->IsCurrent(a.get())) return;
    }
    try {
      fn(*adapter);
    } catch (const std::exception& e) {
      Log(std::string("[GoogleAdMobAdsManager][Relay] Exception occurred: ") + e.what());
    }
  });
}

bool GoogleAdMobAdsManager::IsCurrent(const AdObject* ad) const {
  return ad == bannerView.get() || ad == interstitial.get() || ad == rewardedVideo.get();
}

void GoogleAdMobAdsManager::InitializeAdMob() {
  if (!instance_) return;
  instance_->sdk_.Initialize([] {});
}

// ---- Banner ----

void GoogleAdMobAdsManager::RequestBanner(const std::string& adUnitId) {
  GoogleAdMobAdsManager* self = instance_;
  if (!self) return;
  if (self->bannerView) self->bannerView->Destroy();
  const AdSize size = AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(AdSize::FullWidth);
  std::shared_ptr<BannerView> banner = self->sdk_.CreateBanner(adUnitId, size, AdPosition::Bottom);
  self->bannerView = banner;
  // The callbacks are stored in the ad itself, so a shared pointer captured in them would keep the
  // ad alive for ever.
  std::weak_ptr<AdObject> weak = banner;
  const Relay onMain = self->relay();
  banner->OnAdLoaded = [onMain, weak] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobBannerLoaded(); }, weak); };
  banner->OnAdFailedToLoad = [onMain, weak](const AdError& e) {
    // Copies the message on the network's thread, as the error is only a reference to the
    // callback's argument.
    onMain([m = e.GetMessage()](GoogleAdMobAdsManager& a) { a.HandleOnAdMobBannerFailedToLoad(m); }, weak);
  };
  banner->LoadAd(AdRequest{});
}

void GoogleAdMobAdsManager::HandleOnAdMobBannerLoaded() {
  Log("[GoogleAdMobAdsManager] Banner loaded!");
  AdsManager* ads = AdsManager::instance();
  if (!ads) return;
  ads->currBannerLoaded = "admob";
  // The marker has to be set first: ShowBanner(false) ends in HideBanner, which destroys the
  // banner only when the marker names AdMob.
  if (!ads->isBannerNeedToShow) AdsManager::ShowBanner(false);
}

void GoogleAdMobAdsManager::HandleOnAdMobBannerFailedToLoad(const std::string& message) {
  Log("[GoogleAdMobAdsManager] Banner loaded failed with message: " + message);
  // No delay and a waterfall retry: the next cell is requested at once, without spending a retry.
  AdsManager::DelayRetryReloadBanner(0, true);
}

void GoogleAdMobAdsManager::DestroyBannerView() {
  if (instance_ && instance_->bannerView) instance_->bannerView->Destroy();
}

// ---- Interstitial ----

void GoogleAdMobAdsManager::RequestInterstitial(const std::string& adUnitId) {
  GoogleAdMobAdsManager* self = instance_;
  if (!self) return;
  std::shared_ptr<InterstitialAd> ad = self->sdk_.CreateInterstitial(adUnitId);
  self->interstitial = ad;
  std::weak_ptr<AdObject> weak = ad;
  const Relay onMain = self->relay();
  ad->OnAdLoaded = [onMain, weak] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobInterstitialLoaded(); }, weak); };
  ad->OnAdFailedToLoad = [onMain, weak](const AdError& e) {
    onMain([m = e.GetMessage()](GoogleAdMobAdsManager& a) { a.HandleOnAdMobInterstitialFailedToLoad(m); }, weak);
  };
  ad->OnAdClosed = [onMain] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobInterstitialClosed(); }); };
  // An interstitial that cannot show closes at once: the game must not stay frozen
  // waiting for a close that never comes.
  ad->OnAdFailedToShow = [onMain](const AdError& e) {
    onMain([m = e.GetMessage()](GoogleAdMobAdsManager& a) {
      Log("[GoogleAdMobAdsManager] Interstitial failed to show with message: " + m);
      a.HandleOnAdMobInterstitialClosed();
    });
  };
  ad->LoadAd(AdRequest{});
}

void GoogleAdMobAdsManager::HandleOnAdMobInterstitialLoaded() {
  Log("[GoogleAdMobAdsManager] Interstitial loaded");
  if (AdsManager* ads = AdsManager::instance()) {
    ads->latestLoadedInterstitialInSeconds = AdsManager::Now();
    ads->currInterstitialLoaded = "admob";
  }
}

void GoogleAdMobAdsManager::HandleOnAdMobInterstitialFailedToLoad(const std::string& message) {
  Log("[GoogleAdMobAdsManager] Interstitial loaded failed with message: " + message);
  AdsManager::DelayRetryReloadInterstitial(0, true);
}

void GoogleAdMobAdsManager::HandleOnAdMobInterstitialClosed() { AdsManager::HandleOnInterstitialClosed(); }

void GoogleAdMobAdsManager::ShowInterstitial() {
  if (!instance_ || !instance_->interstitial || !instance_->interstitial->IsLoaded()) return;
  instance_->interstitial->Show();
  // The close event comes back through the main thread's queue, so its handler runs after this
  // line and its false is the value that stays.
  AdsManager::isInterstitialShowing = true;
}

void GoogleAdMobAdsManager::DestroyInterstitial() {
  if (instance_ && instance_->interstitial) instance_->interstitial->Destroy();
}

// ---- Rewarded video ----

void GoogleAdMobAdsManager::RequestRewardedVideo(const std::string& adUnitId) {
  GoogleAdMobAdsManager* self = instance_;
  if (!self) return;
  std::shared_ptr<RewardedAd> ad = self->sdk_.CreateRewarded(adUnitId);
  self->rewardedVideo = ad;
  std::weak_ptr<AdObject> weak = ad;
  const Relay onMain = self->relay();
  ad->OnAdLoaded = [onMain, weak] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobRewardedVideoLoaded(); }, weak); };
  ad->OnAdFailedToLoad = [onMain, weak](const AdError& e) {
    onMain([m = e.GetMessage()](GoogleAdMobAdsManager& a) { a.HandleOnAdMobRewardedVideoFailedToLoad(m); }, weak);
  };
  ad->OnAdFailedToShow = [onMain](const AdError&) {
    onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobRewardedVideoFailedToShow(); });
  };
  ad->OnUserEarnedReward = [onMain] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobUserEarnedReward(); }); };
  ad->OnAdClosed = [onMain] { onMain([](GoogleAdMobAdsManager& a) { a.HandleOnAdMobRewardedVideoClosed(); }); };
  ad->LoadAd(AdRequest{});
}

void GoogleAdMobAdsManager::HandleOnAdMobRewardedVideoLoaded() {
  Log("[GoogleAdMobAdsManager] Rewarded viedo loaded");
  if (AdsManager* ads = AdsManager::instance()) {
    ads->latestLoadedRewardedVideoInSeconds = AdsManager::Now();
    ads->currRewardedVideoLoaded = "admob";
  }
  // Watchers are told after the marker is set, because AdsManager::HasRewardedVideo needs both the
  // marker and a loaded ad to answer true.
  AdsManager::CheckRewardedVideoRelatedButtons();
}

void GoogleAdMobAdsManager::HandleOnAdMobRewardedVideoFailedToLoad(const std::string& message) {
  Log("[GoogleAdMobAdsManager] Rewarded viedo loaded failed with message: " + message);
  AdsManager::CheckRewardedVideoRelatedButtons();
  AdsManager::DelayRetryReloadRewardedVideo(0, true);
}

void GoogleAdMobAdsManager::HandleOnAdMobRewardedVideoFailedToShow() {
  AdsManager::isRewardedVideoPlaying = false;
  if (AdsManager* ads = AdsManager::instance()) {
    // With the marker already empty, the forced reload skips its destroy step and Request does not
    // take the failed video for a loaded one.
    ads->currRewardedVideoLoaded = "";
    ads->ForceRetryReloadRewardedVideo();
  }
}

void GoogleAdMobAdsManager::HandleOnAdMobUserEarnedReward() {
  // Only this event sets the flag, so a video closed without a reward leaves it false. Playing
  // ends here already; the close event that follows starts the reload.
  AdsManager::isRewardedVideoShownComplete = true;
  AdsManager::isRewardedVideoPlaying = false;
}

void GoogleAdMobAdsManager::HandleOnAdMobRewardedVideoClosed() { AdsManager::HandleRewardedVideoCloseEvent(); }

bool GoogleAdMobAdsManager::HasRewardedVideo() {
  return instance_ && instance_->rewardedVideo && instance_->rewardedVideo->IsLoaded();
}

bool GoogleAdMobAdsManager::ShowRewardedVideo() {
  // Also covers a missing adapter or ad, so the pointers below can be used; a false answer makes
  // the scheduler reload.
  if (!HasRewardedVideo()) return false;
  instance_->rewardedVideo->Show();
  return true;
}

bool GoogleAdMobAdsManager::FullScreenAdShown() { return instance_ && instance_->sdk_.screens().fullScreenShown(); }

void GoogleAdMobAdsManager::OnBackOverFullScreenAd() {
  if (instance_) instance_->sdk_.screens().Back();
}

void GoogleAdMobAdsManager::DestroyRewardedVideo() {
  if (!instance_) return;
  instance_->RenewRewardedHolder();
}

void GoogleAdMobAdsManager::RenewRewardedHolder() {
  holder_ = std::make_unique<DummyAdMobRewardedAdsObj>();
  // The new holder's ad is null, so this lets go of the current video, and HasRewardedVideo
  // answers false until a new request has loaded.
  rewardedVideo = holder_->rewardedVideoAdMob;
}

}  // namespace quorvel
