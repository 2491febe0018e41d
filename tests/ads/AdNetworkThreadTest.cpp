// The simulated network fires its events on its own thread, as a real SDK does; the
// adapter's handlers must run on the main thread all the same.
#include <atomic>
#include <thread>

#include "ads/AdsFixture.h"
#include "platform/adnetwork/InterstitialAd.h"
#include "platform/adnetwork/SimulatedAdNetwork.h"

namespace quorvel::testing_ads {
namespace {

class SimulatedNetworkOnItsThread : public ::testing::Test {
 protected:
  ::quorvel::testing::support::ScriptedAdsEnvironment adsEnv;
  ::quorvel::testing::support::CallbackWatcher videoWatcher;
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-ads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(PersistentFolder::SetPath(dir_));
    AdsManager::ResetClassState();
    adsEnv.clock = [] { return 5000; };
    AdsManager::appVersion = "1.0.0";
    // The default configuration as the remote value, ready at the first poll.
    adsEnv.remote = [](const std::string&) {
      return AdsConfigData::ToJsonText(GlobalValue::defaultAdsConfigData());
    };
    GlobalValue::isReadyToUseFirebaseRemoteConfig = true;
  }
  void TearDown() override {
    AdsManager::appVersion = QUORVEL_VERSION;
    AdsManager::ResetClassState();
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(SimulatedNetworkOnItsThread, HandlersRunOnTheMainThreadOnlyAtTheNextFrame) {
  SimulatedAdSettings settings;
  settings.latencyMs = 0;
  settings.noFillUnits = {GlobalValue::defaultAdsConfigData().rewardedVideo.waterfall[0].adUnitId};
  SimulatedAdNetwork network(settings);
  Engine engine;
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> handlerThreads;
  videoWatcher.onChange = [&] { handlerThreads.push_back(std::this_thread::get_id()); };
  {
    AdSdk sdk(network, [&engine](std::function<void()> fn) { engine.Post(std::move(fn)); });
    GoogleAdMobAdsManager adapter(sdk);
    AdsManager ads(adsEnv);
    ads.Watch(videoWatcher);
    // Frames until the first rewarded request has gone out.
    for (int i = 0; i < 200 && ads.indexOfWaterfall_RewardedVideo == 0; ++i) engine.RunFrame(1.0f / 60.0f);
    ASSERT_EQ(ads.indexOfWaterfall_RewardedVideo, 1);
    // The first source never fills, the second does; wait on the network's thread,
    // not on frames, so nothing reaches the scheduler before a frame runs.
    for (int i = 0; i < 2; ++i) {
      network.Flush();
      EXPECT_EQ(ads.currRewardedVideoLoaded, "");
      engine.RunFrame(1.0f / 60.0f);
    }
    EXPECT_EQ(ads.currRewardedVideoLoaded, "admob");
    EXPECT_EQ(ads.indexOfWaterfall_RewardedVideo, 2);
    network.Flush();
  }
  ASSERT_EQ(handlerThreads.size(), 2u);  // the failed load and the load
  for (const auto& id : handlerThreads) EXPECT_EQ(id, mainThread);
}

// The adapter destroys its interstitial as the game ends, while it may be showing:
// the close that follows must not reach handlers whose owners are going.
TEST_F(SimulatedNetworkOnItsThread, AnInterstitialDestroyedWhileShowingTellsNoOne) {
  SimulatedAdSettings settings;
  settings.latencyMs = 0;
  SimulatedAdNetwork network(settings);
  Engine engine;
  AdSdk sdk(network, [&engine](std::function<void()> fn) { engine.Post(std::move(fn)); });
  std::shared_ptr<InterstitialAd> ad = sdk.CreateInterstitial("interstitial-unit");
  std::atomic<int> closed{0};
  ad->OnAdClosed = [&closed] { ++closed; };
  ad->LoadAd(AdRequest{});
  network.Flush();
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  ASSERT_TRUE(sdk.screens().fullScreenShown());
  ad->Destroy();
  network.Flush();
  EXPECT_FALSE(sdk.screens().fullScreenShown());
  EXPECT_EQ(closed.load(), 0);
}

}  // namespace
}  // namespace quorvel::testing_ads
