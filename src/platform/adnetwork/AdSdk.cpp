/*
 * Builds banner, interstitial and rewarded ads that hold a reference to this SDK, so it must
 * outlive them.
 */
#include "platform/adnetwork/AdSdk.h"

#include "platform/Engine.h"
#include "platform/adnetwork/BannerView.h"
#include "platform/adnetwork/InterstitialAd.h"
#include "platform/adnetwork/RewardedAd.h"

namespace quorvel {

AdSdk::AdSdk(AdNetwork& network, MainThreadPoster post) : network_(network), post_(std::move(post)) {
  // Without a poster, the engine current at construction is used for good; if there was none,
  // posted closures are dropped unrun.
  if (!post_) {
    Engine* engine = Engine::Current();
    post_ = [engine](std::function<void()> fn) {
      if (engine) engine->Post(std::move(fn));
    };
  }
}

AdSdk::~AdSdk() = default;

void AdSdk::Initialize(std::function<void()> done) { network_.Initialize(std::move(done)); }

std::shared_ptr<BannerView> AdSdk::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
  // The -1 marker becomes the real layout width here, before the banner stores its size.
  if (size.width == AdSize::FullWidth) size.width = Engine::kLayoutWidth;
  // make_shared could not reach the private constructor; friendship lets this new do so.
  return std::shared_ptr<BannerView>(new BannerView(*this, adUnitId, size, position));
}

std::shared_ptr<InterstitialAd> AdSdk::CreateInterstitial(const std::string& adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(*this, adUnitId));
}

std::shared_ptr<RewardedAd> AdSdk::CreateRewarded(const std::string& adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(*this, adUnitId));
}

}  // namespace quorvel
