#pragma once
#include <memory>

#include "platform/adnetwork/RewardedAd.h"

namespace quorvel {

// Holder of the rewarded ad: replacing it drops the ad. Nothing sets its field, so a
// fresh holder always carries none.
class DummyAdMobRewardedAdsObj {
 public:
  std::shared_ptr<RewardedAd> rewardedVideoAdMob;
};

}  // namespace quorvel
