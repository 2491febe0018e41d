// The Back key on the real game scene: one case a screen, panel or dialog, each
// brought up the way a player gets there, the key pressed once through the
// engine's input, and what is on screen afterwards checked.
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "ads/GoogleAdMobAdsManager.h"
#include "game/ShopMenus.h"
#include "shop/ShopManager.h"
#include "platform/base/Log.h"
#include "platform/adnetwork/AdSdk.h"
#include "platform/adnetwork/SimulatedAdNetwork.h"
#include "services/CommonFunctions.h"
#include "services/SystemEventManager.h"
#include "support/CloudDoubles.h"
#include "support/ShopClock.h"

namespace quorvel::testing {
namespace {

// The cases share one test body, so Fresh() does the work of a SetUp between them: it rebuilds the
// scene, and Playing(), Won() and OutOfTime() then take it on to a given state.
class BackKeyTest : public CommonFunctionsGameFixture {
 protected:
  void TearDown() override {
    // The adapter is built on the SDK and the SDK on the network, so they are released in the
    // reverse of that order, before the base takes the scene down.
    adapter.reset();
    sdk.reset();
    network.reset();
    CommonFunctionsGameFixture::TearDown();
  }

  // A fresh install that has passed two levels and used a hint, with levels 1 to 3.
  void Fresh() {
    // The old scene goes before the preferences are wiped, and the new one is built after they are
    // refilled, because start-up reads the saved progress.
    scene.reset();
    // Boxes and the loading overlay are kept outside the scene, so rebuilding it would not remove
    // what an earlier case left up.
    MessageBoxManager::CloseAll();
    SystemEventManager::EnableLoadingCanvas(false);
    PreferenceStore::Get().DeleteAll();
    // Each level is three lines of 5 cells on a grid 5 wide and 4 high, with 60 seconds on the
    // clock.
    for (int level = 1; level <= 3; ++level) WriteLevel(level, StackedLines(3, 5, 60));
    PassLevels(2);
    // With a count of 0 the use-hint lesson would open on level 3, and the key would meet that
    // instead of the level.
    SaveManager::UsedHintCount(1);
    SaveManager::HintCount(3);
    // The answer is given inside the call itself, so no cloud request is still open when a case
    // presses the key.
    cloud->answerFunction = [](const std::string&, std::function<void(std::optional<Json>)> done) {
      done(Json{{"time", ::quorvel::support::SaneShopMidnight()}});
    };
    BuildScene();
    Frame();  // boxes closed above go on this update
    // Start-up events are dropped, so a case that reads the last event sees one sent after this
    // point.
    cloud->events.clear();
  }
  // Start() leaves the level in its preparing countdown. A preparing time of 0.001 s is shorter
  // than one 1/60 s frame, so the next frame begins play.
  void Playing(int level) {
    Start(level);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  }
  void Won() {
    Playing(3);
    // Row 0 is marked on each pass, from column 0 to 4: once a line is cleared the next one is
    // found there, and the third clear wins.
    for (int i = 0; i < 3; ++i) ClearRow(0, 5);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
    Frame();
  }
  void OutOfTime() {
    Playing(3);
    // The 0.01 s left is less than a frame of about 0.017 s, so the clock runs out on the first of
    // the two frames. The status is then Lose, with the offer still open.
    gm().countdownSecondsLeft(0.01f);
    Frames(2);
    ASSERT_TRUE(Shown("GameView/AddingSecondsPanel"));
  }
  // The ad network's screens, as the app has them.
  AdScreens& Ads() {
    // The returned screens belong to sdk, so the reference is good until sdk is reset.
    network = std::make_unique<SimulatedAdNetwork>(SimulatedAdSettings{});
    sdk = std::make_unique<AdSdk>(*network, [this](std::function<void()> fn) { engine.Post(std::move(fn)); });
    adapter = std::make_unique<GoogleAdMobAdsManager>(*sdk);
    return sdk->screens();
  }
  static AdCreative Creative() {
    AdCreative c;
    c.title = "Tilewise";
    c.videoSeconds = 5;
    return c;
  }

  // Stands in for the cloud: answerFunction replies to function calls, and events keeps what was
  // reported as pairs of name and parameters.
  CloudInstall cloud;
  std::unique_ptr<SimulatedAdNetwork> network;
  std::unique_ptr<AdSdk> sdk;
  std::unique_ptr<GoogleAdMobAdsManager> adapter;
};

// Must match the game's log line exactly. Ignoring the key would also leave no box, so this line
// is what tells a blocked key from an ignored one.
constexpr const char* kBlocked = "[GameManager][AndroidOnBack] Blocking back function";

TEST_F(BackKeyTest, EachScreenAnswersAsItsRowSays) {
  // reach runs on a fresh map scene and stops just short of the key; check runs after it and gets
  // the log captured from the key onwards.
  struct Case {
    const char* name;
    std::function<void()> reach;
    std::function<void(LogCapture&)> check;
  };
  const Case cases[] = {
      {"the map asks to quit", [] {},
       [](LogCapture&) {
         // The count has to be a fatal check, since front() on an empty list is undefined; the
         // button count guards the indexing below in the same way.
         ASSERT_EQ(Boxes(), 1);
         const MessageBoxInfo box = MessageBoxManager::OpenBoxes().front();
         EXPECT_EQ(box.header, "Confirm");
         EXPECT_EQ(box.body, "Are you sure you want to exit the game?");
         ASSERT_EQ(box.buttons.size(), 2u);
         EXPECT_EQ(box.buttons[0].text, "NO");
         EXPECT_EQ(box.buttons[1].text, "YES");
       }},
      {"the loading overlay blocks", [] { SystemEventManager::EnableLoadingCanvas(true); },
       [](LogCapture& log) {
         EXPECT_EQ(log.Count(kBlocked), 1);
         EXPECT_EQ(Boxes(), 0);
       }},
      {"a running share blocks",
       [this] {
         gm().onClickShareThisGame();
         // Without this check a share that had already ended would let the key through to the map,
         // and the failure would point at the wrong thing.
         ASSERT_TRUE(gm().isSharingGame());
       },
       [](LogCapture& log) {
         EXPECT_EQ(log.Count(kBlocked), 1);
         EXPECT_EQ(Boxes(), 0);
       }},
      {"a box alone over the paused level closes and play goes on",
       [this] {
         Playing(3);
         gm().onClickHintButtonOnGameView();
         ASSERT_EQ(Boxes(), 1);
       },
       [](LogCapture&) {
         EXPECT_EQ(Boxes(), 0);
         EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
       }},
      {"a box over the pause menu closes and the menu stays",
       [this] {
         Playing(3);
         ClearRow(0, 5);
         gm().onClickPauseButtonOnGameView();
         gm().onClickExitOnPauseMenu();
         ASSERT_EQ(Boxes(), 1);
       },
       [this](LogCapture&) {
         EXPECT_EQ(Boxes(), 0);
         EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
         EXPECT_TRUE(Shown("GameView/PauseMenu"));
       }},
      {"a box over the hint shop closes and the shop stays",
       [this] {
         SaveManager::HintCount(0);
         Playing(3);
         Tap("GameView/HintGroup/DisabledHintButton");
         // The test raises this box itself rather than through a purchase, with no handler for its
         // buttons.
         ServiceCalls::PopMessageBox("", "Get this item for 5 diamonds?", {"Cancel", "YES(confirm)"}, nullptr);
       },
       [this](LogCapture&) {
         EXPECT_EQ(Boxes(), 0);
         EXPECT_TRUE(Shown("HintShopMenu"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
       }},
      {"a box over the extra-seconds offer closes and the offer stays",
       [this] {
         OutOfTime();
         gm().onClickAddingByDiamondOnAddingSecondsPanel();  // no diamonds: asks to buy some
         ASSERT_EQ(Boxes(), 1);
       },
       [this](LogCapture&) {
         EXPECT_EQ(Boxes(), 0);
         EXPECT_TRUE(Shown("GameView/AddingSecondsPanel"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::Lose);
       }},
      {"the all-levels-finished dialog is cancelled", [this] { gm().OpenAllLevelFinishedDialog(); },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
         EXPECT_EQ(Boxes(), 0);
         // Back counts as an answer here: it is reported as "no", not just closed silently.
         EXPECT_EQ(cloud->events.back(),
                   (std::pair<std::string, EventParameters>{"ClickFinishAllLevelDialog", {{"value", "no"}}}));
       }},
      {"the diamond shop closes over the main shop",
       [this] {
         Tap("MainView/TopBar/ShopButton");
         Seconds(0.6f);
         // Two shops are now stacked, and one press may take away just the upper one.
         GameManager::OpenDiamondShopMenu();
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("DiamondShopMenu"));
         EXPECT_TRUE(Shown("MainShopMenu"));
       }},
      {"the hint shop closes and play goes on",
       [this] {
         // Tap() fails on a hidden node, and the disabled hint button shows when there are no
         // hints, so the count is set before the level starts.
         SaveManager::HintCount(0);
         Playing(3);
         Tap("GameView/HintGroup/DisabledHintButton");
         ASSERT_TRUE(Shown("HintShopMenu"));
         ASSERT_EQ(GameManager::gameStatus(), GameState::Pausing);
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("HintShopMenu"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
       }},
      {"the main shop closes",
       [this] {
         Tap("MainView/TopBar/ShopButton");
         Seconds(0.6f);
         // An overlay still up would block the key, as in the loading case, and the shop would
         // stay open for a reason this case is not about.
         ASSERT_FALSE(SystemEventManager::isLoadingCanvasActive());
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("MainShopMenu"));
         EXPECT_EQ(Boxes(), 0);
       }},
      {"the main menu closes",
       [this] {
         Tap("MainView/TopBar/MenuButton");
         Seconds(0.6f);
         ASSERT_TRUE(gm().mainMenuShown());
       },
       [this](LogCapture&) {
         // The menu is given 0.6 s to go, where the shops are checked straight after the two
         // frames that follow the key.
         Seconds(0.6f);
         EXPECT_FALSE(gm().mainMenuShown());
         EXPECT_EQ(Boxes(), 0);
       }},
      {"the use-hint lesson steps aside",
       [this] {
         // Undoes the count of 1 set by Fresh(), which has to happen before the level starts for
         // the lesson to appear.
         SaveManager::UsedHintCount(0);
         Start(3);
         ASSERT_TRUE(Shown("GameView/UseHintOnboarding"));
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("GameView/UseHintOnboarding"));
         EXPECT_FALSE(Shown("GameView/PauseMenu"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
       }},
      {"the extra-seconds offer waits for its buttons", [this] { OutOfTime(); },
       [this](LogCapture&) {
         EXPECT_TRUE(Shown("GameView/AddingSecondsPanel"));
         // Still Lose with the panel up: the key neither gives up nor buys more time.
         EXPECT_EQ(GameManager::gameStatus(), GameState::Lose);
       }},
      {"playing pauses", [this] { Playing(3); },
       [this](LogCapture&) {
         EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
         EXPECT_TRUE(Shown("GameView/PauseMenu"));
       }},
      {"the pause menu continues",
       [this] {
         Playing(3);
         Tap("GameView/TopBar/PauseButton");
       },
       [this](LogCapture&) {
         EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
         EXPECT_FALSE(Shown("GameView/PauseMenu"));
       }},
      {"the preparing countdown does nothing", [this] { Start(3); },
       [this](LogCapture&) {
         EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
         EXPECT_FALSE(Shown("GameView/PauseMenu"));
       }},
      {"the time tally does nothing", [this] { Won(); },
       [this](LogCapture&) {
         // Won() stops one frame after the win, so the key arrives before the completed panel is
         // up.
         EXPECT_TRUE(Shown("GameView"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::Win);
       }},
      {"the completed panel leaves for the map",
       [this] {
         Won();
         UntilCompletedPanel();
         Frames(2);
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("GameView"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
       }},
      {"the gift box over the completed panel waits for its taps",
       [this] {
         Won();
         UntilCompletedPanel();
         Frames(2);
         gm().OpenGiftPanel();
         ASSERT_TRUE(gm().giftShown());
       },
       [this](LogCapture&) {
         EXPECT_TRUE(gm().giftShown());
         EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::Win);
       }},
      {"the failed panel leaves for the map",
       [this] {
         OutOfTime();
         gm().onClickGiveUpOnAddingSecondsPanel();
         Frames(2);
         ASSERT_TRUE(Shown("GameView/LevelFailedPanel"));
       },
       [this](LogCapture&) {
         EXPECT_FALSE(Shown("GameView"));
         EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
       }},
      {"an interstitial before its close button keeps the key from the level",
       [this] {
         Playing(3);
         // No time passes between showing the advert and the key, so its close button is not up
         // yet. Play staying unpaused shows that the level did not get the key.
         Ads().ShowInterstitial(Creative(), {});
       },
       [this](LogCapture&) {
         EXPECT_TRUE(sdk->screens().fullScreenShown());
         EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
         EXPECT_FALSE(Shown("GameView/PauseMenu"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.reach();
    // A failed ASSERT leaves just the function it is in, so the loop has to look for it here.
    // Otherwise the key would be pressed on a screen that was never reached. The remaining cases
    // are then not run.
    if (HasFatalFailure()) return;
    // Capturing starts after reach, so lines logged on the way there do not add to the count of 1
    // the blocking cases expect.
    LogCapture log;
    Back();
    Frame();  // what closes, closes on the next update
    c.check(log);
    // The adverts stay alive through check, which reads sdk, and go before the next Fresh() so
    // that none covers the next scene.
    adapter.reset();
    sdk.reset();
    network.reset();
  }
}

TEST_F(BackKeyTest, OverAnAdvertBackKeepsTheAdvertsOwnCloseRules) {
  Fresh();
  AdScreens& ads = Ads();
  // Both adverts add to the same counters, so closed reads 1 after the interstitial and 2 after
  // the video.
  int earned = 0, closed = 0;
  auto callbacks = [&] {
    return AdScreens::Callbacks{nullptr, [&] { ++earned; }, [&] { ++closed; }};
  };
  // An interstitial closes by Back once its close button is up.
  ads.ShowInterstitial(Creative(), callbacks());
  Seconds(AdScreens::kInterstitialCloseDelaySeconds + 0.1f);
  Back();
  Frame();
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Boxes(), 0) << "the map under the advert never saw the key";

  // A rewarded video is not skipped into its payout, nor thrown away by Back.
  ads.ShowRewarded(Creative(), callbacks());
  // 2 of the video's 5 seconds have run, so closing now would be a skip.
  Seconds(2);
  Back();
  Frame();
  EXPECT_TRUE(ads.fullScreenShown());
  EXPECT_EQ(earned, 0);
  // 2 + 3.1 makes 5.1 seconds, just past the 5 the video lasts.
  Seconds(3.1f);  // the countdown reaches zero: "Reward earned!"
  Back();
  Frame();
  EXPECT_FALSE(ads.fullScreenShown());
  EXPECT_EQ(earned, 1);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(Boxes(), 0);
}

}  // namespace
}  // namespace quorvel::testing
