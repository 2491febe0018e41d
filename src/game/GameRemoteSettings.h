#pragma once
// The game's remote settings: the wait for the remote configuration, and applying its
// two keys ("limitOfSendingFlurryEvent", "androidDeveloperName") or their defaults.
#include <optional>

#include "game/ConfigOfSendingFlurryEvent.h"
#include "platform/Task.h"
#include "platform/base/Json.h"

namespace quorvel {

class GameRemoteSettings {
 public:
  // Polls once a second, up to retrySecondsForFetchingRemoteConfig times.
  Task delayCheckRemoteConfig();
  void refrectRemoteConfigSetting();
  void useDefaultFlurryEventConfigSetting();
  // For the state dump: whether the remote values applied, the window, the developer name.
  Json Dump() const;

  bool isRemoteConfigSync() const { return isRemoteConfigSync_; }
  // The analytics level window; none until the remote settings or their defaults apply.
  const std::optional<ConfigOfSendingFlurryEvent>& configSendingFlurryEvent() const { return config_; }
  void configSendingFlurryEvent(ConfigOfSendingFlurryEvent config) { config_ = config; }

 private:
  bool isRemoteConfigSync_ = false;
  std::optional<ConfigOfSendingFlurryEvent> config_;
};

}  // namespace quorvel
