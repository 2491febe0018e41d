// The app clock, the screen tests, language codes, the API level, the relative-day
// text and the link escape, on a fake phone and a fake clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Localization.h"
#include "platform/base/Log.h"
#include "services/CommonFunctions.h"
#include "support/CloudDoubles.h"

namespace quorvel {
namespace {

using testing::FakePhone;

struct DeviceTest : ::testing::Test {
  FakePhone phone;
  // The cached answers are static and outlive a test, so they are cleared before it and again
  // after it, when the fake phone is about to go.
  DeviceTest() { CommonFunctions::ResetCaches(); }
  ~DeviceTest() override { CommonFunctions::ResetCaches(); }
};

TEST_F(DeviceTest, AppClockCountsWholeSecondsFromTheEpochTowardZero) {
  using namespace std::chrono;
  const struct {
    system_clock::duration sinceEpoch;
    int expected;
  } cases[] = {
      {seconds(0), 0},
      {milliseconds(12345900), 12345},
      {milliseconds(-500), 0},  // truncated toward zero, not down
      {milliseconds(-1500), -1},
      {hours(24) * 365, 31536000},
  };
  for (const auto& c : cases) {
    // Time is counted from GlobalValue::timeBase, not from 1970. For example, 12345900 ms past it
    // gives 12345.
    phone.now = GlobalValue::timeBase + c.sinceEpoch;
    EXPECT_EQ(CommonFunctions::getCurrentTimeInSecond(), c.expected);
  }
}

// A tablet needs a diagonal above 6.5 inches and a longer side less than twice the shorter. The
// diagonal is in pixels divided by the density: 1536 x 2048 gives 2560 / 264 = 9.70. The 1080 x
// 1920 phone passes on ratio (1.78) but fails on size; 1200 x 2400 is large enough but fails on
// ratio.
TEST_F(DeviceTest, TabletCases) {
  const struct {
    ScreenMetrics screen;
    float diagonal;
    bool tablet;
  } cases[] = {
      {{1080, 1920, 400}, 5.51f, false},  // a phone
      {{1536, 2048, 264}, 9.70f, true},   // ratio below 2
      {{2048, 1536, 264}, 9.70f, true},   // landscape: the longer side is the width
      {{1200, 2400, 268}, 10.01f, false}, // ratio exactly 2
      {{1300, 1300, 200}, 9.19f, true},
      {{900, 1000, 200}, 6.73f, true},    // just above 6.5 inches
      {{800, 1000, 200}, 6.40f, false},   // just below
  };
  for (const auto& c : cases) {
    // Without this, the true of the third case would be kept and returned for the fourth, which
    // expects false.
    CommonFunctions::ResetCaches();
    phone.screen = c.screen;
    EXPECT_EQ(CommonFunctions::isTablet(), c.tablet) << c.screen.width << "x" << c.screen.height;
    EXPECT_NEAR(CommonFunctions::getDeviceDiagonalSizeInInches(), c.diagonal, 0.01f);
  }
}

TEST_F(DeviceTest, TabletAnswerIsKeptForTheRun) {
  phone.screen = {1536, 2048, 264};
  EXPECT_TRUE(CommonFunctions::isTablet());
  // On its own this screen is no tablet and measures 5.51 inches, yet both earlier answers must
  // stand.
  phone.screen = {1080, 1920, 400};
  EXPECT_TRUE(CommonFunctions::isTablet());
  EXPECT_NEAR(CommonFunctions::getDeviceDiagonalSizeInInches(), 9.7f, 0.01f);
}

TEST_F(DeviceTest, AFailedTabletTestLogsReturnsFalseAndRunsAgain) {
  const char* message = "[CommonFunctions][isTablet] Exception occurred when checking if current device is tablet";
  // A zero width leaves no ratio and a zero density leaves no size in inches; both count as
  // failures, not as extreme screens.
  for (ScreenMetrics broken : {ScreenMetrics{0, 2400, 100}, ScreenMetrics{1536, 2048, 0}}) {
    CommonFunctions::ResetCaches();
    LogCapture log;
    phone.screen = broken;
    EXPECT_FALSE(CommonFunctions::isTablet());
    EXPECT_EQ(log.Count(message), 1);
    // No reset comes before this: a failure must not be cached, so a good screen is recognised on
    // the next call.
    phone.screen = {1536, 2048, 264};
    EXPECT_TRUE(CommonFunctions::isTablet());
  }
  CommonFunctions::ResetCaches();
  LogCapture log;
  phone.screenFails = true;
  EXPECT_FALSE(CommonFunctions::isTablet());
  EXPECT_EQ(log.Count(message), 1);
  // An unreadable screen gives a diagonal of 0 instead of an exception.
  EXPECT_EQ(CommonFunctions::getDeviceDiagonalSizeInInches(), 0.0f);
}

// The code is the lower-cased culture, or the lower-cased language when the culture is empty or
// fails. So isCN() has to accept two forms, "zh-cn" and "chinesesimplified", while "zh-tw" is
// refused.
TEST_F(DeviceTest, LanguageCodeAndSimplifiedChinese) {
  const struct {
    const char* culture;
    const char* language;
    bool cultureFails;
    const char* iso;
    bool cn;
  } cases[] = {
      {"en-US", "English", false, "en-us", false},
      {"zh-CN", "ChineseSimplified", false, "zh-cn", true},
      {"zh-TW", "ChineseTraditional", false, "zh-tw", false},
      {"", "ChineseSimplified", false, "chinesesimplified", true},
      {"", "", false, "", false},
      {"zh-CN", "ChineseSimplified", true, "chinesesimplified", true},  // culture fails: the language
  };
  for (const auto& c : cases) {
    CommonFunctions::ResetCaches();
    phone.culture = c.culture;
    phone.language = c.language;
    phone.cultureFails = c.cultureFails;
    LogCapture log;
    EXPECT_EQ(CommonFunctions::GetISO(), c.iso) << c.culture << "/" << c.language;
    EXPECT_EQ(CommonFunctions::isCN(), c.cn) << c.culture << "/" << c.language;
    if (c.cultureFails) {
      // GetISO() and isCN() have both run by now, and together they log the failure once.
      EXPECT_EQ(log.Count("[CommonFunctions][GetISO] Exception occurred when getting ISO code"), 1);
    }
  }
}

// A description without "API-" is normal on a desktop and gives -1 silently. The marker with no
// digits, or with a number too large for an int, gives -1 and a log line.
TEST_F(DeviceTest, ApiLevelFromTheSystemDescription) {
  const struct {
    const char* os;
    int level;
    bool logged;
  } cases[] = {
      {"Linux 6.1.0 x86_64", -1, false},
      {"Android OS 13 / API-33 (TQ3A.230901.001)", 33, false},
      {"API-", -1, true},
      {"API-99999999999999", -1, true},
  };
  for (const auto& c : cases) {
    CommonFunctions::ResetCaches();
    phone.os = c.os;
    LogCapture log;
    EXPECT_EQ(CommonFunctions::GetAndroidSdkLevel(), c.level) << c.os;
    EXPECT_EQ(log.Count("[CommonFunctions][GetAndroidSdkLevel] Exception occurred"), c.logged ? 1 : 0) << c.os;
  }
  // A found level is kept; an absent one is asked again.
  CommonFunctions::ResetCaches();
  phone.os = "Linux";
  EXPECT_EQ(CommonFunctions::GetAndroidSdkLevel(), -1);
  phone.os = "Android API-30";
  EXPECT_EQ(CommonFunctions::GetAndroidSdkLevel(), 30);
  phone.os = "Android API-31";
  EXPECT_EQ(CommonFunctions::GetAndroidSdkLevel(), 30);
}

// Days are full spans of 86400 seconds, not calendar days: 86399 seconds ago is "Today" and 172800
// / 86400 gives "2 days ago". From 7 days (604800) on, the date is shown. A negative time gives
// empty text.
TEST_F(DeviceTest, TimeAgoBoundaries) {
  Localization::SetLanguage(Localization::kEnglish);
  const int now = 1000 * CommonFunctions::secondsInDay;
  phone.now = GlobalValue::timeBase + std::chrono::seconds(now);
  const struct {
    int past;
    const char* text;
  } cases[] = {
      {-1, ""},
      {now, "Today"},
      {now + 500, "Today"},  // in the future
      {now - 86399, "Today"},
      {now - 86400, "Yesterday"},
      {now - 172799, "Yesterday"},
      {now - 172800, "2 days ago"},
      {now - 259200, "3 days ago"},
      {now - 518399, "5 days ago"},
      {now - 518400, "6 days ago"},
      {now - 604799, "6 days ago"},
      {now - 604800, "June 30, 2023"},
      {0, "October 10, 2020"},
      {86400 * 22 + 3600, "November 01, 2020"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonFunctions::getTimeAgo(c.past), c.text) << c.past;

  Localization::SetLanguage("de");
  // The month name is translated, but the English order and comma stay.
  EXPECT_EQ(CommonFunctions::getTimeAgo(0), "Oktober 10, 2020");
  EXPECT_EQ(CommonFunctions::getTimeAgo(now - 86400), "Gestern");
  // The language is global, so it is put back for the tests that follow.
  Localization::SetLanguage(Localization::kEnglish);
}

// Escaping works on UTF-8 bytes, so "ü" becomes the two escapes %C3%BC. Letters, digits and - _ .
// ~ pass unchanged. A space is never written as "+", which some readers of a link would show
// literally.
TEST(MyEscapeUrl, SpacesBecomePercent20AndNoPlusRemains) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"Hello World", "Hello%20World"},
      {"a+b", "a%2Bb"},
      {"  ", "%20%20"},
      {"x&y=z?#", "x%26y%3Dz%3F%23"},
      {"Grüße", "Gr%C3%BC%C3%9Fe"},
      {"line\nbreak", "line%0Abreak"},
      {"safe-_.~09AZaz", "safe-_.~09AZaz"},
  };
  for (const auto& c : cases) {
    const std::string escaped = CommonFunctions::MyEscapeUrl(c.in);
    EXPECT_EQ(escaped, c.out);
    EXPECT_EQ(escaped.find('+'), std::string::npos);
    EXPECT_EQ(escaped.find(' '), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel
