/*
 * Gathers app-wide helpers behind static functions that share one registered instance and a set of
 * cached device answers. Device questions go to PhoneSystem and are cached only once they succeed,
 * so a failure is tried again at the next call. Work that must wait, such as link attempts,
 * delayed analytics events and the remote-configuration check, runs on the instance and is dropped
 * when there is none. Exceptions from the platform are mostly caught here and turned into a log
 * line and a neutral result.
 */
#include "services/CommonFunctions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "data/GlobalValue.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/PhoneSystem.h"
#include "platform/cloud/Cloud.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

// The lambda takes unsigned char because tolower is undefined for negative char values, which
// bytes above 127 can be.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A variable that is set but empty counts as unset, so the placeholder is used for both.
std::string Setting(const char* envName, const char* placeholder) {
  const char* value = std::getenv(envName);
  return (value != nullptr && *value != '\0') ? std::string(value) : std::string(placeholder);
}

// Throws on a screen that cannot give a diagonal.
ScreenMetrics CheckedScreen() {
  const ScreenMetrics m = PhoneSystem::Current().Screen();
  // Written as !(dpi > 0) so that a NaN density is refused too; dpi <= 0 would let it through to
  // the divisions in Diagonal.
  if (m.width <= 0 || m.height <= 0 || !(m.dpi > 0)) throw std::runtime_error("unusable screen metrics");
  return m;
}

float Diagonal(const ScreenMetrics& m) {
  const float w = static_cast<float>(m.width) / m.dpi;
  const float h = static_cast<float>(m.height) / m.dpi;
  return std::sqrt(w * w + h * h);
}

// Months count from 1. Each name is a literal phrase to be localized; a number outside 1 to 12
// throws, which getTimeAgo turns into an empty text.
std::string MonthName(unsigned month) {
  switch (month) {
    case 1: return TextManager::localizeText("January");
    case 2: return TextManager::localizeText("February");
    case 3: return TextManager::localizeText("March");
    case 4: return TextManager::localizeText("April");
    case 5: return TextManager::localizeText("May");
    case 6: return TextManager::localizeText("June");
    case 7: return TextManager::localizeText("July");
    case 8: return TextManager::localizeText("August");
    case 9: return TextManager::localizeText("September");
    case 10: return TextManager::localizeText("October");
    case 11: return TextManager::localizeText("November");
    case 12: return TextManager::localizeText("December");
    default: throw std::out_of_range("month");
  }
}

void Toast(const std::string& phrase) { ToastManager::PopAndroidNativeToast(TextManager::localizeText(phrase)); }

}  // namespace

CommonFunctions::CommonFunctions() {
  // The first object registers itself; a later one leaves the registration alone.
  if (!instance_) instance_ = this;
}

CommonFunctions::~CommonFunctions() {
  // Only the registered object clears the shared state, so destroying a later one does not cut off
  // the first. Clearing the flag lets the next instance start a check, since the task that would
  // have cleared it is gone.
  if (instance_ == this) {
    instance_ = nullptr;
    isCheckingRemoteConfigStatus_ = false;  // its task ends with this object
  }
}

// Puts back the "not known yet" values that the getters test for. The registered instance and any
// running task stay as they are.
void CommonFunctions::ResetCaches() {
  currentCodeISO.clear();
  androidSdkLevel = -1;
  deviceDiagonalSizeInInches = 0;
  isCurrentDeviceTabletChecked = false;
  isCurrentDeviceTablet = false;
  isCheckingRemoteConfigStatus_ = false;
}

// ---- Clock and device ----

int CommonFunctions::getCurrentTimeInSecond() {
  // Measured from the system's clock at each call and cut to whole seconds; a clock set before
  // timeBase gives a negative number.
  const auto since = PhoneSystem::Current().Now() - GlobalValue::timeBase;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}

float CommonFunctions::getDeviceDiagonalSizeInInches() {
  // Zero stands for "not measured". The failure path below returns 0 without storing anything, so
  // a later call measures again.
  if (deviceDiagonalSizeInInches > 0) return deviceDiagonalSizeInInches;
  try {
    deviceDiagonalSizeInInches = Diagonal(CheckedScreen());
  } catch (const std::exception& e) {
    Log(std::string("[CommonFunctions][getDeviceDiagonalSizeInInches] Exception occurred: ") + e.what());
    return 0;
  }
  return deviceDiagonalSizeInInches;
}

bool CommonFunctions::isTablet() {
  // A separate flag is needed because false is also a valid cached answer.
  if (isCurrentDeviceTabletChecked) return isCurrentDeviceTablet;
  try {
    const ScreenMetrics m = CheckedScreen();
    // Fills the same cache as getDeviceDiagonalSizeInInches, so whichever runs first measures for
    // both.
    if (deviceDiagonalSizeInInches <= 0) deviceDiagonalSizeInInches = Diagonal(m);
    bool tablet = false;
    if (deviceDiagonalSizeInInches > tabletMinDiagonalInches) {
      const int longer = std::max(m.width, m.height), shorter = std::min(m.width, m.height);
      // Whole-number division drops the fraction, so this holds for sides in a ratio below 2: 2048
      // / 1536 gives 1 and passes, 2400 / 1080 gives 2 and does not. CheckedScreen has already
      // ruled out a zero side.
      tablet = longer / shorter <= 1;
    }
    isCurrentDeviceTablet = tablet;
    // Set only after a successful reading; the exception path answers false for this call alone.
    isCurrentDeviceTabletChecked = true;
    return tablet;
  } catch (const std::exception&) {
    Log("[CommonFunctions][isTablet] Exception occurred when checking if current device is tablet");
    return false;
  }
}

// Returns a lower-case culture name, or the system language when that is empty or cannot be read.
// The two have different forms, which is why isCN looks for both. An empty result means neither
// was available and is not kept as an answer.
std::string CommonFunctions::GetISO() {
  if (!currentCodeISO.empty()) return currentCodeISO;
  try {
    currentCodeISO = Lower(PhoneSystem::Current().CultureName());
    Log("[CommonFunctions][GetISO] Current ISO code: " + currentCodeISO);
  } catch (const std::exception&) {
    Log("[CommonFunctions][GetISO] Exception occurred when getting ISO code");
  }
  // Reached after an exception as well as after an empty culture name.
  if (currentCodeISO.empty()) {
    try {
      currentCodeISO = Lower(PhoneSystem::Current().SystemLanguage());
      Log("[CommonFunctions][GetISO] System language: " + currentCodeISO);
    } catch (const std::exception&) {
      Log("[CommonFunctions][GetISO] Exception occurred when getting system language");
    }
  }
  return currentCodeISO;
}

bool CommonFunctions::isCN() {
  try {
    const std::string iso = GetISO();
    // GetISO swallows its own exceptions, so an empty code is the only sign of failure. The system
    // language is asked for once more, and an exception from it ends in false.
    if (iso.empty()) return Lower(PhoneSystem::Current().SystemLanguage()) == "chinesesimplified";
    // The code is already lower case. "zh-cn" and "zh-hans-cn" both contain "-cn"; "zh-tw" matches
    // neither test.
    return iso.find("-cn") != std::string::npos || iso.find("chinesesimplified") != std::string::npos;
  } catch (const std::exception&) {
    return false;
  }
}

// Reads the number after "API-" in the system description: "Android OS 13 / API-33" gives 33.
// Returns -1 when there is no such number, and since -1 also marks the empty cache, the next call
// reads again.
int CommonFunctions::GetAndroidSdkLevel() {
  if (androidSdkLevel != -1) return androidSdkLevel;
  const auto unreadable = [] {
    Log("[CommonFunctions][GetAndroidSdkLevel] Exception occurred");
    return -1;
  };
  try {
    const std::string os = PhoneSystem::Current().OperatingSystemDescription();
    const size_t at = os.find("API-");
    // A description without the marker is an ordinary answer here, so it is not logged, unlike a
    // marker without a readable number.
    if (at == std::string::npos) return -1;
    // Skips the four characters of "API-" and anything else before the first digit.
    const size_t first = os.find_first_of("0123456789", at + 4);
    if (first == std::string::npos) return unreadable();
    const size_t last = os.find_first_not_of("0123456789", first);
    const std::string digits = os.substr(first, last == std::string::npos ? std::string::npos : last - first);
    int level = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // A run of digits too large for int is reported through ec, so it ends as unreadable and not
    // as a wrapped number.
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return unreadable();
    androidSdkLevel = level;
    return level;
  } catch (const std::exception&) {
    return unreadable();
  }
}

// Goes by elapsed time in blocks of 86400 seconds, not by calendar days: 90000 seconds ago is
// "Yesterday" and 200000 seconds ago is 200000 / 86400 = "2 days ago". From seven blocks on it
// shows the date. A negative time gives an empty text.
std::string CommonFunctions::getTimeAgo(int pastDateInSecond) {
  if (pastDateInSecond < 0) return "";
  try {
    // Widened before subtracting so that the difference cannot overflow int.
    const long long d = static_cast<long long>(getCurrentTimeInSecond()) - pastDateInSecond;
    // A time ahead of the clock gives a negative difference and also reads as "Today".
    if (d < secondsInDay) return TextManager::localizeText("Today");
    if (d < 2LL * secondsInDay) return TextManager::localizeText("Yesterday");
    if (d < 7LL * secondsInDay) return TextManager::localizeText("{0} days ago", {std::to_string(d / secondsInDay)});
    // year_month_day needs a whole-day time point, so the time is floored first. The date is
    // therefore the UTC one.
    const auto when = std::chrono::floor<std::chrono::days>(GlobalValue::timeBase + std::chrono::seconds(pastDateInSecond));
    const std::chrono::year_month_day date{when};
    char dayAndYear[32];
    // The leading space separates it from the month name, as in "March 05, 2024".
    std::snprintf(dayAndYear, sizeof dayAndYear, " %02u, %04d", static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()));
    return MonthName(static_cast<unsigned>(date.month())) + dayAndYear;
  } catch (const std::exception&) {
    Log("[CommonFunctions][getTimeAgo] Fail to calculate relative time");
    return "";
  }
}

// ---- Rate-us prompt, mail and store ----

void CommonFunctions::OpenLinks(std::vector<LinkAttempt> attempts, LinkChain::AllFailed allFailed) {
  // The chain runs on the instance, so without one nothing is tried and allFailed is not called
  // either.
  if (!instance_) {
    Log("[CommonFunctions][OpenLinks] No app services; link not opened");
    return;
  }
  LinkChain::Open(*instance_, std::move(attempts), std::move(allFailed));
}

void CommonFunctions::LinkFailedToast(const std::string& address) {
  ToastManager::PopAndroidNativeToast(
      TextManager::localizeText("Oops! The link could not be opened. Please visit {0}", {address}));
}

void CommonFunctions::RateUs() {
  try {
    if (SaveManager::HasShownRateUs()) return;
    // Marked before anything shows: the prompt comes once per installation, whatever the answer.
    SaveManager::HasShownRateUs(true);
    std::vector<MessageBoxButtonInfo> buttons;
    // Both buttons share one handler, which tells them apart by their text.
    buttons.emplace_back(TextManager::localizeText("NO"), TextManager::kButtonLayout, handleRateUsButton);
    buttons.emplace_back(TextManager::localizeText("YES"), TextManager::kButtonLayout, handleRateUsButton);
    MessageBoxManager::Show(MessageBoxInfo(
        TextManager::kMessageBoxId, TextManager::kBoxLayout, "",
        TextManager::localizeText("Hi, hope you've been enjoying the game so far :) Your encouragement means a lot to "
                                  "us, would you give us a 5 star review?"),
        std::move(buttons)));
  } catch (const std::exception&) {
    Log("[CommonFunctions][RateUs] Exception occurred");
  }
}

void CommonFunctions::handleRateUsButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  try {
    MessageBoxManager::Close(boxInfo.id);
    // Compared in localized form, so the phrase must stay the same as on the button in RateUs. Any
    // other text counts as a no.
    if (buttonInfo.text != TextManager::localizeText("YES")) {
      Log("[handleRateUsButton] Android click NO");
      Toast("Thank you anyway! Hope you enjoy the game :)");
      AsyncLogEventToFlurry("RateUs", EventParameters{{"Android", "False"}});
      return;
    }
    Toast("Thank you so much! Hope you enjoy the game :)");
    OpenLinks({{GlobalValue::appLinkAndroid(), "[handleRateUsButton] Exception when opening AndroidAppLink."},
               {GlobalValue::appLinkBackupAndroid(), "[handleRateUsButton] Exception when opening AndroidBackupAppLink."}});
    // Records that YES was pressed; it does not wait to learn whether a link opened.
    AsyncLogEventToFlurry("RateUs", EventParameters{{"Android", "True"}});
  } catch (const std::exception&) {
    Log("[handleRateUsButton] Exception occurred");
  }
}

// Percent-encodes each byte outside the unreserved set, with upper-case hex digits: "&" is 0x26
// and becomes "%26", and a UTF-8 "é" becomes "%C3%A9". Give it one component, not a whole link, or
// the separators get encoded too.
std::string CommonFunctions::MyEscapeUrl(const std::string& url) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that isalnum gets a valid argument and c >> 4 stays within 0 to 15 as an index
  // into kHex.
  for (unsigned char c : url) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += "%20";  // form encoding's "+" for a space, then "+" -> "%20"
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

void CommonFunctions::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
  const std::string link = "mailto:" + email + "?subject=" + MyEscapeUrl(subject) + "&body=" + MyEscapeUrl(body);
  // A mail address is no page to visit: the failure is logged, not toasted.
  OpenLinks({{link, "[CommonFunctions][SendEmail] Cannot open the mail app"}}, nullptr);
}

// The environment is read at each call, so nothing has to be reset after a change.
std::string CommonFunctions::storeAppDetailsPrefix() {
  return Setting("QUORVEL_STORE_APP_DETAILS_PREFIX", "market://details?id=");
}

std::string CommonFunctions::storeWebDetailsPrefix() {
  return Setting("QUORVEL_STORE_WEB_DETAILS_PREFIX", "https://play.google.com/store/apps/details?id=");
}

void CommonFunctions::OpenGooglePlayStoreWithAppId(const std::string& appId) {
  // Escaped once and used in both links: the store app is tried first, the web page if that fails.
  const std::string id = MyEscapeUrl(appId);
  OpenLinks({{storeAppDetailsPrefix() + id,
              "[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android app link."},
             {storeWebDetailsPrefix() + id,
              "[CommonFunctions][OpenGooglePlayStoreWithAppId] Exception when opening Android backup app link."}});
}

// ---- Remote configuration ----

void CommonFunctions::CheckRemoteConfigStatus() {
  if (!instance_ || GlobalValue::isReadyToUseFirebaseRemoteConfig.load()) return;
  if (isCheckingRemoteConfigStatus_) return;  // another consumer's check is running
  // Set before the task starts, so that a second call cannot start another one meanwhile.
  isCheckingRemoteConfigStatus_ = true;
  instance_->StartTask(instance_->checkRemoteConfigStatusCor());
}

// Looks once a second, for at most retrySecondsForFetchingRemoteConfig rounds, until the cloud
// services are ready, then starts the fetch.
Task CommonFunctions::checkRemoteConfigStatusCor() {
  for (int counter = 0; counter < GlobalValue::retrySecondsForFetchingRemoteConfig; ++counter) {
    co_await WaitForSeconds{1.0f};
    if (GlobalValue::isReadyToUseFirebase.load()) {
      fetchRemoteConfigSetting();
      break;
    }
  }
  // Cleared after success and after running out of rounds, so a later call may try again. It
  // covers the wait only: the fetch may still be under way.
  isCheckingRemoteConfigStatus_ = false;
}

void CommonFunctions::fetchRemoteConfigSetting() {
  // Needed here as well as in CheckRemoteConfigStatus, because this function is public and the
  // state may have changed during the wait.
  if (GlobalValue::isReadyToUseFirebaseRemoteConfig.load()) return;
  try {
    // The completion holds this reference, so the backend must outlive the fetch.
    CloudBackend& cloud = Cloud::backend();
    // Completions come on the backend's thread: they only log and set the flag.
    cloud.FetchRemoteConfig(std::chrono::seconds(0), [&cloud](FetchStatus status) {
      if (status != FetchStatus::Succeeded) {
        Log("[CommonFunctions][fetchRemoteConfigSetting] Failed to fetch config");
        return;
      }
      Log("[CommonFunctions][fetchRemoteConfigSetting] Complete fetching");
      // Ready once active: a consumer reading earlier would get the old (empty) values.
      cloud.ActivateRemoteConfig([](bool) { GlobalValue::isReadyToUseFirebaseRemoteConfig = true; });
    });
  } catch (const std::exception& e) {
    // Catches only what starting the fetch throws; a fetch that fails later arrives as a status in
    // the completion.
    Log(std::string("[CommonFunctions][fetchRemoteConfigSetting] Exception occurred: ") + e.what());
  }
}

// ---- Analytics ----

void CommonFunctions::AsyncLogEventToFlurry(const std::string& eventName,
                                            const std::optional<EventParameters>& parameters) {
  if (!instance_) return;
  instance_->StartTask(instance_->logEventNextFrame(eventName, parameters));
}

// Takes its arguments by value: the coroutine resumes after the caller has returned, when
// references to the caller's strings could be dangling.
Task CommonFunctions::logEventNextFrame(std::string eventName, std::optional<EventParameters> parameters) {
  co_await NextFrame{};
  LogToFlurryWithDictionaryParameters(eventName, parameters);
}

void CommonFunctions::LogToFlurryWithDictionaryParameters(const std::string& eventName,
                                                          const std::optional<EventParameters>& parameters) {
  // An event without a name is dropped silently; missing parameters are sent as an empty list.
  if (eventName.empty()) return;
  try {
    Cloud::backend().LogEvent(eventName, parameters ? *parameters : EventParameters{});
  } catch (const std::exception&) {
    Log("[CommonFunctions][Flurry] Exception occurred");
  }
}

void CommonFunctions::LogToFlurryText(const std::string& eventName, const std::string& attrName,
                                      const std::string& text) {
  if (eventName.empty()) return;
  try {
    // Without an attribute name there is nothing to file the text under, so the event goes out
    // with no parameters.
    Cloud::backend().LogEvent(eventName, attrName.empty() ? EventParameters{} : EventParameters{{attrName, text}});
  } catch (const std::exception&) {
    Log("[CommonFunctions][Flurry] Exception occurred");
  }
}

}  // namespace quorvel
