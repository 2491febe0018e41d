#include "game/GameRemoteSettings.h"

#include <exception>

#include "data/GlobalValue.h"
#include "game/GameManager.h"
#include "platform/base/Log.h"
#include "platform/cloud/Cloud.h"
#include "services/CommonFunctions.h"

namespace quorvel {

Task GameRemoteSettings::delayCheckRemoteConfig(GameManager& gm) {
  if (gm.isRemoteConfigSync) co_return;
  CommonFunctions::CheckRemoteConfigStatus();
  for (int counter = 0; counter < GlobalValue::retrySecondsForFetchingRemoteConfig; ++counter) {
    co_await WaitForSeconds{1.0f};
    if (GlobalValue::isReadyToUseFirebaseRemoteConfig.load()) {
      refrectRemoteConfigSetting(gm);
      co_return;
    }
  }
  Log("[GameManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly");
  useDefaultFlurryEventConfigSetting(gm);
}

void GameRemoteSettings::refrectRemoteConfigSetting(GameManager& gm) {
  try {
    CloudBackend& cloud = Cloud::backend();
    auto config = ConfigOfSendingFlurryEvent::Parse(cloud.GetRemoteValue("limitOfSendingFlurryEvent"));
    const std::string developerName = cloud.GetRemoteValue("androidDeveloperName");
    gm.configSendingFlurryEvent = config;
    GlobalValue::androidDeveloperName(developerName);
    gm.isRemoteConfigSync = true;
  } catch (const std::exception&) {
    Log("[GameManager][refrectRemoteConfigSetting] Failed to get values from remote config");
    useDefaultFlurryEventConfigSetting(gm);
  }
}

void GameRemoteSettings::useDefaultFlurryEventConfigSetting(GameManager& gm) {
  gm.configSendingFlurryEvent = ConfigOfSendingFlurryEvent(GlobalValue::defaultLevelMinForSendingFinishLevelEventToFlurry,
                                                           GlobalValue::defaultLevelMaxForSendingFinishLevelEventToFlurry);
}

}  // namespace quorvel

namespace quorvel {

Json GameRemoteSettings::Dump(const GameManager& gm) {
  Json j = Json::object();
  j["isRemoteConfigSync"] = gm.isRemoteConfigSync;
  if (gm.configSendingFlurryEvent)
    j["configSendingFlurryEvent"] = Json{{"finishLevelMin", gm.configSendingFlurryEvent->finishLevelMin},
                                         {"finishLevelMax", gm.configSendingFlurryEvent->finishLevelMax}};
  else
    j["configSendingFlurryEvent"] = nullptr;
  j["androidDeveloperName"] = GlobalValue::androidDeveloperName();
  return j;
}

}  // namespace quorvel
