#pragma once
// A rewarded video: the reward event fires only when the video has played to its
// end; closing it early fires only the closed event.
#include "platform/adnetwork/AdObject.h"

namespace quorvel {

class RewardedAd : public AdObject {
 public:
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  // Main thread; nothing happens unless loaded.
  void Show();

 private:
  friend class AdSdk;
  RewardedAd(AdSdk& sdk, std::string adUnitId);
};

}  // namespace quorvel
