#pragma once
// The cloud services the game calls: dependency check, remote configuration, a
// callable server function, crash report upload and analytics. Every completion
// runs on the backend's worker thread, never on the caller's; a caller that needs
// the main thread posts to it. No operation throws.
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/base/Json.h"
#include "platform/cloud/CloudTypes.h"
#include "platform/cloud/DailyBackend.h"

namespace quorvel {

class CloudBackend {
 public:
  virtual ~CloudBackend() = default;

  virtual const char* Name() const = 0;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Values fetched less than cacheExpiration ago are reused; zero always fetches.
  virtual void FetchRemoteConfig(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done) = 0;
  // Makes the last fetched values the ones GetRemoteValue reads.
  virtual void ActivateRemoteConfig(std::function<void(bool changed)> done) = 0;
  // The active value of key as text, "" when there is none. Any thread.
  virtual std::string GetRemoteValue(const std::string& key) = 0;
  // The function's reply data, or nullopt when the call failed.
  virtual void CallFunction(const std::string& name, const std::map<std::string, std::string>& data,
                            std::function<void(std::optional<Json> reply)> done) = 0;
  virtual void StartAnalytics(const AnalyticsSettings& settings) = 0;
  virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
  // Crash reports left by earlier runs go to the backend (or stay where they are).
  virtual void SendPendingCrashReports() = 0;
  // Waits until the work handed over so far is done or up to `limit` (shutdown, tests).
  virtual void Flush(std::chrono::milliseconds limit) = 0;
  // Where the daily challenge's requests go: nowhere, unless the backend has a server.
  virtual DailyBackend& daily() { return offlineDaily_; }
  // Analytics events kept for a server that has not taken them yet. Any thread.
  virtual size_t pendingEvents() const { return 0; }

 private:
  OfflineDailyBackend offlineDaily_;
};

}  // namespace quorvel
