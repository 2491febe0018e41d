#include "platform/adnetwork/InterstitialAd.h"

#include "platform/adnetwork/AdSdk.h"

namespace quorvel {

InterstitialAd::InterstitialAd(AdSdk& sdk, std::string adUnitId)
    : AdObject(sdk, AdFormat::Interstitial, std::move(adUnitId)) {}

void InterstitialAd::Show() {
  if (!IsLoaded() || destroyed()) return;
  loaded_ = false;
  const std::string failure = sdk_.network().ShowFailure(AdFormat::Interstitial);
  if (!failure.empty()) {
    Fire([failure](AdObject& ad) {
      auto& self = static_cast<InterstitialAd&>(ad);
      if (self.OnAdFailedToShow) self.OnAdFailedToShow(AdError{failure});
    });
    return;
  }
  auto self = std::static_pointer_cast<InterstitialAd>(shared_from_this());
  AdScreens::Callbacks callbacks;
  callbacks.onClick = [self] { self->Clicked(); };
  callbacks.onClose = [self] {
    self->showing_ = false;
    self->sdk_.network().Deliver([self] {
      if (self->OnAdClosed) self->OnAdClosed();
    });
  };
  showing_ = true;
  sdk_.screens().ShowInterstitial(creative(), std::move(callbacks));
  Report(AdReport::Impression);
}

void InterstitialAd::Destroy() {
  AdObject::Destroy();
  if (!showing_) return;
  showing_ = false;
  sdk_.screens().CloseFullScreen();
}

}  // namespace quorvel
