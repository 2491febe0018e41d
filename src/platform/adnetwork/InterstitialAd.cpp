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
    // Destroy closes a showing advert too; a destroyed ad tells no one (its owner
    // may be gone by the time the network's thread gets to it).
    self->sdk_.network().Deliver([self] {
      if (!self->destroyed() && self->OnAdClosed) self->OnAdClosed();
    });
  };
  showing_ = true;
  sdk_.screens().ShowInterstitial(creative(), std::move(callbacks));
  Report(AdReport::Impression);
}

void InterstitialAd::Destroy() {
  AdObject::Destroy();
  // CloseFullScreen names no ad, so calling it when not showing could close another's screen.
  if (!showing_) return;
  showing_ = false;
  sdk_.screens().CloseFullScreen();
}

}  // namespace quorvel
