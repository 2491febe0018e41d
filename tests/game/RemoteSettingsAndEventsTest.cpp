// GameManager's remote settings (the wait, the level window, the developer name)
// and the analytics events of a level's moments, on game time.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/base/Log.h"
#include "services/TextManager.h"
#include "services/CommonFunctions.h"
#include "support/CloudDoubles.h"

namespace quorvel::testing {
namespace {

using Events = std::vector<std::pair<std::string, EventParameters>>;

// Runs levels on game time with a cloud double that serves the remote settings and collects the
// events. The developer name is a process-wide value that the remote settings overwrite, so it is
// saved before each test and put back after it.
class RemoteSettingsTest : public CommonFunctionsGameFixture {
 protected:
  void SetUp() override {
    CommonFunctionsGameFixture::SetUp();
    savedDeveloperName = GlobalValue::androidDeveloperName();
    // Past the first-run hint overlay and the line-length notices.
    SaveManager::UsedHintCount(1);
    SaveManager::HasSeenLength4(true);
    SaveManager::HasSeenLength3(true);
  }
  void TearDown() override {
    // The scene is taken down first, so it can no longer change the name once it has been
    // restored.
    CommonFunctionsGameFixture::TearDown();
    GlobalValue::androidDeveloperName(savedDeveloperName);
  }

  // Plays a level to its completed panel. The layout needs exactly five lines of five cells: each
  // clear takes the bottom row, and the clock is raised before the fifth because the win is
  // counted from it.
  void Win(int level) {
    Start(level);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
    for (int i = 0; i < 4; ++i) ClearRow(0, 5);
    gm().countdownSecondsLeft(300);  // a time bonus that passes every level
    ClearRow(0, 5);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
    Frame();  // the win's sequence starts from the next frame's queue
    UntilCompletedPanel();
  }
  void Lose(int level) {
    Start(level);
    gm().secondsForPreparing(0.001f);
    Frame();
    // A hundredth of a second is gone within the two frames. Running out brings the offer of extra
    // seconds, which has to be turned down to finish the loss.
    gm().countdownSecondsLeft(0.01f);
    Frames(2);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Lose);
    gm().onClickGiveUpOnAddingSecondsPanel();
    Frames(2);
  }
  std::vector<std::string> LevelResults() const {
    std::vector<std::string> out;
    for (const auto& [name, params] : cloud->events)
      if (name == "LevelFinished" || name == "LevelFailed") out.push_back(name + " " + params.at(0).second);
    return out;
  }

  CloudInstall cloud;
  std::string savedDeveloperName;
};

TEST_F(RemoteSettingsTest, UnreachableServerFallsBackAfterFifteenPollsWithItsMessage) {
  cloud->fetchResult = FetchStatus::Failed;
  GlobalValue::isReadyToUseFirebase = true;
  LogCapture log;
  BuildScene();
  // The wait is just short of the fifteenth second, so the message and the fallback must not be
  // there yet; one second later both are.
  Seconds(14.5f);
  EXPECT_EQ(log.Count("[GameManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly"), 0);
  // An empty optional means undecided, which is not the same as the fallback window of -1 to -1
  // that is expected after the wait.
  EXPECT_FALSE(gm().configSendingFlurryEvent().has_value());
  Seconds(1.0f);
  EXPECT_EQ(log.Count("[GameManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly"), 1);
  EXPECT_EQ(log.Count("[CommonFunctions][fetchRemoteConfigSetting] Failed to fetch config"), 1);
  ASSERT_TRUE(gm().configSendingFlurryEvent().has_value());
  EXPECT_EQ(gm().configSendingFlurryEvent()->finishLevelMin, -1);
  EXPECT_EQ(gm().configSendingFlurryEvent()->finishLevelMax, -1);
  EXPECT_FALSE(gm().isRemoteConfigSync());
  EXPECT_EQ(GlobalValue::androidDeveloperName(), savedDeveloperName);
  // Values that come later in the run are not applied.
  cloud->fetchResult = FetchStatus::Succeeded;
  cloud->serverValues = {{"androidDeveloperName", "Late"}};
  CommonFunctions::CheckRemoteConfigStatus();
  Seconds(3.0f);
  // Shows that the late values did arrive, so the unchanged name means that they were not applied.
  EXPECT_TRUE(GlobalValue::isReadyToUseFirebaseRemoteConfig.load());
  EXPECT_EQ(GlobalValue::androidDeveloperName(), savedDeveloperName);
}

TEST_F(RemoteSettingsTest, RemoteValuesApplyWithinASecondOfTheFetch) {
  const struct {
    std::map<std::string, std::string> values;
    bool synced;
    int min, max;
    const char* developer;  // nullptr: unchanged
    int failures;
  } cases[] = {
      {{{"limitOfSendingFlurryEvent", R"({"finishLevelMin":5,"finishLevelMax":10})"}, {"androidDeveloperName", "Remote+Dev"}},
       true, 5, 10, "Remote+Dev", 0},
      {{{"limitOfSendingFlurryEvent", R"({"finishLevelMin":5})"}}, true, 5, -1, "", 0},  // missing keys read ""
      {{{"limitOfSendingFlurryEvent", "not json"}, {"androidDeveloperName", "Ignored"}}, false, -1, -1, nullptr, 1},
      {{{"limitOfSendingFlurryEvent", R"({"finishLevelMin":"5","finishLevelMax":10})"}}, false, -1, -1, nullptr, 1},
  };
  for (const auto& c : cases) {
    // The name and both flags are global, and the previous case has changed them, so each case
    // starts from the same values.
    GlobalValue::androidDeveloperName(savedDeveloperName);
    GlobalValue::isReadyToUseFirebaseRemoteConfig = false;
    GlobalValue::isReadyToUseFirebase = true;
    cloud->serverValues = c.values;
    LogCapture log;
    // The old scene is destroyed before the new one is built, so only one GameManager is taking in
    // the settings.
    scene.reset();
    BuildScene();
    Seconds(2.1f);
    EXPECT_EQ(gm().isRemoteConfigSync(), c.synced);
    ASSERT_TRUE(gm().configSendingFlurryEvent().has_value());
    // A window that cannot be read is rejected as a whole: in the last case the minimum is a
    // string, so the valid maximum of 10 is dropped too and both ends become -1.
    EXPECT_EQ(gm().configSendingFlurryEvent()->finishLevelMin, c.min);
    EXPECT_EQ(gm().configSendingFlurryEvent()->finishLevelMax, c.max);
    // An empty string is a real expectation here, for a name missing on the server, while nullptr
    // means the old name stays. When the window cannot be read, the name sent along with it is not
    // applied either.
    EXPECT_EQ(GlobalValue::androidDeveloperName(), c.developer ? c.developer : savedDeveloperName);
    EXPECT_EQ(log.Count("[GameManager][refrectRemoteConfigSetting] Failed to get values from remote config"), c.failures);
  }
}

TEST_F(RemoteSettingsTest, LevelResultsAreSentOnlyInsideTheWindow) {
  for (int level : {4, 5, 10, 11}) WriteLevel(level, StackedLines(5, 5, 60));
  PassLevels(3);
  BuildScene();
  // No window before the remote settings or their defaults: nothing is sent.
  Win(5);
  Lose(5);
  gm().configSendingFlurryEvent(ConfigOfSendingFlurryEvent(5, 10));
  // Both ends belong to the window: 5 and 10 are sent, while 4 and 11 just outside it are not.
  for (int level : {4, 5, 10, 11}) {
    Win(level);
    Lose(level);
  }
  EXPECT_EQ(LevelResults(),
            (std::vector<std::string>{"LevelFinished 5", "LevelFailed 5", "LevelFinished 10", "LevelFailed 10"}));
  cloud->events.clear();
  // The defaults close the window, so a win on level 5 sends nothing.
  gm().useDefaultFlurryEventConfigSetting();
  Win(5);
  // A minimum of -1 alone also turns sending off, although level 5 is below the maximum of 10.
  gm().configSendingFlurryEvent(ConfigOfSendingFlurryEvent(-1, 10));
  Win(5);
  EXPECT_TRUE(LevelResults().empty());
}

TEST_F(RemoteSettingsTest, EventsOfALevelsMoments) {
  WriteLevel(3, StackedLines(5, 5, 60));
  PassLevels(2);
  SaveManager::HintCount(3);
  SaveManager::UsedHintCount(1);
  BuildScene();
  Start(3);
  Frame();
  Start(99);  // no layout: nothing sent
  Frame();
  gm().secondsForPreparing(0.001f);
  Frame();
  gm().onClickRestartOnPauseMenu();
  Frame();
  // The failed start of level 99 leaves level 3 as the current one, so the restart is reported for
  // 3.
  Events expected = {{"StartLevel", {{"level", "3"}}}, {"RetryLevel", {{"from", "PauseMenu"}, {"level", "3"}}}};
  EXPECT_EQ(cloud->events, expected);
}

TEST_F(RemoteSettingsTest, RateUsComesWithTheTenthPassedLevel) {
  for (int level : {9, 10}) WriteLevel(level, StackedLines(5, 5, 60));
  PassLevels(8);
  BuildScene();
  Win(9);
  ASSERT_EQ(SaveManager::PassedLevelCount(), 9);
  // The ninth passed level must not bring the question; it comes with the tenth.
  EXPECT_EQ(Boxes(), 0);
  gm().onClickBackOnLevelCompletedPanel();
  Frames(2);
  Win(10);
  ASSERT_EQ(SaveManager::PassedLevelCount(), 10);
  EXPECT_EQ(Boxes(), 1);
  EXPECT_EQ(BoxBody(), TextManager::localizeText("Hi, hope you've been enjoying the game so far :) Your encouragement "
                                                 "means a lot to us, would you give us a 5 star review?"));
  TapBoxButton(TextManager::localizeText("NO"));
  Frames(2);
  // Refusing is reported as well, with "False" as the answer.
  EXPECT_EQ(cloud->events.back(), (std::pair<std::string, EventParameters>{"RateUs", {{"Android", "False"}}}));
  gm().onClickRestartOnLevelCompletedPanel();
  Frames(2);
  Win(10);
  EXPECT_EQ(Boxes(), 0);  // once per installation
}

}  // namespace
}  // namespace quorvel::testing
