#pragma once
// Stand-ins for what the advert scheduler reads of the app, and a watcher of its
// rewarded video.
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "services/CommonFunctions.h"

namespace quorvel::testing::support {

// A clock the test sets (the app's own while unset) and remote values it answers.
struct ScriptedAdsEnvironment : AdsEnvironment {
  std::function<int()> clock;
  std::function<std::string(const std::string&)> remote;
  int Now() const override { return clock ? clock() : CommonFunctions::getCurrentTimeInSecond(); }
  std::string RemoteValue(const std::string& key) const override { return remote ? remote(key) : std::string(); }
};

struct CallbackWatcher : RewardedVideoWatcher {
  std::function<void()> onChange;
  void RewardedVideoReadinessChanged() override {
    if (onChange) onChange();
  }
};

}  // namespace quorvel::testing::support
