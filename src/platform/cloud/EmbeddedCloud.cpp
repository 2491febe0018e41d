/*
 * Serves the cloud calls from local files and the system clock. Most operations post a job to
 * worker_, which runs the completion too, while GetRemoteValue answers directly on the calling
 * thread. Configuration takes two steps: a fetch merges two files into config_, and an activation
 * then makes the merged values readable. Events are checked on the caller's thread and appended to
 * events_ by a job.
 */
#include "platform/cloud/EmbeddedCloud.h"

#include <fstream>
#include <sstream>

#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/base/UnixTime.h"
#include "protocol/WireLimits.h"
#include "protocol/WireText.h"

namespace quorvel {
namespace {

// The file's values; nullopt for a file that is there but unusable.
std::optional<std::map<std::string, std::string>> ReadValues(const std::filesystem::path& file, bool required) {
  // With ec passed, a failing check does not throw; it counts as a missing file.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    if (required) Log("[EmbeddedCloud][FetchRemoteConfig] Missing " + file.string());
    if (required) return std::nullopt;
    return std::map<std::string, std::string>{};
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that exists but cannot be opened ends as nullopt, just like bad JSON, even when the
  // file is optional.
  std::optional<Json> j = in ? ParseJson(text.str()) : std::nullopt;
  auto values = j ? RemoteConfigStore::ParseValues(*j) : std::nullopt;
  if (!values) Log("[EmbeddedCloud][FetchRemoteConfig] Not a JSON object of values: " + file.string());
  return values;
}

}  // namespace

EmbeddedCloud::EmbeddedCloud(std::filesystem::path resources, std::filesystem::path dataDir,
                             std::uintmax_t eventsFileMaxBytes)
    : resources_(std::move(resources)),
      dataDir_(std::move(dataDir)),
      events_(dataDir_ / kEventsFile, eventsFileMaxBytes),
      worker_(std::make_unique<WorkerThread>("EmbeddedCloud")) {}

// Jobs capture this, so the worker goes while config_ and events_ still exist.
EmbeddedCloud::~EmbeddedCloud() { worker_.reset(); }

void EmbeddedCloud::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  worker_->Post([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

FetchStatus EmbeddedCloud::ReadConfigFiles() {
  auto shipped = ReadValues(resources_ / kConfigFile, true);
  auto local = ReadValues(dataDir_ / kConfigFile, false);
  // One unusable file fails the whole fetch before SetFetched, so config_ keeps what it had.
  if (!shipped || !local) return FetchStatus::Failed;
  // Local values win: shipped {a:1, b:2} with local {b:3, c:4} gives {a:1, b:3, c:4}.
  for (auto& [k, v] : *local) (*shipped)[k] = v;
  config_.SetFetched(std::move(*shipped), "", RemoteConfigStore::Clock::now());
  return FetchStatus::Succeeded;
}

void EmbeddedCloud::FetchRemoteConfig(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done) {
  worker_->Post([this, cacheExpiration, done = std::move(done)] {
    FetchStatus status = FetchStatus::Succeeded;
    // A fetch that is recent enough reports Succeeded without reading either file again.
    if (!config_.FetchedWithin(cacheExpiration, RemoteConfigStore::Clock::now())) status = ReadConfigFiles();
    if (done) done(status);
  });
}

void EmbeddedCloud::ActivateRemoteConfig(std::function<void(bool changed)> done) {
  worker_->Post([this, done = std::move(done)] {
    const bool changed = config_.Activate();
    if (done) done(changed);
  });
}

std::string EmbeddedCloud::GetRemoteValue(const std::string& key) { return config_.Get(key); }

void EmbeddedCloud::CallFunction(const std::string& name, const std::map<std::string, std::string>&,
                                 std::function<void(std::optional<Json> reply)> done) {
  worker_->Post([name, done = std::move(done)] {
    std::optional<Json> reply;
    // Any other name leaves reply empty, which the completion receives as a failed call.
    if (name == "getTimestamp")
      reply = Json{{"time", UnixNowMs()}};
    else
      Log("[EmbeddedCloud][CallFunction] Unknown function: " + name);
    if (done) done(std::move(reply));
  });
}

void EmbeddedCloud::StartAnalytics(const AnalyticsSettings& settings) {
  // Set on the caller's thread and read inside jobs, hence the atomic.
  logEvents_ = settings.enableLog;
  Log("[EmbeddedCloud][StartAnalytics] Events go to " + events_.file().string());
}

void EmbeddedCloud::LogEvent(const std::string& name, const EventParameters& parameters) {
  // The server's limits hold offline too: what the online game would drop is dropped here.
  if (const std::optional<std::string> problem = WireText::EventProblem(name, parameters)) {
    // The name is cut because its length may be the very problem reported.
    Log("[EmbeddedCloud][LogEvent] Event not kept (" + *problem + "): " + name.substr(0, WireLimits::maxEventNameLength));
    return;
  }
  // The job owns copies of name and parameters, since the caller's references may be gone when it
  // runs.
  worker_->Post([this, name, parameters] {
    Json params = Json::object();
    for (const auto& [k, v] : parameters) params[k] = v;
    const std::string line = DumpJson(Json{{"time", UnixNowMs()}, {"name", name}, {"params", params}});
    events_.Append(line);
    if (logEvents_) Log("[EmbeddedCloud][LogEvent] " + line);
  });
}

void EmbeddedCloud::SendPendingCrashReports() {
  const size_t n = CrashReporter::PendingReports().size();
  if (n > 0) Log("[EmbeddedCloud][SendPendingCrashReports] No backend: " + std::to_string(n) + " crash reports kept in " + dataDir_.string());
}

void EmbeddedCloud::Flush(std::chrono::milliseconds limit) { worker_->Drain(limit); }

}  // namespace quorvel
