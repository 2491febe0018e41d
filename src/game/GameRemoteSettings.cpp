/*
 * Waits for the remote configuration and turns it into the game's settings, with built-in defaults
 * on a timeout or on an exception while reading. The polling task hands over to the applying step
 * once the ready flag is set. Only a successful apply sets the sync flag, so after a fallback a
 * later call of the task polls again.
 */
#include "game/GameRemoteSettings.h"

#include <exception>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/cloud/Cloud.h"
#include "services/CommonFunctions.h"

namespace quorvel {

Task GameRemoteSettings::delayCheckRemoteConfig() {
  if (isRemoteConfigSync_) co_return;
  CommonFunctions::CheckRemoteConfigStatus();
  // The wait comes before the check, so even a flag that is already set is seen a second late. A
  // retry count of 0 goes straight to the defaults.
  for (int counter = 0; counter < GlobalValue::retrySecondsForFetchingRemoteConfig; ++counter) {
    co_await WaitForSeconds{1.0f};
    if (GlobalValue::isReadyToUseFirebaseRemoteConfig.load()) {
      refrectRemoteConfigSetting();
      co_return;
    }
  }
  Log("[GameManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly");
  useDefaultFlurryEventConfigSetting();
}

void GameRemoteSettings::refrectRemoteConfigSetting() {
  try {
    CloudBackend& cloud = Cloud::backend();
    // Both values are read into locals before either is stored, so a failed read leaves the
    // developer name as it was.
    auto config = ConfigOfSendingFlurryEvent::Parse(cloud.GetRemoteValue("limitOfSendingFlurryEvent"));
    const std::string developerName = cloud.GetRemoteValue("androidDeveloperName");
    config_ = config;
    GlobalValue::androidDeveloperName(developerName);
    isRemoteConfigSync_ = true;
  } catch (const std::exception&) {
    Log("[GameManager][refrectRemoteConfigSetting] Failed to get values from remote config");
    useDefaultFlurryEventConfigSetting();
  }
}

void GameRemoteSettings::useDefaultFlurryEventConfigSetting() {
  config_ = ConfigOfSendingFlurryEvent(GlobalValue::defaultLevelMinForSendingFinishLevelEventToFlurry,
                                                           GlobalValue::defaultLevelMaxForSendingFinishLevelEventToFlurry);
}

}  // namespace quorvel

namespace quorvel {

Json GameRemoteSettings::Dump() const {
  Json j = Json::object();
  j["isRemoteConfigSync"] = isRemoteConfigSync_;
  if (config_)
    j["configSendingFlurryEvent"] = Json{{"finishLevelMin", config_->finishLevelMin},
                                         {"finishLevelMax", config_->finishLevelMax}};
  else
    j["configSendingFlurryEvent"] = nullptr;
  j["androidDeveloperName"] = GlobalValue::androidDeveloperName();
  return j;
}

}  // namespace quorvel
