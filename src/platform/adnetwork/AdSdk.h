#pragma once
// The SDK face of the ad network: creates banners, interstitials and rewarded ads
// that load from the network and show through our own screens. Ad events fire on
// the network's thread, never on the main thread: whoever handles them must carry
// their work over to the main thread itself.
#include <functional>
#include <memory>
#include <string>

#include "platform/adnetwork/AdNetwork.h"
#include "platform/adnetwork/AdScreens.h"

namespace quorvel {

class BannerView;
class InterstitialAd;
class RewardedAd;

class AdSdk {
 public:
  using MainThreadPoster = std::function<void(std::function<void()>)>;

  // post runs a closure on the main thread (the engine's queue by default).
  explicit AdSdk(AdNetwork& network, MainThreadPoster post = {});
  ~AdSdk();
  AdSdk(const AdSdk&) = delete;
  AdSdk& operator=(const AdSdk&) = delete;

  void Initialize(std::function<void()> done);
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position);
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId);
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId);

  AdNetwork& network() { return network_; }
  AdScreens& screens() { return screens_; }
  void PostToMain(std::function<void()> fn) const { post_(std::move(fn)); }

 private:
  AdNetwork& network_;
  MainThreadPoster post_;
  AdScreens screens_;
};

}  // namespace quorvel
