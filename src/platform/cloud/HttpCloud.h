#pragma once
// The backend that talks to quorvel-server over HTTP(S). Every request runs on a
// worker thread with a total deadline and a cap on the answer (HttpClient), so no
// frame waits on the network; the configuration, the functions and the crash
// reports have a worker each, so none waits behind another's slow server. The
// backend's end cancels whatever is still in flight.
// Analytics events go to a persistent queue in the data folder first; a sender
// thread delivers them in batches, oldest first, retrying with back-off while the
// server is unreachable. Each event carries the install id and its sequence number,
// on which the server drops repeats, so a batch sent again after a kill is harmless.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "platform/cloud/CloudBackend.h"
#include "platform/cloud/EventQueue.h"
#include "platform/cloud/HttpClient.h"
#include "platform/cloud/HttpDailyBackend.h"
#include "platform/cloud/RemoteConfigStore.h"
#include "platform/cloud/WorkerThread.h"

namespace quorvel {

struct HttpCloudOptions {
  HttpClientOptions http;
  std::chrono::milliseconds firstRetryDelay{1000};
  std::chrono::milliseconds maxRetryDelay{60000};
  size_t batchSize = 100;
};

class HttpCloud : public CloudBackend {
 public:
  static constexpr const char* kQueueFile = "analytics-queue.json";
  static constexpr const char* kInstallIdFile = "install-id";

  // `baseUrl` must be checked with ValidBaseUrl first.
  HttpCloud(std::string baseUrl, const std::filesystem::path& dataDir, HttpCloudOptions options = {});
  ~HttpCloud() override;

  // "http://host[:port]" or "https://..." with nothing after the port but a "/".
  static bool ValidBaseUrl(const std::string& url);

  // The configuration's answer: its values and version; why not, or the answer.
  struct ConfigAnswer {
    std::map<std::string, std::string> values;
    std::string version;  // "" when absent or not a plain token (it goes back in a header)
  };
  static std::variant<ConfigAnswer, std::string> ParseConfigAnswer(const std::string& body);
  // The "data" map of a server function's answer; nullopt when there is none.
  static std::optional<Json> ParseFunctionAnswer(const std::string& body);

  const char* Name() const override { return "http"; }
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

  const std::string& installId() const { return installId_; }
  size_t queuedEvents() const { return queue_.size(); }
  size_t pendingEvents() const override { return queue_.size(); }
  DailyBackend& daily() override { return *daily_; }

 private:
  FetchStatus FetchNow();
  void SenderLoop();
  // One batch; the delay before the next attempt (zero: go on at once).
  std::chrono::milliseconds SendOneBatch(std::chrono::milliseconds lastDelay);
  bool SendCrashReport(const std::string& id, const std::string& text);

  std::string baseUrl_;
  HttpCloudOptions options_;
  // Before the threads that use it; cancelled first at the end.
  std::unique_ptr<HttpClient> http_;
  std::string installId_;
  RemoteConfigStore config_;
  EventQueue queue_;
  std::atomic<bool> logEvents_{false};
  // Sender thread only: smaller while a refused batch is searched for its bad event.
  size_t batchLimit_;

  std::mutex senderMutex_;
  std::condition_variable senderWake_;
  std::condition_variable senderIdle_;
  bool stopping_ = false;
  bool senderBusy_ = false;
  // The last batch failed: the server is away, so a flush need not wait for it.
  bool lastSendFailed_ = false;
  std::thread sender_;
  // Requests and their completions, one worker a kind; queue writes have a worker
  // of their own so that a slow request never holds an event back from the disk.
  std::unique_ptr<WorkerThread> configWorker_;
  std::unique_ptr<WorkerThread> functions_;
  std::unique_ptr<WorkerThread> crashes_;
  std::unique_ptr<WorkerThread> disk_;
  // Its own worker: the daily board's requests wait behind nothing else.
  std::unique_ptr<HttpDailyBackend> daily_;
};

}  // namespace quorvel
