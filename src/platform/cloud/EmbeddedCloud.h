#pragma once
// The offline backend. Remote values come from resources/remote_config.json,
// overridden key by key by remote_config.json in the data folder; getTimestamp is
// answered from the system clock; analytics events are appended as JSON lines to
// analytics-events.jsonl in the data folder (bounded, rotated); crash reports stay
// where the crash reporter wrote them.
#include <atomic>
#include <filesystem>
#include <memory>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/JsonLinesLog.h"
#include "platform/cloud/RemoteConfigStore.h"
#include "platform/cloud/WorkerThread.h"

namespace quorvel {

class EmbeddedCloud : public CloudBackend {
 public:
  static constexpr const char* kConfigFile = "remote_config.json";
  static constexpr const char* kEventsFile = "analytics-events.jsonl";
  static constexpr std::uintmax_t kEventsFileMaxBytes = 1 << 20;

  EmbeddedCloud(std::filesystem::path resources, std::filesystem::path dataDir,
                std::uintmax_t eventsFileMaxBytes = kEventsFileMaxBytes);
  ~EmbeddedCloud() override;

  const char* Name() const override { return "embedded"; }
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void FetchRemoteConfig(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done) override;
  void ActivateRemoteConfig(std::function<void(bool changed)> done) override;
  std::string GetRemoteValue(const std::string& key) override;
  void CallFunction(const std::string& name, const std::map<std::string, std::string>& data,
                    std::function<void(std::optional<Json> reply)> done) override;
  void StartAnalytics(const AnalyticsSettings& settings) override;
  void LogEvent(const std::string& name, const EventParameters& parameters) override;
  void SendPendingCrashReports() override;
  void Flush(std::chrono::milliseconds limit) override;

 private:
  FetchStatus ReadConfigFiles();

  std::filesystem::path resources_;
  std::filesystem::path dataDir_;
  RemoteConfigStore config_;
  JsonLinesLog events_;
  std::atomic<bool> logEvents_{false};
  // Last member: it must stop before the state its jobs use goes.
  std::unique_ptr<WorkerThread> worker_;
};

}  // namespace quorvel
