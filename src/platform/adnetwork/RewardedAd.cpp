#include "platform/adnetwork/RewardedAd.h"

#include "platform/adnetwork/AdSdk.h"

namespace quorvel {

RewardedAd::RewardedAd(AdSdk& sdk, std::string adUnitId) : AdObject(sdk, AdFormat::Rewarded, std::move(adUnitId)) {}

void RewardedAd::Show() {
  if (!IsLoaded() || destroyed()) return;
  loaded_ = false;
  const std::string failure = sdk_.network().ShowFailure(AdFormat::Rewarded);
  if (!failure.empty()) {
    Fire([failure](AdObject& ad) {
      auto& self = static_cast<RewardedAd&>(ad);
      if (self.OnAdFailedToShow) self.OnAdFailedToShow(AdError{failure});
    });
    return;
  }
  // The screens keep the ad alive while it shows: its events still reach the
  // player even if the scheduler has already dropped it.
  auto self = std::static_pointer_cast<RewardedAd>(shared_from_this());
  AdScreens::Callbacks callbacks;
  callbacks.onClick = [self] { self->Clicked(); };
  callbacks.onEarned = [self] {
    self->Report(AdReport::RewardedComplete);
    self->sdk_.network().Deliver([self] {
      if (self->OnUserEarnedReward) self->OnUserEarnedReward();
    });
  };
  callbacks.onClose = [self] {
    self->sdk_.network().Deliver([self] {
      if (self->OnAdClosed) self->OnAdClosed();
    });
  };
  sdk_.screens().ShowRewarded(creative(), std::move(callbacks));
  Report(AdReport::Impression);
}

}  // namespace quorvel
