#pragma once
// GameManager's remote settings: the wait for the remote configuration, and
// applying its two keys ("limitOfSendingFlurryEvent", "androidDeveloperName") or
// their defaults.
#include "platform/base/Json.h"
#include "platform/Task.h"

namespace quorvel {

class GameManager;

class GameRemoteSettings {
 public:
  // Polls once a second, up to retrySecondsForFetchingRemoteConfig times.
  static Task delayCheckRemoteConfig(GameManager& gm);
  static void refrectRemoteConfigSetting(GameManager& gm);
  static void useDefaultFlurryEventConfigSetting(GameManager& gm);
  // For the state dump: whether the remote values applied, the window, the developer name.
  static Json Dump(const GameManager& gm);
};

}  // namespace quorvel
