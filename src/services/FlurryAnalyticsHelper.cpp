/*
 * Gathers the analytics settings in layers and starts the service with the result. LoadSettings
 * begins with the struct's defaults, lets ReadFile fill in what the file holds, then puts the
 * environment on top. The constructor keeps a copy of each value and calls the backend once, if
 * there is a key.
 */
#include "services/FlurryAnalyticsHelper.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/cloud/Cloud.h"

namespace quorvel {
namespace {

// An unset or empty variable leaves value as it was. Other text decides it by exact,
// case-sensitive match: "on" gives true, while "off", "0" and "TRUE" give false.
void ReadSwitch(const char* envName, bool& value) {
  const char* v = std::getenv(envName);
  if (!v || !*v) return;
  const std::string s = v;
  value = s == "1" || s == "true" || s == "yes" || s == "on";
}

void ReadFile(const std::filesystem::path& file, AnalyticsSettings& settings) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::optional<Json> j = ParseJson(text.str());
  if (!j || !j->is_object()) {
    Log("[FlurryAnalyticsHelper][LoadSettings] Ignoring malformed " + file.string());
    return;
  }
  try {
    if (j->contains("apiKey")) JsonRead((*j)["apiKey"], settings.apiKey);
    if (j->contains("enableLog")) JsonRead((*j)["enableLog"], settings.enableLog);
    if (j->contains("sendCrashReports")) JsonRead((*j)["sendCrashReports"], settings.sendCrashReports);
    if (j->contains("reportLocation")) JsonRead((*j)["reportLocation"], settings.reportLocation);
  } catch (const std::exception&) {
    Log("[FlurryAnalyticsHelper][LoadSettings] Ignoring malformed " + file.string());
    // A read that throws may come after other fields were filled; the reset keeps a half-read file
    // from taking effect.
    settings = AnalyticsSettings{};
  }
}

}  // namespace

AnalyticsSettings FlurryAnalyticsHelper::LoadSettings(const std::filesystem::path& dataDir) {
  AnalyticsSettings settings;
  try {
    // Must run before the environment is read, since ReadFile may reset the whole struct and would
    // wipe values set earlier.
    ReadFile(dataDir / kSettingsFile, settings);
    if (const char* key = std::getenv("QUORVEL_ANALYTICS_API_KEY"); key && *key) settings.apiKey = key;
    ReadSwitch("QUORVEL_ANALYTICS_ENABLE_LOG", settings.enableLog);
    ReadSwitch("QUORVEL_ANALYTICS_SEND_CRASH_REPORTS", settings.sendCrashReports);
    ReadSwitch("QUORVEL_ANALYTICS_REPORT_LOCATION", settings.reportLocation);
  } catch (const std::exception& e) {
    Log(std::string("[FlurryAnalyticsHelper][LoadSettings] Exception occurred: ") + e.what());
  }
  return settings;
}

FlurryAnalyticsHelper::FlurryAnalyticsHelper(const std::filesystem::path& dataDir) {
  const AnalyticsSettings s = LoadSettings(dataDir);
  _androidApiKey = s.apiKey;
  _enableLog = s.enableLog;
  _sendCrashReports = s.sendCrashReports;
  _reportLocation = s.reportLocation;
  if (_androidApiKey.empty()) {
    Log("[FlurryAnalyticsHelper][Start] No analytics key set; the service is not started");
    return;
  }
  try {
    // The key is a secret: it is handed over, never logged.
    Cloud::backend().StartAnalytics(s);
    // Reached only when StartAnalytics returns normally, so started() is false both without a key
    // and after an exception.
    started_ = true;
  } catch (const std::exception& e) {
    Log(std::string("[FlurryAnalyticsHelper][Start] Exception occurred: ") + e.what());
  }
}

}  // namespace quorvel
