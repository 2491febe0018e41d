/*
 * Carries the cloud calls to an HTTP server through one shared HttpClient, with separate threads
 * for configuration, functions, crash reports, disk writes and event sending. An event passes from
 * LogEvent to a disk_ job that saves it in queue_, and from there to SenderLoop, which posts
 * batches and removes them once the server has accepted or finally refused them. senderMutex_
 * guards the flags the sender shares with Flush and the destructor. Completions run on the worker
 * that did the job.
 */
#include "platform/cloud/HttpCloud.h"

#include <algorithm>
#include <regex>

#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/base/UnixTime.h"
#include "platform/cloud/InstallId.h"
#include "protocol/WireLimits.h"
#include "protocol/WireText.h"

namespace quorvel {
namespace {

// Text cut to at most max bytes, not inside a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t max) {
  // The size check makes text[n] below a valid index.
  if (text.size() <= max) return text;
  // text[n] is the first byte cut off; while it continues a character, the cut moves back. For
  // bytes 61 C3 A9 and a max of 2, A9 is a continuation, so n becomes 1 and just 61 remains.
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  return text.substr(0, n);
}

}  // namespace

HttpCloud::HttpCloud(std::string baseUrl, const std::filesystem::path& dataDir, HttpCloudOptions options)
    : baseUrl_(std::move(baseUrl)),
      options_(options),
      http_(std::make_unique<HttpClient>(baseUrl_, options_.http)),
      installId_(InstallId::LoadOrCreate(dataDir / kInstallIdFile)),
      queue_(dataDir / kQueueFile),
      batchLimit_(options.batchSize > 0 ? options.batchSize : 1) {
  // Started once http_, installId_, queue_ and batchLimit_ are ready. Events left by an earlier
  // run are sent without waiting for a new one.
  sender_ = std::thread([this] { SenderLoop(); });
  // With one worker for each kind of job, a slow function call holds up neither a fetch nor the
  // saving of events.
  configWorker_ = std::make_unique<WorkerThread>("HttpCloud");
  functions_ = std::make_unique<WorkerThread>("HttpCloud");
  crashes_ = std::make_unique<WorkerThread>("HttpCloud");
  disk_ = std::make_unique<WorkerThread>("HttpCloud");
  // Borrows *http_, so it has to be gone before the client is.
  daily_ = std::make_unique<HttpDailyBackend>(*http_);
}

HttpCloud::~HttpCloud() {
  // Requests still in flight end now; the jobs behind them fail at once. Events
  // not delivered stay in the queue for the next start.
  http_->Cancel();
  daily_.reset();
  // The disk worker stops before the sender because its jobs use queue_ and wake the sender.
  disk_.reset();
  configWorker_.reset();
  functions_.reset();
  crashes_.reset();
  {
    std::lock_guard lock(senderMutex_);
    // Set under the mutex so that the sender cannot check the flag, miss the change and then sleep
    // through the notification.
    stopping_ = true;
  }
  senderWake_.notify_all();
  if (sender_.joinable()) sender_.join();
}

// The whole text must match: scheme, host, optional port and optional final slash. A path, a query
// or a user name makes it fail.
bool HttpCloud::ValidBaseUrl(const std::string& url) {
  static const std::regex pattern(R"(^https?://[A-Za-z0-9.\-]+(\[[0-9A-Fa-f:]+\])?(:[0-9]{1,5})?/?$)");
  // Accepts a bare IPv6 address in brackets, which the first pattern does not.
  static const std::regex ipv6(R"(^https?://\[[0-9A-Fa-f:]+\](:[0-9]{1,5})?/?$)");
  return std::regex_match(url, pattern) || std::regex_match(url, ipv6);
}

void HttpCloud::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  // Nothing to install on a desktop; whether the server answers is the fetch's business.
  configWorker_->Post([done = std::move(done)] {
    if (done) done(DependencyStatus::Available);
  });
}

FetchStatus HttpCloud::FetchNow() {
  const std::string version = config_.FetchedVersion();
  std::vector<std::string> headers;
  // The stored version is a bare token, so the quotes an entity tag needs are added here: abc is
  // sent as "abc".
  if (!version.empty()) headers.push_back("If-None-Match: \"" + version + "\"");
  const HttpReply r = http_->Get(WireNames::configPath, headers);
  // Not modified: the values already held are current, so just their fetch time is renewed.
  if (r.status == 304) {
    config_.MarkFetched(RemoteConfigStore::Clock::now());
    return FetchStatus::Succeeded;
  }
  if (r.status != 200) {
    Log(r.status == 0 ? "[HttpCloud][FetchRemoteConfig] No answer from " + baseUrl_ + ": " + r.error
                      : "[HttpCloud][FetchRemoteConfig] Server answered " + std::to_string(r.status));
    // A failed fetch leaves config_ untouched, so earlier values remain usable.
    return FetchStatus::Failed;
  }
  std::variant<ConfigAnswer, std::string> answer = ParseConfigAnswer(r.body);
  if (const std::string* problem = std::get_if<std::string>(&answer)) {
    Log("[HttpCloud][FetchRemoteConfig] " + *problem);
    return FetchStatus::Failed;
  }
  ConfigAnswer& config = std::get<ConfigAnswer>(answer);
  config_.SetFetched(std::move(config.values), std::move(config.version), RemoteConfigStore::Clock::now());
  return FetchStatus::Succeeded;
}

std::variant<HttpCloud::ConfigAnswer, std::string> HttpCloud::ParseConfigAnswer(const std::string& body) {
  std::optional<Json> j = ParseJson(body);
  if (!j || !j->is_object() || !j->contains("values")) return std::string("Malformed configuration");
  std::optional<std::map<std::string, std::string>> values = RemoteConfigStore::ParseValues((*j)["values"]);
  if (!values) return std::string("Malformed configuration values");
  // The version is optional: a missing or unfit one is left blank and the values are still
  // accepted.
  ConfigAnswer answer{std::move(*values), ""};
  const auto version = j->find("version");
  // The version is sent back in If-None-Match: only a short plain token may go there.
  if (version != j->end() && version->is_string()) {
    const std::string& v = version->get_ref<const std::string&>();
    // Spaces, control characters and bytes outside ASCII fail the range test. A line break would
    // end the header, and a quote would end the quoted version.
    const bool plain = v.size() <= 128 && std::all_of(v.begin(), v.end(), [](char c) {
                         return c > ' ' && c < 127 && c != '"' && c != '\\';
                       });
    if (plain) answer.version = v;
  }
  return answer;
}

// Accepts an object whose "data" is itself an object; a list, a text or null there counts as a
// failed call.
std::optional<Json> HttpCloud::ParseFunctionAnswer(const std::string& body) {
  std::optional<Json> j = ParseJson(body);
  if (j && j->is_object() && j->contains("data") && (*j)["data"].is_object()) return (*j)["data"];
  return std::nullopt;
}

void HttpCloud::FetchRemoteConfig(std::chrono::seconds cacheExpiration, std::function<void(FetchStatus)> done) {
  configWorker_->Post([this, cacheExpiration, done = std::move(done)] {
    FetchStatus status = FetchStatus::Succeeded;
    if (!config_.FetchedWithin(cacheExpiration, RemoteConfigStore::Clock::now())) status = FetchNow();
    if (done) done(status);
  });
}

void HttpCloud::ActivateRemoteConfig(std::function<void(bool changed)> done) {
  configWorker_->Post([this, done = std::move(done)] {
    const bool changed = config_.Activate();
    if (done) done(changed);
  });
}

std::string HttpCloud::GetRemoteValue(const std::string& key) { return config_.Get(key); }

void HttpCloud::CallFunction(const std::string& name, const std::map<std::string, std::string>& data,
                             std::function<void(std::optional<Json> reply)> done) {
  functions_->Post([this, name, data, done = std::move(done)] {
    std::optional<Json> result;
    // The name becomes part of the path: only plain names are sent.
    if (!WireText::IsFunctionName(name)) {
      Log("[HttpCloud][CallFunction] Refused function name");
    } else {
      // "data" is sent even without arguments, as an empty object.
      Json body{{"data", Json::object()}};
      for (const auto& [k, v] : data) body["data"][k] = v;
      const HttpReply r = http_->Post(WireNames::functionsPath + name, DumpJson(body));
      // Another status and a 200 with an unusable body end alike: result stays empty and the
      // failure is logged.
      if (r.status == 200) result = ParseFunctionAnswer(r.body);
      if (!result)
        Log("[HttpCloud][CallFunction] " + name + " failed (status " + std::to_string(r.status) +
            (r.error.empty() ? "" : ", " + r.error) + ")");
    }
    if (done) done(std::move(result));
  });
}

void HttpCloud::StartAnalytics(const AnalyticsSettings& settings) {
  logEvents_ = settings.enableLog;
  Log("[HttpCloud][StartAnalytics] Events go to " + baseUrl_ + " as install " + installId_);
}

void HttpCloud::LogEvent(const std::string& name, const EventParameters& parameters) {
  if (const std::optional<std::string> problem = WireText::EventProblem(name, parameters)) {
    Log("[HttpCloud][LogEvent] Event not sent (" + *problem + "): " + name.substr(0, WireLimits::maxEventNameLength));
    return;
  }
  // Taken before the job is posted, so time spent waiting for the disk worker does not shift the
  // event's time.
  const long long time = UnixNowMs();
  // Push rewrites the queue file, so it runs on the disk worker and the caller does not wait for
  // it.
  disk_->Post([this, name, parameters, time] {
    queue_.Push(name, time, parameters);
    if (logEvents_) Log("[HttpCloud][LogEvent] Queued " + name);
    {
      // The empty lock looks idle but is needed. Without it the notification could fall between
      // the sender finding nothing to send and going to sleep, and the event would wait for the
      // next one.
      std::lock_guard lock(senderMutex_);
    }
    senderWake_.notify_all();
  });
}

void HttpCloud::SenderLoop() {
  // Zero means wait for events; a positive value is the pause after a failed send.
  std::chrono::milliseconds delay{0};
  std::unique_lock lock(senderMutex_);
  while (!stopping_) {
    // New events do not shorten the pause, since its condition looks at stopping_ alone.
    if (delay.count() > 0)
      senderWake_.wait_for(lock, delay, [&] { return stopping_; });
    else
      senderWake_.wait(lock, [&] { return stopping_ || queue_.sendable() > 0; });
    if (stopping_) break;
    // Nothing is left to retry, so the loop goes back to waiting for events instead of waking at
    // intervals.
    if (queue_.sendable() == 0) {
      delay = std::chrono::milliseconds(0);
      continue;
    }
    senderBusy_ = true;
    // The request runs unlocked, so disk jobs can signal and Flush can wait meanwhile; senderBusy_
    // marks the work in progress.
    lock.unlock();
    try {
      delay = SendOneBatch(delay);
    } catch (const std::exception& e) {
      Log(std::string("[HttpCloud][SendEvents] Exception occurred: ") + e.what());
      // An exception is treated as a failed send with the longest pause, which keeps the thread
      // alive and the loop from spinning.
      delay = options_.maxRetryDelay;
    }
    lock.lock();
    senderBusy_ = false;
    // Lets Flush give up early instead of waiting for a retry.
    lastSendFailed_ = delay.count() > 0;
    senderIdle_.notify_all();
  }
}

// Returns the pause before the next attempt; zero means carry on at once, whether the batch was
// delivered, dropped or has to be made smaller.
std::chrono::milliseconds HttpCloud::SendOneBatch(std::chrono::milliseconds lastDelay) {
  // Peek copies, so the events stay queued until an answer arrives. A kill in between repeats them
  // under the same numbers.
  const std::vector<QueuedEvent> batch = queue_.Peek(batchLimit_);
  if (batch.empty()) return std::chrono::milliseconds(0);
  Json events = Json::array();
  for (const QueuedEvent& e : batch) {
    Json params = Json::object();
    for (const auto& [k, v] : e.parameters) params[k] = v;
    events.push_back(Json{{"seq", e.seq}, {"name", e.name}, {"time", e.timeMs}, {"params", params}});
  }
  const std::string body = DumpJson(Json{{"installId", installId_}, {"events", events}});
  // Long parameters can make a full batch larger than the server reads: send fewer.
  if (body.size() > WireLimits::maxBodyBytes && batch.size() > 1) {
    // Nothing has been sent yet: a batch of 50 is simply rebuilt with 25. A single event goes out
    // whatever its size.
    batchLimit_ = batch.size() / 2;
    return std::chrono::milliseconds(0);
  }
  const HttpReply r = http_->Post(WireNames::eventsPath, body);
  if (r.status == 200) {
    // Events added during the request have higher numbers and stay queued.
    queue_.RemoveThrough(batch.back().seq);
    batchLimit_ = options_.batchSize > 0 ? options_.batchSize : 1;
    return std::chrono::milliseconds(0);
  }
  // These two statuses blame the content, so repeating the same batch is pointless. Any other
  // status keeps the events and backs off.
  if (r.status == 400 || r.status == 413) {
    // Find the event the server will never take: halve the batch down to one, then drop it.
    if (batch.size() > 1) {
      // A refused batch of 8 shrinks to 4, 2 and then 1. An accepted batch restores the full size.
      batchLimit_ = batch.size() / 2;
      return std::chrono::milliseconds(0);
    }
    Log("[HttpCloud][SendEvents] Server refused event " + batch.front().name + " (" + std::to_string(r.status) +
        "): dropped");
    // Dropping the refused event frees those behind it. batchLimit_ stays at 1 until a batch is
    // accepted.
    queue_.RemoveThrough(batch.front().seq);
    return std::chrono::milliseconds(0);
  }
  // The pause doubles up to the ceiling: with a first delay of 1 s and a maximum of 5 s it runs 1,
  // 2, 4, 5, 5.
  const auto next = lastDelay.count() == 0 ? options_.firstRetryDelay : std::min(lastDelay * 2, options_.maxRetryDelay);
  Log("[HttpCloud][SendEvents] Server not reachable (status " + std::to_string(r.status) + "); " +
      std::to_string(queue_.size()) + " events wait, next try in " + std::to_string(next.count()) + " ms");
  return next;
}

bool HttpCloud::SendCrashReport(const std::string& id, const std::string& text) {
  // The text is cut to the server's limit, and further while escaping makes the body too large.
  size_t keep = WireLimits::maxReportTextBytes - 1024;
  std::string body;
  do {
    const Json report{{"id", id}, {"time", UnixNowMs()}, {"text", CutUtf8(text, keep)}};
    body = DumpJson(Json{{"installId", installId_}, {"reports", {report}}});
    // Halved for a possible next round; the body just built used the larger value. Reaching 0 ends
    // the loop even if the body is still too large.
    keep /= 2;
  } while (body.size() > WireLimits::maxBodyBytes && keep > 0);
  const HttpReply r = http_->Post(WireNames::crashesPath, body);
  if (r.status != 200) Log("[HttpCloud][SendCrashReports] Report " + id + " not sent (status " + std::to_string(r.status) + ")");
  // Anything but a 200 is reported to the caller as not delivered.
  return r.status == 200;
}

void HttpCloud::SendPendingCrashReports() {
  crashes_->Post([this] {
    CrashReporter::SendPendingReports([this](const std::string& id, const std::string& text) {
      return SendCrashReport(id, text);
    });
  });
}

// The steps share one deadline: with a limit of 500 ms and 200 ms spent on the disk worker, the
// rest have 300 ms between them.
void HttpCloud::Flush(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto left = [&] {
    // Clamped at zero, so a passed deadline does not become a negative wait.
    return std::max(std::chrono::milliseconds(0), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      deadline - std::chrono::steady_clock::now()));
  };
  // The disk worker comes first because its jobs fill queue_; otherwise the queue could look empty
  // with events still on their way.
  disk_->Drain(limit);
  for (WorkerThread* w : {configWorker_.get(), functions_.get(), crashes_.get()}) w->Drain(left());
  std::unique_lock lock(senderMutex_);
  // Ends early when the sender is idle with nothing to send, or when its last attempt failed, as
  // the next try may lie beyond the limit.
  senderIdle_.wait_until(lock, deadline,
                         [&] { return stopping_ || (!senderBusy_ && (queue_.sendable() == 0 || lastSendFailed_)); });
}

}  // namespace quorvel
