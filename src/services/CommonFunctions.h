#pragma once
// The app-services class: the app clock, device tests, language code, the rate-us
// prompt and store links, the relative-day text, the remote-configuration status
// check and fetch, and analytics reports. One object lives for the whole run (the
// first becomes `instance`, a later one stays inert); its operations are class-wide.
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/MessageBoxInfo.h"
#include "platform/cloud/CloudTypes.h"
#include "services/LinkChain.h"

namespace quorvel {

class CommonFunctions : public Behaviour {
 public:
  static constexpr int secondsInDay = 86400;
  static constexpr float tabletMinDiagonalInches = 6.5f;

  CommonFunctions();
  ~CommonFunctions() override;

  static CommonFunctions* instance() { return instance_; }

  // ---- Clock and device ----
  // Whole seconds since GlobalValue::timeBase.
  static int getCurrentTimeInSecond();
  static float getDeviceDiagonalSizeInInches();
  static bool isTablet();
  static bool isIPhoneX() { return false; }
  static std::string GetISO();
  static bool isCN();
  static int GetAndroidSdkLevel();
  // "Today", "Yesterday", "{0} days ago" or a date, for an app-clock time.
  static std::string getTimeAgo(int pastDateInSecond);

  // ---- Rate-us prompt, mail and store ----
  static void RateUs();
  static void handleRateUsButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  static void SendEmail(const std::string& email, const std::string& subject, const std::string& body);
  static std::string MyEscapeUrl(const std::string& url);
  static void OpenGooglePlayStoreWithAppId(const std::string& appId);
  // Tries the links in order until one opens (see LinkChain); when none does, the
  // toast names the address to type elsewhere, unless allFailed says otherwise.
  static void OpenLinks(std::vector<LinkAttempt> attempts, LinkChain::AllFailed allFailed = LinkFailedToast);
  // "Oops! The link could not be opened. Please visit {address}", localized.
  static void LinkFailedToast(const std::string& address);
  // Deployment settings: the store app's and the store web site's details links.
  static std::string storeAppDetailsPrefix();  // QUORVEL_STORE_APP_DETAILS_PREFIX
  static std::string storeWebDetailsPrefix();  // QUORVEL_STORE_WEB_DETAILS_PREFIX

  // ---- Remote configuration ----
  static void CheckRemoteConfigStatus();
  static void fetchRemoteConfigSetting();
  static bool isCheckingRemoteConfigStatus() { return isCheckingRemoteConfigStatus_; }

  // ---- Analytics ----
  // Reports on the next frame, in the order raised; dropped without an instance.
  static void AsyncLogEventToFlurry(const std::string& eventName,
                                    const std::optional<EventParameters>& parameters = std::nullopt);
  static void LogToFlurryWithDictionaryParameters(const std::string& eventName,
                                                  const std::optional<EventParameters>& parameters);
  template <typename T>
  static void LogToFlurry(const std::string& eventName, const std::string& attrName, const T& attrValue) {
    LogToFlurryText(eventName, attrName, TextOf(attrValue));
  }

  // Forgets the cached device answers and the check flag (tests).
  static void ResetCaches();

 private:
  template <typename T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  static void LogToFlurryText(const std::string& eventName, const std::string& attrName, const std::string& text);
  Task checkRemoteConfigStatusCor();
  Task logEventNextFrame(std::string eventName, std::optional<EventParameters> parameters);

  static inline CommonFunctions* instance_ = nullptr;
  static inline std::string currentCodeISO;
  static inline int androidSdkLevel = -1;
  static inline float deviceDiagonalSizeInInches = 0;
  static inline bool isCurrentDeviceTabletChecked = false;
  static inline bool isCurrentDeviceTablet = false;
  static inline bool isCheckingRemoteConfigStatus_ = false;
};

}  // namespace quorvel
