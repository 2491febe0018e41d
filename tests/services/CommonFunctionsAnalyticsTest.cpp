// Analytics reports, the analytics start-up settings, the dependency check, and the
// rate-us prompt with its store hand-off.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/PreferenceStore.h"
#include "services/CommonFunctions.h"
#include "services/TextManager.h"
#include "services/CrashlyticsInit.h"
#include "services/FlurryAnalyticsHelper.h"
#include "services/ToastManager.h"
#include "state/SaveManager.h"
#include "ServicesFixture.h"
#include "support/CloudDoubles.h"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using Events = std::vector<std::pair<std::string, EventParameters>>;

struct AnalyticsTest : ServicesFixture {
  testing::CloudInstall cloud;
  // Declared after cloud, so it is destroyed first and the cloud double outlives it. A pointer
  // lets a test drop the instance midway.
  std::unique_ptr<CommonFunctions> common = std::make_unique<CommonFunctions>();
};

TEST_F(AnalyticsTest, EventsReachTheServiceOnTheNextFrameInTheOrderRaised) {
  CommonFunctions::AsyncLogEventToFlurry("StartLevel", EventParameters{{"level", "3"}});
  CommonFunctions::AsyncLogEventToFlurry("ClickMoreGames");
  CommonFunctions::AsyncLogEventToFlurry("RetryLevel", EventParameters{{"from", "PauseMenu"}, {"level", "3"}});
  EXPECT_TRUE(cloud->events.empty());  // the caller is never delayed by a report
  Frames(1);
  const Events expected = {{"StartLevel", {{"level", "3"}}},
                           {"ClickMoreGames", {}},
                           {"RetryLevel", {{"from", "PauseMenu"}, {"level", "3"}}}};
  // Comparing whole lists also pins the order of the events and of the parameters inside
  // RetryLevel.
  EXPECT_EQ(cloud->events, expected);
}

TEST_F(AnalyticsTest, EmptyNamesAreNeverReportedAndNoInstanceDropsEvents) {
  CommonFunctions::AsyncLogEventToFlurry("");
  CommonFunctions::LogToFlurryWithDictionaryParameters("", EventParameters{{"a", "b"}});
  CommonFunctions::LogToFlurry("", "level", 3);
  Frames(2);
  EXPECT_TRUE(cloud->events.empty());
  // From here on there is no instance to carry an event to the next frame. The static call must
  // still be harmless, and the event is lost rather than kept for later.
  common.reset();
  CommonFunctions::AsyncLogEventToFlurry("UseHint", EventParameters{{"level", "4"}});
  Frames(2);
  EXPECT_TRUE(cloud->events.empty());
}

// No frame runs before the comparison: unlike AsyncLogEventToFlurry, LogToFlurry reports within
// the call. Numbers become decimal text, a bool becomes "True" with a capital, and an empty
// parameter name sends the event with no parameters, dropping the value 1.
TEST_F(AnalyticsTest, LogToFlurrySendsOneParameterAsText) {
  CommonFunctions::LogToFlurry("BuyColorPack", "index", 7);
  CommonFunctions::LogToFlurry("ClickSoundSetting", "set", std::string("off"));
  CommonFunctions::LogToFlurry("Flag", "value", true);
  CommonFunctions::LogToFlurry("ShareThisGame", "", 1);
  const Events expected = {{"BuyColorPack", {{"index", "7"}}},
                           {"ClickSoundSetting", {{"set", "off"}}},
                           {"Flag", {{"value", "True"}}},
                           {"ShareThisGame", {}}};
  EXPECT_EQ(cloud->events, expected);
}

TEST(FlurryAnalyticsHelper, KeyAndSwitchesComeFromTheSettingsFileAndTheEnvironment) {
  support::TempFolder dir;
  testing::CloudInstall cloud;
  {
    // With no settings file in the folder there is no key, so the helper must stay unstarted and
    // the service must receive no settings at all. The block ends this helper and its log capture
    // before the second pair is made.
    LogCapture log;
    FlurryAnalyticsHelper none(dir.path);
    EXPECT_FALSE(none.started());
    EXPECT_FALSE(cloud->analytics.has_value());
  }
  // The temporary stream is closed at the semicolon, so the file is complete before a helper reads
  // it.
  std::ofstream(dir.path / FlurryAnalyticsHelper::kSettingsFile)
      << R"({"apiKey":"file-key-123","enableLog":true,"reportLocation":true})";
  ::setenv("QUORVEL_ANALYTICS_REPORT_LOCATION", "0", 1);
  ::setenv("QUORVEL_ANALYTICS_SEND_CRASH_REPORTS", "true", 1);
  LogCapture log;
  // The environment has to be read during construction, as both variables are removed right after
  // it. Removing them before the ASSERT lines keeps an early return from leaking them into later
  // tests of the same process.
  FlurryAnalyticsHelper helper(dir.path);
  ::unsetenv("QUORVEL_ANALYTICS_REPORT_LOCATION");
  ::unsetenv("QUORVEL_ANALYTICS_SEND_CRASH_REPORTS");
  ASSERT_TRUE(helper.started());
  ASSERT_TRUE(cloud->analytics.has_value());
  EXPECT_EQ(cloud->analytics->apiKey, "file-key-123");
  EXPECT_TRUE(cloud->analytics->enableLog);
  // The file does not mention this switch; it comes from the environment, where "true" is accepted
  // as well as digits such as "0".
  EXPECT_TRUE(cloud->analytics->sendCrashReports);
  EXPECT_FALSE(cloud->analytics->reportLocation);  // the environment wins
  EXPECT_EQ(log.Count("file-key-123"), 0);         // a key is never logged

  ::setenv("QUORVEL_ANALYTICS_API_KEY", "env-key", 1);
  // The file still holds file-key-123, so this shows the environment winning for the key too.
  const AnalyticsSettings s = FlurryAnalyticsHelper::LoadSettings(dir.path);
  ::unsetenv("QUORVEL_ANALYTICS_API_KEY");
  EXPECT_EQ(s.apiKey, "env-key");

  // Opening the stream again replaces the old text. A key of the wrong JSON type counts as no key,
  // and loading must not throw.
  std::ofstream(dir.path / FlurryAnalyticsHelper::kSettingsFile) << R"({"apiKey":5})";
  EXPECT_EQ(FlurryAnalyticsHelper::LoadSettings(dir.path).apiKey, "");
}

TEST(CrashlyticsInit, ReadinessAndCrashUploadOnlyWhenTheServicesAreAvailable) {
  Engine engine;
  // Available runs first on purpose of the second pass: the readiness flag is global and was true,
  // so it must be down again when the services are missing.
  for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
    testing::CloudInstall cloud;
    // Set before CrashlyticsInit exists, since the frame below already acts on the status.
    cloud->dependency = status;
    LogCapture log;
    {
      CrashlyticsInit init;
      engine.RunFrame(1.0f / 60);
    }
    const bool ok = status == DependencyStatus::Available;
    EXPECT_EQ(GlobalValue::isReadyToUseFirebase.load(), ok);
    EXPECT_EQ(cloud->crashUploads, ok ? 1 : 0);
    EXPECT_EQ(log.Count("[CrashlyticsInit][Start] Could not resolve all cloud dependencies: UnavailableMissing"),
              ok ? 0 : 1);
  }
}

struct RateUsTest : AnalyticsTest {
  support::TempFolder dir;
  testing::FakePhone phone;
  RateUsTest() {
    PreferenceStore::Get().Open(dir.path);
    Localization::SetLanguage(Localization::kEnglish);
  }
  // Runs while dir still exists, as members are destroyed after this body. The store is global, so
  // answers left in it would reach later tests.
  ~RateUsTest() override { PreferenceStore::Get().DeleteAll(); }
  // Answers the open box by handing its button straight to the handler, without the interface. The
  // boxes are a copy, so the references passed on stay valid if the handler closes the box. A
  // failed ASSERT leaves this helper, not the calling test.
  void Press(const std::string& text) {
    const std::vector<MessageBoxInfo> boxes = MessageBoxManager::OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    for (const MessageBoxButtonInfo& b : boxes.front().buttons)
      if (b.text == text) return CommonFunctions::handleRateUsButton(boxes.front(), b);
    FAIL() << "no button " << text;
  }
  // Counts waiting boxes too: a second prompt could sit in the queue behind the first and go
  // unnoticed.
  int Boxes() const { return MessageBoxManager::ActiveCount() + MessageBoxManager::QueuedCount(); }
};

TEST_F(RateUsTest, ShownOncePerInstallationWhateverTheAnswer) {
  CommonFunctions::RateUs();
  CommonFunctions::RateUs();
  Frames(1);
  EXPECT_EQ(Boxes(), 1);
  const MessageBoxInfo box = MessageBoxManager::OpenBoxes().front();
  EXPECT_EQ(box.id, "messageBoxID");
  EXPECT_EQ(box.layout, "CustomMessageBox");
  ASSERT_EQ(box.buttons.size(), 2u);
  EXPECT_EQ(box.buttons[0].text, TextManager::localizeText("NO"));
  EXPECT_EQ(box.buttons[1].text, TextManager::localizeText("YES"));
  EXPECT_EQ(box.buttons[1].layout, "CustomMessageButton");
  Press(TextManager::localizeText("NO"));
  Frames(2);
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(ToastManager::toastText(), TextManager::localizeText("Thank you anyway! Hope you enjoy the game :)"));
  // The extra parentheses are needed because the preprocessor splits macro arguments at commas
  // inside braces.
  EXPECT_EQ(cloud->events, (Events{{"RateUs", {{"Android", "False"}}}}));
  EXPECT_TRUE(phone.opened.empty());

  // The answer is on disk: a new run does not ask again.
  PreferenceStore::Get().Open(dir.path);
  CommonFunctions::RateUs();
  Frames(1);
  EXPECT_EQ(Boxes(), 0);
}

// openable lists the links the fake phone can open. With the backup link alone, the app link is
// tried and logged as failed, then the web page opens: two attempts, one failure. With none, both
// are logged and the toast gives the address.
TEST_F(RateUsTest, YesOpensTheStoreAppThenTheWebPageThenSaysSorry) {
  const struct {
    std::vector<std::string> openable;
    size_t attempts;
    const char* lastToast;
    int appLinkFailures, backupFailures;
  } cases[] = {
      {{GlobalValue::appLinkAndroid()}, 1, "Thank you so much! Hope you enjoy the game :)", 0, 0},
      {{GlobalValue::appLinkBackupAndroid()}, 2, "Thank you so much! Hope you enjoy the game :)", 1, 0},
      {{}, 2, "", 1, 1},
  };
  for (const auto& c : cases) {
    // The prompt appears once per installation, so without this the second case would have no box
    // to press.
    PreferenceStore::Get().DeleteAll();
    cloud->events.clear();
    phone.opened.clear();
    phone.openable = c.openable;
    LogCapture log;
    CommonFunctions::RateUs();
    Frames(1);
    Press(TextManager::localizeText("YES"));
    Frames(2);
    ASSERT_EQ(phone.opened.size(), c.attempts);
    EXPECT_EQ(phone.opened[0], GlobalValue::appLinkAndroid());
    if (c.attempts > 1) {
      EXPECT_EQ(phone.opened[1], GlobalValue::appLinkBackupAndroid());
    }
    // Every way failed: the toast names the web page, to be typed elsewhere.
    const std::string failed =
        TextManager::localizeText("Oops! The link could not be opened. Please visit {0}", {GlobalValue::appLinkBackupAndroid()});
    // An empty lastToast marks the case where both links fail and selects the text with the
    // address.
    EXPECT_EQ(ToastManager::toastText(), *c.lastToast ? TextManager::localizeText(c.lastToast) : failed);
    EXPECT_EQ(log.Count("[handleRateUsButton] Exception when opening AndroidAppLink."), c.appLinkFailures);
    EXPECT_EQ(log.Count("[handleRateUsButton] Exception when opening AndroidBackupAppLink."), c.backupFailures);
    // The event records the answer, so it is "True" in all three cases, even when no link opened.
    EXPECT_EQ(cloud->events, (Events{{"RateUs", {{"Android", "True"}}}}));
  }
}

TEST_F(RateUsTest, MailAndStoreLinks) {
  phone.openable = {};
  CommonFunctions::SendEmail("help@example.org", "Hello there", "A+B & more");
  ASSERT_EQ(phone.opened.size(), 1u);
  // Subject and body are escaped but the address is not. The "+" must become %2B, or a mail app
  // could show it as a space. Mail has no second link, hence one attempt.
  EXPECT_EQ(phone.opened[0], "mailto:help@example.org?subject=Hello%20there&body=A%2BB%20%26%20more");

  phone.opened.clear();
  LogCapture log;
  CommonFunctions::OpenGooglePlayStoreWithAppId("org.example.app");
  Frames(2);
  ASSERT_EQ(phone.opened.size(), 2u);
  EXPECT_EQ(phone.opened[0], CommonFunctions::storeAppDetailsPrefix() + "org.example.app");
  EXPECT_EQ(phone.opened[1], CommonFunctions::storeWebDetailsPrefix() + "org.example.app");
  EXPECT_EQ(log.Count("[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android app link."), 1);
  EXPECT_EQ(log.Count("[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android backup app link."), 1);
  EXPECT_EQ(ToastManager::toastText(),
            TextManager::localizeText("Oops! The link could not be opened. Please visit {0}",
                                      {CommonFunctions::storeWebDetailsPrefix() + "org.example.app"}));
  // An app id cannot add to the link.
  phone.opened.clear();
  CommonFunctions::OpenGooglePlayStoreWithAppId("x&referrer=evil");
  // Escaping turns "&" into %26 and "=" into %3D, so the text stays part of the id instead of
  // starting a new query parameter.
  EXPECT_EQ(phone.opened[0], CommonFunctions::storeAppDetailsPrefix() + "x%26referrer%3Devil");
}

}  // namespace
}  // namespace quorvel
