// The remote-configuration status check and fetch on game time: one check and one
// fetch however many consumers ask, and the give-up after 15 one-second polls.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "services/CommonFunctions.h"
#include "support/CloudDoubles.h"

namespace quorvel {
namespace {

struct RemoteConfigStatusTest : ::testing::Test {
  static constexpr float kDt = 1.0f / 60;
  Engine engine;
  testing::CloudInstall cloud;
  std::unique_ptr<CommonFunctions> common = std::make_unique<CommonFunctions>();

  RemoteConfigStatusTest() { CommonFunctions::ResetCaches(); }
  void Seconds(float s) {
    const double end = engine.time() + s - 1e-6;
    while (engine.time() < end) engine.RunFrame(kDt);
  }
};

TEST_F(RemoteConfigStatusTest, TwoConsumersInOneSecondStartOneCheckAndOneFetch) {
  cloud->serverValues = {{"androidDeveloperName", "Remote+Name"}};
  CommonFunctions::CheckRemoteConfigStatus();
  EXPECT_TRUE(CommonFunctions::isCheckingRemoteConfigStatus());
  Seconds(0.5f);
  CommonFunctions::CheckRemoteConfigStatus();  // the second consumer finds it running
  Seconds(2.0f);
  EXPECT_EQ(cloud->fetches, 0);  // the services are not ready yet
  GlobalValue::isReadyToUseFirebase = true;
  Seconds(1.0f);
  EXPECT_EQ(cloud->fetches, 1);
  EXPECT_EQ(cloud->fetchExpiries.front().count(), 0);  // always the server's current values
  EXPECT_EQ(cloud->activations, 1);
  EXPECT_TRUE(GlobalValue::isReadyToUseFirebaseRemoteConfig.load());
  EXPECT_FALSE(CommonFunctions::isCheckingRemoteConfigStatus());
  EXPECT_EQ(cloud->GetRemoteValue("androidDeveloperName"), "Remote+Name");
  // Once ready, nobody starts another check or fetch.
  CommonFunctions::CheckRemoteConfigStatus();
  CommonFunctions::fetchRemoteConfigSetting();
  Seconds(3.0f);
  EXPECT_EQ(cloud->fetches, 1);
}

TEST_F(RemoteConfigStatusTest, UnavailableServicesEndTheCheckAfterFifteenPolls) {
  CommonFunctions::CheckRemoteConfigStatus();
  Seconds(14.5f);
  EXPECT_TRUE(CommonFunctions::isCheckingRemoteConfigStatus());
  Seconds(1.0f);
  EXPECT_FALSE(CommonFunctions::isCheckingRemoteConfigStatus());
  EXPECT_EQ(cloud->fetches, 0);
  // A later request starts a new check.
  GlobalValue::isReadyToUseFirebase = true;
  CommonFunctions::CheckRemoteConfigStatus();
  Seconds(1.0f);
  EXPECT_EQ(cloud->fetches, 1);
}

TEST_F(RemoteConfigStatusTest, FailedFetchLogsAndLeavesTheFlagDownWithoutRetry) {
  cloud->fetchResult = FetchStatus::Failed;
  GlobalValue::isReadyToUseFirebase = true;
  LogCapture log;
  CommonFunctions::CheckRemoteConfigStatus();
  Seconds(5.0f);
  EXPECT_EQ(cloud->fetches, 1);
  EXPECT_EQ(log.Count("[CommonFunctions][fetchRemoteConfigSetting] Failed to fetch config"), 1);
  EXPECT_EQ(log.Count("[CommonFunctions][fetchRemoteConfigSetting] Complete fetching"), 0);
  EXPECT_FALSE(GlobalValue::isReadyToUseFirebaseRemoteConfig.load());
  EXPECT_EQ(cloud->activations, 0);
}

TEST_F(RemoteConfigStatusTest, NothingHappensWithoutAnInstance) {
  common.reset();
  GlobalValue::isReadyToUseFirebase = true;
  CommonFunctions::CheckRemoteConfigStatus();
  Seconds(2.0f);
  EXPECT_EQ(cloud->fetches, 0);
  EXPECT_FALSE(CommonFunctions::isCheckingRemoteConfigStatus());
}

}  // namespace
}  // namespace quorvel
