#pragma once
// Starts the analytics service at app start. The key and the three switches are
// deployment settings: the environment (QUORVEL_ANALYTICS_API_KEY,
// QUORVEL_ANALYTICS_ENABLE_LOG, QUORVEL_ANALYTICS_SEND_CRASH_REPORTS,
// QUORVEL_ANALYTICS_REPORT_LOCATION) over the settings file "analytics.json" in the
// data folder. Without a key the service is not started; reports still go to it.
#include <filesystem>
#include <string>

#include "platform/cloud/CloudTypes.h"

namespace quorvel {

class FlurryAnalyticsHelper {
 public:
  static constexpr const char* kSettingsFile = "analytics.json";

  // Reads the settings and starts the service when a key is present.
  explicit FlurryAnalyticsHelper(const std::filesystem::path& dataDir);

  // The settings file's values, then the environment's on top.
  static AnalyticsSettings LoadSettings(const std::filesystem::path& dataDir);

  bool started() const { return started_; }

 private:
  std::string _androidApiKey;
  bool _enableLog = false;
  bool _sendCrashReports = false;
  bool _reportLocation = false;
  bool started_ = false;
};

}  // namespace quorvel
