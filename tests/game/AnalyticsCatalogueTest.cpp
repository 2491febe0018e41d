// Every analytics event the game can send today, each raised by driving the real
// scene to its moment, and checked as it reaches a recording analytics service:
// name, parameters and their order, and nothing else sent at that moment.
#include <gtest/gtest.h>

#include <functional>

#include "GameFixture.h"
#include "support/AdsDoubles.h"
#include "ads/AdsManager.h"
#include "ads/GoogleAdMobAdsManager.h"
#include "ads/ScriptedAdNetwork.h"
#include "platform/adnetwork/AdSdk.h"
#include "platform/Button.h"
#include "services/CommonFunctions.h"
#include "services/TextManager.h"
#include "shop/ShopManager.h"
#include "support/CloudDoubles.h"
#include "support/ShopClock.h"

namespace quorvel::testing {
namespace {

using Event = std::pair<std::string, EventParameters>;
using Events = std::vector<Event>;

// Base for the time the scripted cloud function reports; Fresh answers with 1000 past it.
const int64_t kMidnight = ::quorvel::support::SaneShopMidnight();

// Each case starts from Fresh, which wipes the saved state and builds a new scene. Helpers such as
// Playing, WinLevel3, OutOfTime and Buy then drive that scene through its own buttons and clocks,
// and the events gather in cloud.events. Adverts are started only by the case that needs them.
class AnalyticsCatalogueTest : public CommonFunctionsGameFixture {
 protected:
  // The base set-up has to run first, because the link is made inside its dir_.
  void SetUp() override {
    CommonFunctionsGameFixture::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "pictures",
                                              dir_ / "res" / "pictures");
  }
  // The advert objects go before the base class tears down, since the SDK's callback posts into
  // the fixture's engine.
  void TearDown() override {
    StopAds();
    CommonFunctionsGameFixture::TearDown();
  }

  // The advert scheduler on a scripted network, with a rewarded video loaded.
  void StartAdsWithAVideo() {
    // Clears class-wide state before a new manager is made, so nothing carries over from an
    // earlier one.
    AdsManager::ResetClassState();
    adsEnv.clock = [] { return 100000; };
    adsEnv.remote = [](const std::string&) { return std::string(); };
    AdsManager::appVersion = "1.4.2";
    // The SDK hands its callbacks to the engine's queue instead of running them on the spot. That
    // is why frames are run after DeliverEvents before the video is expected to be ready.
    sdk = std::make_unique<AdSdk>(net, [this](std::function<void()> fn) { engine.Post(std::move(fn)); });
    adapter = std::make_unique<GoogleAdMobAdsManager>(*sdk);
    adsManager = std::make_unique<AdsManager>(adsEnv);
    Seconds(17);  // no remote configuration: the built-in one, then the first loads
    ASSERT_TRUE(net.Answer(AdFormat::Rewarded, true));
    net.DeliverEvents();
    Frames(2);
    ASSERT_TRUE(AdsManager::HasRewardedVideo());
  }
  void StopAds() {
    // Taken down in the reverse order of building: the adapter was made from the SDK, and the
    // manager came last. Resetting an empty pointer does nothing, so this may be called when no
    // adverts were started, as Fresh does.
    adsManager.reset();
    adapter.reset();
    sdk.reset();
    // Puts back the version that StartAdsWithAVideo replaced, as it is static and would reach
    // later tests.
    AdsManager::appVersion = QUORVEL_VERSION;
    AdsManager::ResetClassState();
  }

  // The order is fixed: the old adverts and scene go first, then the preferences are wiped, then
  // the new state is written, and only then is the scene built on it.
  void Fresh() {
    StopAds();
    scene.reset();
    MessageBoxManager::CloseAll();
    PreferenceStore::Get().DeleteAll();
    for (int level = 1; level <= 3; ++level) WriteLevel(level, StackedLines(3, 5, 60));
    // Levels 1 and 2 count as passed, which makes level 3 the one the cases play.
    PassLevels(2);
    SaveManager::UsedHintCount(1);
    SaveManager::HintCount(3);
    SaveManager::HasSelectedProfile(true);
    SaveManager::HasColoredProfile(true);
    std::vector<bool> unlocked = SaveManager::ProfileUnlockStatus();
    // Operator [] checks no bounds, so the saved list must hold at least 13 entries. The picture
    // selection case expects this same index in its event.
    unlocked[12] = true;  // a second picture to choose
    SaveManager::ProfileUnlockStatus(unlocked);
    cloud->answerFunction = [](const std::string&, std::function<void(std::optional<Json>)> done) {
      done(Json{{"time", kMidnight + 1000}});
    };
    BuildScene();
    Frame();
  }
  // Cuts the preparing time to 0.001 seconds so that a single frame gets past it. The assertion
  // returns from this helper only, not from the case that called it.
  void Playing(int level) {
    Start(level);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  }
  // Clears row 0 three times, matching the 3 given to StackedLines, then waits for the completed
  // panel so that its buttons can be tapped.
  void WinLevel3() {
    for (int i = 0; i < 3; ++i) ClearRow(0, 5);
    Frame();
    UntilCompletedPanel();
    Frames(2);
  }
  // Leaves 0.01 seconds on the clock for two frames to use up. The cases then find the
  // extra-seconds panel open.
  void OutOfTime() {
    gm().countdownSecondsLeft(0.01f);
    Frames(2);
  }
  // The diamonds are set once the shop has opened, and they pay for whatever Buy orders next.
  void OpenMainShop() {
    Tap("MainView/TopBar/ShopButton");
    Seconds(0.6f);
    SaveManager::Diamond(10000);
  }
  // The offer's buy button as a tap would press it (the tile may be scrolled away),
  // then YES in the confirmation.
  void Buy(const std::string& tile) {
    Find("MainShopMenu/Offers/Content/" + tile + "/BuyButton").button()->onClick();
    TapBoxButton(TextManager::localizeText("YES(confirm)"));
  }

  CloudInstall cloud;
  // Members are destroyed from the bottom up, so the network declared here outlives the SDK built
  // on it, and adsEnv outlives the manager. Keep this order when adding a member.
  testing_ads::ScriptedAdNetwork net;
  std::unique_ptr<AdSdk> sdk;
  std::unique_ptr<GoogleAdMobAdsManager> adapter;
  ::quorvel::testing::support::ScriptedAdsEnvironment adsEnv;
  std::unique_ptr<AdsManager> adsManager;
};

TEST_F(AnalyticsCatalogueTest, EachMomentSendsItsEvent) {
  const auto level = [](const char* l) { return EventParameters{{"level", l}}; };
  const auto index = [](int i) { return EventParameters{{"index", std::to_string(i)}}; };
  // All cases are built before the first Fresh, so each part is a function that runs later. This
  // matters most for expected: the shop cases read the saved offer index from SaveManager, which
  // is only meaningful once that case's scene exists.
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> moment;
    std::function<Events()> expected;
  };
  const Case cases[] = {
      {"a level started from the map", [] {}, [this] { Start(3); },
       [&] { return Events{{"StartLevel", level("3")}}; }},
      {"a level won inside the window",
       [this] {
         // Sets the window straight on the game manager, with no remote value involved. Level 3
         // lies inside 1 to 30, so its result is sent.
         gm().configSendingFlurryEvent(ConfigOfSendingFlurryEvent(1, 30));
         Playing(3);
       },
       [this] { WinLevel3(); }, [&] { return Events{{"LevelFinished", level("3")}}; }},
      {"a level lost inside the window",
       [this] {
         // The window must be set before the level ends; giving up is what sends the event, not
         // running out of time.
         gm().configSendingFlurryEvent(ConfigOfSendingFlurryEvent(1, 30));
         Playing(3);
         OutOfTime();
       },
       [this] { Tap("GameView/AddingSecondsPanel/GiveUpButton"); },
       [&] { return Events{{"LevelFailed", level("3")}}; }},
      {"a restart from the pause menu",
       [this] {
         Playing(3);
         Tap("GameView/TopBar/PauseButton");
       },
       [this] { Tap("GameView/PauseMenu/RestartButton"); },
       [] { return Events{{"RetryLevel", {{"from", "PauseMenu"}, {"level", "3"}}}}; }},
      {"a restart from the completed panel",
       [this] {
         Playing(3);
         WinLevel3();
       },
       [this] { Tap("GameView/LevelCompletedPanel/RestartButton"); },
       [] { return Events{{"RetryLevel", {{"from", "LevelCompletedPanel"}, {"level", "3"}}}}; }},
      {"a restart from the failed panel",
       [this] {
         Playing(3);
         OutOfTime();
         Tap("GameView/AddingSecondsPanel/GiveUpButton");
       },
       [this] { Tap("GameView/LevelFailedPanel/RestartButton"); },
       [] { return Events{{"RetryLevel", {{"from", "LevelFailedPanel"}, {"level", "3"}}}}; }},
      {"a video asked for extra seconds",
       [this] {
         // The video has to be loaded before time runs out, so that the panel has one to offer.
         StartAdsWithAVideo();
         Playing(3);
         OutOfTime();
       },
       [this] { Tap("GameView/AddingSecondsPanel/WatchAdsButton"); },
       [] { return Events{{"WatchAds", {{"for", "30 seconds gaming time"}}}}; }},
      {"a hint confirmed",
       [this] {
         Playing(3);
         Tap("GameView/HintGroup/HintButton");
       },
       [this] { TapBoxButton(TextManager::localizeText("YES(confirm)")); },
       [&] { return Events{{"UseHint", level("3")}}; }},
      {"the all-levels dialog answered yes", [this] { gm().OpenAllLevelFinishedDialog(); },
       [this] { Tap("AllLevelsFinishedDialog/OkButton"); },
       // OK goes through the main menu's more games, which sends its own event first.
       [] { return Events{{"ClickMoreGames", {}}, {"ClickFinishAllLevelDialog", {{"value", "yes"}}}}; }},
      {"the all-levels dialog answered no", [this] { gm().OpenAllLevelFinishedDialog(); },
       [this] { Tap("AllLevelsFinishedDialog/CancelButton"); },
       [] { return Events{{"ClickFinishAllLevelDialog", {{"value", "no"}}}}; }},
      {"the rate-us prompt answered yes", [] { CommonFunctions::RateUs(); },
       [this] { TapBoxButton(TextManager::localizeText("YES")); },
       [] { return Events{{"RateUs", {{"Android", "True"}}}}; }},
      {"the rate-us prompt answered no", [] { CommonFunctions::RateUs(); },
       [this] { TapBoxButton(TextManager::localizeText("NO")); },
       [] { return Events{{"RateUs", {{"Android", "False"}}}}; }},
      {"the picture selection closed on another picture",
       [this] {
         // Tapping a cell only chooses the picture; the event is expected when Back closes the
         // panel.
         Tap("MainView/TopBar/ProfileButton");
         Seconds(0.3f);
         Tap("ProfilePictureSelectingPanel/GridFrame/Grid/Content/Cell1");
       },
       [this] { Back(); }, [&] { return Events{{"SelectProfile", index(12)}}; }},
      {"a profile pack bought", [this] { OpenMainShop(); }, [this] { Buy("ProfilePack"); },
       [&] { return Events{{"BuyProfilePack", index(SaveManager::SavedMainShopProfilePackIndex())}}; }},
      {"a colour pack bought", [this] { OpenMainShop(); }, [this] { Buy("ColorPack"); },
       [&] { return Events{{"BuyColorPack", index(SaveManager::SavedMainShopColorPackIndex())}}; }},
      {"a small brush bought", [this] { OpenMainShop(); }, [this] { Buy("BrushS"); },
       [&] { return Events{{"BuyBrushS", index(SaveManager::SavedMainShopBrush_S_Index())}}; }},
      {"a medium brush bought", [this] { OpenMainShop(); }, [this] { Buy("BrushM"); },
       [&] { return Events{{"BuyBrushM", index(SaveManager::SavedMainShopBrush_M_Index())}}; }},
      {"a large brush bought", [this] { OpenMainShop(); }, [this] { Buy("BrushL"); },
       [&] { return Events{{"BuyBrushL", index(SaveManager::SavedMainShopBrush_L_Index())}}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    c.before();
    // A failed assertion in a helper ends only that helper, so without this check the moment would
    // run on a scene that never reached its starting point.
    if (HasFatalFailure()) return;
    Frames(2);
    // Frames come first because events arrive a frame late: the StartLevel raised by Playing is
    // delivered and then dropped here, not counted as part of the moment.
    cloud->events.clear();
    c.moment();
    Frames(2);  // events reach the service one frame after they are raised
    // Compares the whole list, so an extra event, a missing one or a changed order fails the case.
    EXPECT_EQ(cloud->events, c.expected());
    StopAds();
  }
}

// "LevelFinished" and "LevelFailed" go out only for levels inside the remote window.
TEST_F(AnalyticsCatalogueTest, LevelResultsFollowTheRemoteWindow) {
  // Both bounds are inclusive, as 1 and 30 are sent and 31 is not. A bound of -1 turns sending off
  // altogether instead of leaving that side open, and so does a missing remote value.
  const struct {
    const char* name;
    std::optional<std::string> remote;  // "limitOfSendingFlurryEvent"; none: no remote value
    std::vector<int> sentFor;
  } cases[] = {
      {"1 to 30", R"({"finishLevelMin":1,"finishLevelMax":30})", {1, 30}},
      {"no lower bound", R"({"finishLevelMin":-1,"finishLevelMax":30})", {}},
      {"no upper bound", R"({"finishLevelMin":1,"finishLevelMax":-1})", {}},
      {"no remote value", std::nullopt, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene.reset();
    PreferenceStore::Get().DeleteAll();
    for (int l : {1, 30, 31}) WriteLevel(l, StackedLines(3, 5, 60));
    // With 30 levels passed, all three levels can be started, including 31, just past the window.
    PassLevels(30);
    SaveManager::UsedHintCount(1);
    SaveManager::HasSeenLength4(true);
    SaveManager::HasSeenLength3(true);
    // These flags are static and outlive the scene, so each case sets them again before building
    // its own.
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
    GlobalValue::isReadyToUseFirebase = true;
    cloud->serverValues.clear();
    // For the case without a remote value the key stays absent, which is not the same as an empty
    // text.
    if (c.remote) cloud->serverValues["limitOfSendingFlurryEvent"] = *c.remote;
    BuildScene();
    Seconds(2.1f);  // the remote settings are applied
    cloud->events.clear();
    // Each level is first won and then lost in the same scene, so its finished event precedes its
    // failed one.
    for (int l : {1, 30, 31}) {
      Start(l);
      gm().secondsForPreparing(0.001f);
      Frame();
      for (int i = 0; i < 3; ++i) ClearRow(0, 5);
      Frame();
      UntilCompletedPanel();
      // Calls the handler directly, which leaves the panel so that the same level can be started
      // again.
      gm().onClickBackOnLevelCompletedPanel();
      Start(l);
      gm().secondsForPreparing(0.001f);
      Frame();
      gm().countdownSecondsLeft(0.01f);
      Frames(2);
      gm().onClickGiveUpOnAddingSecondsPanel();
      Frames(2);
      gm().onClickBackOnLevelFailedPanel();
    }
    std::vector<std::string> sent;
    // Other events, such as StartLevel, are filtered out. The level is read as the first
    // parameter, and at() throws if an event carries none.
    for (const auto& [name, params] : cloud->events)
      if (name == "LevelFinished" || name == "LevelFailed") sent.push_back(name + " " + params.at(0).second);
    std::vector<std::string> expected;
    // For levels 1 and 30 this gives LevelFinished 1, LevelFailed 1, LevelFinished 30, LevelFailed
    // 30, the order in which the loop above plays them.
    for (int l : c.sentFor) {
      expected.push_back("LevelFinished " + std::to_string(l));
      expected.push_back("LevelFailed " + std::to_string(l));
    }
    EXPECT_EQ(sent, expected);
  }
}

}  // namespace
}  // namespace quorvel::testing
