#pragma once
// The advert scheduler and its adapter on a headless engine, a fake app clock, a
// fake remote value and a scripted network, in a fresh data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "ads/GoogleAdMobAdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "data/GlobalValue.h"
#include "platform/Engine.h"
#include "platform/base/PersistentFolder.h"
#include "platform/adnetwork/AdSdk.h"
#include "support/AdsDoubles.h"

namespace quorvel::testing_ads {

class AdsFixture : public ::testing::Test {
 protected:
  static constexpr const char* kConfigFile = "/SavedAdsConfigData.txt";

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-ads-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    ASSERT_TRUE(PersistentFolder::SetPath(dir_));
    engine_.SetScreenSize(1080, 1920);
    AdsManager::ResetClassState();
    now = 100000;
    adsEnv.clock = [this] { return now; };
    AdsManager::appVersion = "1.4.2";
    adsEnv.remote = [this](const std::string& key) { return key == "ads_android" ? remote : ""; };
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
    sdk_ = std::make_unique<AdSdk>(net, [this](std::function<void()> fn) { engine_.Post(std::move(fn)); });
  }

  void TearDown() override {
    ads_.reset();
    adapter_.reset();
    sdk_.reset();
    AdsManager::appVersion = QUORVEL_VERSION;
    AdsManager::ResetClassState();
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Adapter and scheduler created and started (their first frame).
  void StartAds() {
    adapter_ = std::make_unique<GoogleAdMobAdsManager>(*sdk_);
    ads_ = std::make_unique<AdsManager>(adsEnv);
    ads_->Watch(videoWatcher);
    Frame();
  }
  // Starts with the remote value ready at the first poll: its configuration is active.
  void StartWithRemote(const std::string& value) {
    remote = value;
    GlobalValue::isReadyToUseFirebaseRemoteConfig = true;
    StartAds();
    Seconds(1.1f);
  }
  void Frame() { engine_.RunFrame(1.0f / 60.0f); }
  void Seconds(float s) {
    for (float t = 0; t < s; t += 1.0f / 60.0f) Frame();
  }
  // Network events reach the main thread, and run there on the next frame.
  void Pump() {
    net.DeliverEvents();
    Frame();
  }
  void Answer(AdFormat f, bool fill) {
    ASSERT_TRUE(net.Answer(f, fill)) << "no pending load of " << AdFormatName(f);
    Pump();
  }
  std::string StoredPath() const { return dir_.string() + kConfigFile; }
  AdsManager& ads() { return *ads_; }
  Engine& engine() { return engine_; }

  ScriptedAdNetwork net;
  int now = 0;
  std::string remote;
  ::quorvel::testing::support::ScriptedAdsEnvironment adsEnv;
  ::quorvel::testing::support::CallbackWatcher videoWatcher;

 private:
  std::filesystem::path dir_;
  Engine engine_;
  std::unique_ptr<AdSdk> sdk_;
  std::unique_ptr<GoogleAdMobAdsManager> adapter_;
  std::unique_ptr<AdsManager> ads_;
};

}  // namespace quorvel::testing_ads
