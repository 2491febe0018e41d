// The rewarded videos in the game scene, against the real advert scheduler and the
// simulated ad network (no latency, short videos): each video pays its reward only
// when watched to the end, and the diamond videos stop at thirty a day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "GameFixture.h"
#include "support/AdsDoubles.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdMobAdsManager.h"
#include "data/AdsConfigData.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/adnetwork/AdSdk.h"
#include "platform/adnetwork/SimulatedAdNetwork.h"
#include "services/CommonFunctions.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopManager.h"
#include "support/CloudDoubles.h"
#include "support/ShopClock.h"

namespace quorvel::testing {
namespace {

constexpr float kVideoSeconds = 1.0f;
const int64_t kMidnight = ::quorvel::support::SaneShopMidnight();  // 00:00 UTC+8
constexpr int64_t kDay = 86400000;
constexpr const char* kUseHintBody = "Use hints now? We'll show you a gradient row, try to find and clear it.";

// What a video can pay into.
struct Wallet {
  int diamonds, hints, videosToday;
  bool freeBrushOwned;
  bool operator==(const Wallet&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wallet& w) {
  return os << "{diamonds " << w.diamonds << ", hints " << w.hints << ", videos " << w.videosToday << ", brush "
            << w.freeBrushOwned << "}";
}

Wallet Now() {
  return {SaveManager::Diamond(), SaveManager::HintCount(), SaveManager::WatchedRewardedVideoCountToday(),
          ShopCatalog::IsFreeBrushOwned()};
}

class RewardedVideosTest : public CommonFunctionsGameFixture {
 protected:
  void SetUp() override {
    CommonFunctionsGameFixture::SetUp();
    AdsManager::ResetClassState();
    adsEnv.clock = [] { return 100000; };
    // The compiled-in waterfalls serve from version 1.0.0 on.
    AdsManager::appVersion = "1.0.0";
    const std::string config = AdsConfigData::ToJsonText(GlobalValue::defaultAdsConfigData());
    adsEnv.remote = [config](const std::string& key) { return key == "ads_android" ? config : ""; };
    GlobalValue::isReadyToUseFirebaseRemoteConfig = true;
    SimulatedAdSettings settings;
    settings.latencyMs = 0;
    settings.videoSeconds = kVideoSeconds;
    network = std::make_unique<SimulatedAdNetwork>(settings);
    sdk = std::make_unique<AdSdk>(*network, [this](std::function<void()> fn) { engine.Post(std::move(fn)); });
    adMob = std::make_unique<GoogleAdMobAdsManager>(*sdk);
    ads = std::make_unique<AdsManager>(adsEnv);
  }
  void TearDown() override {
    network->Flush();
    ads.reset();
    adMob.reset();
    sdk.reset();
    network.reset();
    AdsManager::appVersion = QUORVEL_VERSION;
    AdsManager::ResetClassState();
    CommonFunctionsGameFixture::TearDown();
  }

  // A player past the first levels, with diamonds, no hints and the free brush not owned.
  void BuildPlayerScene() {
    PreferenceStore::Get().DeleteAll();
    PassLevels(2);
    SaveManager::UsedHintCount(1);
    SaveManager::HintCount(0);
    SaveManager::Diamond(10);
    SaveManager::SavedMainShopFreeBrushColorType(1);
    SaveManager::SavedMainShopFreeBrushIndex(7);
    WriteLevel(3, StackedLines(4, 5, 60));
    cloud->answerFunction = [this](const std::string&, std::function<void(std::optional<Json>)> done) {
      done(Json{{"time", serverMs}});
    };
    BuildScene();
    UntilVideoReady();
  }
  void PlayLevel3() {
    Start(3);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  }
  // The network's events reach the main thread and run there.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      network->Flush();
      Frame();
    }
  }
  void UntilVideoReady() {
    for (int i = 0; i < 600 && !AdsManager::HasRewardedVideo(); ++i) {
      network->Flush();
      Frame();
    }
    ASSERT_TRUE(AdsManager::HasRewardedVideo());
  }
  // The video on screen, closed after `seconds`.
  void CloseVideoAfter(float seconds) {
    ASSERT_TRUE(Shown("Ads/Rewarded"));
    Seconds(seconds);
    Tap("Ads/Rewarded/CloseButton");
    Settle();
    ASSERT_FALSE(Shown("Ads/Rewarded"));
  }
  void WatchToTheEnd() { CloseVideoAfter(kVideoSeconds + 0.2f); }
  void CloseEarly() { CloseVideoAfter(kVideoSeconds * 0.5f); }
  int WatchAds(const std::string& forWhat) const {
    const std::pair<std::string, EventParameters> e{"WatchAds", {{"for", forWhat}}};
    return static_cast<int>(std::count(cloud->events.begin(), cloud->events.end(), e));
  }
  float DiamondShopButtonAlpha() const {
    return ShopManager::instance()->freeDiamondFakeWatchAdsButtonOnDiamondShop.watchAdsRelatedImages.front()->color.a;
  }
  void OpenMainShop() {
    Tap("MainView/TopBar/ShopButton");
    Seconds(0.6f);
    ASSERT_TRUE(Shown("MainShopMenu/Offers"));
  }

  CloudInstall cloud;
  std::unique_ptr<SimulatedAdNetwork> network;
  std::unique_ptr<AdSdk> sdk;
  std::unique_ptr<GoogleAdMobAdsManager> adMob;
  ::quorvel::testing::support::ScriptedAdsEnvironment adsEnv;
  std::unique_ptr<AdsManager> ads;
  int64_t serverMs = kMidnight + 1000;
};

// Each kind of video, started where the player starts it: watched to the end it pays
// exactly its reward; closed early it pays nothing and leaves the screen as it was.
TEST_F(RewardedVideosTest, EachVideoPaysItsRewardOnlyWhenWatchedToTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> request;
    const char* watchAdsFor;
    Wallet paid;  // the change a whole video makes
    std::function<void(bool watched)> after;
  };
  const Case cases[] = {
      {"free diamonds",
       [this] {
         GameManager::OpenDiamondShopMenu();
         Seconds(0.3f);
         Tap("DiamondShopMenu/FreeDiamonds/WatchButton");
       },
       "Free Diamonds", {2, 0, 1, false},
       [this](bool) {
         EXPECT_TRUE(Shown("DiamondShopMenu"));
         Seconds(1.1f);  // the counters follow the +N animation
         EXPECT_EQ(TextOf("DiamondShopMenu/Balance/Text"), std::to_string(SaveManager::Diamond()));
       }},
      {"free hint",
       [this] {
         PlayLevel3();
         Tap("GameView/HintGroup/DisabledHintButton");

         Tap("HintShopMenu/FreeHint/WatchButton");
       },
       "Free Hints", {0, 1, 0, false},
       [this](bool watched) {
         // The new hint is offered at once; without it the shop stays.
         EXPECT_EQ(Shown("HintShopMenu"), !watched);
         EXPECT_EQ(BoxBody(), watched ? kUseHintBody : "");
         EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
       }},
      {"free brush",
       [this] {
         OpenMainShop();
         ShopManager::instance()->onClickFreeBrushButton();
       },
       "Free Brushes", {0, 0, 0, true},
       [this](bool watched) {
         EXPECT_EQ(Shown("MainShopMenu/Offers/Content/FreeBrush/Owned"), watched);
       }},
      {"extra seconds",
       [this] {
         PlayLevel3();
         gm().countdownSecondsLeft(0.01f);
         Frames(2);
         ASSERT_EQ(GameManager::gameStatus(), GameState::Lose);
         Tap("GameView/AddingSecondsPanel/WatchAdsButton");
       },
       "30 seconds gaming time", {0, 0, 0, false},
       [this](bool watched) {
         EXPECT_EQ(Shown("GameView/AddingSecondsPanel"), !watched);
         // Paid: back to the board through the 3-2-1.
         EXPECT_EQ(GameManager::gameStatus(), watched ? GameState::CountDownPreparing : GameState::Lose);
         if (watched) {
           EXPECT_NEAR(gm().countdownSecondsLeft(), GlobalValue::secondsOfAddingSeconds, 0.5f);
         }
         EXPECT_FALSE(Shown("GameView/LevelFailedPanel"));
       }},
  };
  for (const Case& c : cases) {
    for (const bool watched : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (watched ? ", watched to the end" : ", closed early"));
      BuildPlayerScene();
      cloud->events.clear();
      c.request();
      EXPECT_TRUE(gm().isWaitingForRewardedVideoEvent());
      const Wallet before = Now();
      LogCapture log;
      if (watched) {
        WatchToTheEnd();
      } else {
        CloseEarly();
      }
      EXPECT_FALSE(gm().isWaitingForRewardedVideoEvent());
      EXPECT_EQ(WatchAds(c.watchAdsFor), 1);
      Wallet expected = before;
      if (watched) {
        expected = {before.diamonds + c.paid.diamonds, before.hints + c.paid.hints,
                    before.videosToday + c.paid.videosToday, before.freeBrushOwned || c.paid.freeBrushOwned};
      }
      EXPECT_EQ(Now(), expected);
      EXPECT_EQ(log.Count("[GameManager] Not played complete rewarded video!"), watched ? 0 : 1);
      c.after(watched);
      // The message boxes outlive the scene, like the app's other services.
      ServiceCalls::CloseAllMessageBoxes();
      Frame();
      scene.reset();
    }
  }
}

// A diamond video is allowed while the day's count is at most 30: the thirty-first
// pays and greys the button, the thirty-second is refused (the button still answers,
// no video starts); the next server day starts the count again.
TEST_F(RewardedVideosTest, TheThirtyFirstDiamondVideoOfADayPaysTheThirtySecondIsRefused) {
  BuildPlayerScene();
  OpenMainShop();  // day one: the day's boundary is saved
  Tap("MainShopMenu/CloseButton");
  SaveManager::WatchedRewardedVideoCountToday(30);
  GameManager::OpenDiamondShopMenu();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(DiamondShopButtonAlpha(), FakeWatchAdsButton::colorEnable);
  Tap("DiamondShopMenu/FreeDiamonds/WatchButton");
  WatchToTheEnd();
  EXPECT_EQ(SaveManager::Diamond(), 12);
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 31);
  EXPECT_FLOAT_EQ(DiamondShopButtonAlpha(), FakeWatchAdsButton::colorDisable);

  UntilVideoReady();
  ShopManager::CheckAllShopsRewardedAdsButtonsStatus();
  EXPECT_FLOAT_EQ(DiamondShopButtonAlpha(), FakeWatchAdsButton::colorDisable) << "a ready video does not lift the limit";
  Tap("DiamondShopMenu/FreeDiamonds/WatchButton");
  Settle();
  EXPECT_FALSE(Shown("Ads/Rewarded"));
  EXPECT_FALSE(gm().isWaitingForRewardedVideoEvent());
  EXPECT_EQ(WatchAds("Free Diamonds"), 1);
  GameManager::WatchRewardedVideoForFreeDiamond();  // the main shop's button asks the same
  Seconds(kVideoSeconds + 0.5f);
  EXPECT_EQ(SaveManager::Diamond(), 12);
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 31);

  Tap("DiamondShopMenu/CloseButton");
  serverMs = kMidnight + kDay + 1000;
  OpenMainShop();
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0);
  GameManager::OpenDiamondShopMenu();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(DiamondShopButtonAlpha(), FakeWatchAdsButton::colorEnable);
  Tap("DiamondShopMenu/FreeDiamonds/WatchButton");
  WatchToTheEnd();
  EXPECT_EQ(SaveManager::Diamond(), 14);
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 1);
}

// Every watch-a-video button dims while no video is ready and stays tappable; the
// extra-seconds panel then offers its diamonds instead.
TEST_F(RewardedVideosTest, VideoButtonsDimWhileNoVideoIsReady) {
  BuildPlayerScene();
  PlayLevel3();
  gm().countdownSecondsLeft(0.01f);
  Frames(2);
  ASSERT_TRUE(Shown("GameView/AddingSecondsPanel/WatchAdsButton"));
  ShopManager& shop = *ShopManager::instance();
  const std::pair<const char*, const FakeWatchAdsButton*> buttons[] = {
      {"main shop diamonds", &shop.freeDiamondFakeWatchAdsButton},
      {"main shop brush", &shop.freeBrushFakeWatchAdsButton},
      {"diamond shop", &shop.freeDiamondFakeWatchAdsButtonOnDiamondShop},
      {"hint shop", &shop.freeHintFakeWatchAdsButtonOnHintShop},
      {"extra seconds", &gm().panelWidgets().addingSecondsPanelWatchAdsButton},
  };
  auto expectLook = [&](float alpha) {
    for (const auto& [name, button] : buttons) {
      ASSERT_FALSE(button->watchAdsRelatedImages.empty()) << name;
      for (const Image* image : button->watchAdsRelatedImages) EXPECT_FLOAT_EQ(image->color.a, alpha) << name;
      for (const Text* text : button->watchAdsRelatedTexts) EXPECT_FLOAT_EQ(text->color.a, alpha) << name;
    }
  };
  AdsManager::CheckRewardedVideoRelatedButtons();
  expectLook(FakeWatchAdsButton::colorEnable);

  ads->DestroyCurrentRewardedVideo();
  AdsManager::CheckRewardedVideoRelatedButtons();
  expectLook(FakeWatchAdsButton::colorDisable);
  Tap("GameView/AddingSecondsPanel/WatchAdsButton");
  EXPECT_FALSE(Shown("Ads/Rewarded"));
  EXPECT_FALSE(Shown("GameView/AddingSecondsPanel/WatchAdsButton"));
  EXPECT_TRUE(Shown("GameView/AddingSecondsPanel/DiamondsButton"));
}

}  // namespace
}  // namespace quorvel::testing
