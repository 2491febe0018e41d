/*
 * Answers the HTTP backend's requests from state in memory that a test sets up beforehand and
 * inspects afterwards. Start hands each request to Route, which chooses the answer by method and
 * target and leaves event batches to PostEvents. Requests are handled on the server's threads, so
 * the handlers change the shared records under the public mutex. The records and the port outlive
 * Stop, so after a second Start clients meet the same server with its memory intact.
 */
#pragma once
// A small stand-in for quorvel-server on loopback: configuration with an ETag,
// getTimestamp, events de-duplicated on (installId, seq), crash reports. It can be
// stopped and started again on the same port, and told to hold its answers.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Json.h"
#include "support/LoopbackHttpServer.h"

namespace quorvel::testing {

class FakeBackendServer {
 public:
  struct StoredEvent {
    std::string installId;
    long long seq;
    std::string name;
    Json params;
  };

  // Seqs and Names lock this themselves. It is not recursive, so a test that holds it must not
  // call them.
  std::mutex mutex;
  std::vector<StoredEvent> events;
  std::vector<Json> crashReports;
  int eventPosts = 0;
  int duplicates = 0;
  int configGets = 0;
  int notModified = 0;
  std::string configVersion = "v1";
  Json configValues = Json::object();
  // Atomic because tests change it while requests are being handled, without taking the mutex.
  std::atomic<int> answerDelayMs{0};
  // Batches holding an event of this name are refused with 400.
  std::string refusedName;

  // Members are destroyed in reverse order, so seen_ would go before server_; stopping first keeps
  // the handler, which captures this, from running on destroyed members.
  ~FakeBackendServer() { Stop(); }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Binds a free port the first time, the same port afterwards.
  bool Start() {
    // The server object is made once and reused, which lets a restart come back on its port.
    if (!server_) server_ = std::make_unique<LoopbackHttpServer>([this](const LoopbackRequest& r, LoopbackConnection& c) {
      Route(r, c);
    });
    const bool started = server_->Start();
    port_ = server_->port();
    return started;
  }
  void Stop() {
    if (server_) server_->Stop();
  }

  std::vector<long long> Seqs() {
    std::lock_guard lock(mutex);
    std::vector<long long> s;
    for (const auto& e : events) s.push_back(e.seq);
    return s;
  }
  std::vector<std::string> Names() {
    std::lock_guard lock(mutex);
    std::vector<std::string> s;
    for (const auto& e : events) s.push_back(e.name);
    return s;
  }

 private:
  void Delay(LoopbackConnection& c) const {
    if (answerDelayMs > 0) c.Pause(std::chrono::milliseconds(answerDelayMs.load()));
  }

  void Route(const LoopbackRequest& req, LoopbackConnection& c) {
    if (req.method == "GET" && req.target == "/v1/config") {
      Delay(c);
      std::unique_lock lock(mutex);
      ++configGets;
      // The quotes are part of the tag: version v1 is compared and sent as "v1" with its quotes.
      const std::string etag = "\"" + configVersion + "\"";
      if (req.Header("if-none-match") == etag) {
        ++notModified;
        lock.unlock();
        c.Respond(304, "");
        return;
      }
      const std::string body = DumpJson(Json{{"version", configVersion}, {"values", configValues}});
      // The answer is built under the lock but sent without it, so a slow client does not block
      // other requests or the test.
      lock.unlock();
      c.Respond(200, body, {"ETag: " + etag, "Content-Type: application/json"});
    } else if (req.method == "POST" && req.target == "/v1/functions/getTimestamp") {
      Delay(c);
      const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
      c.Json(DumpJson(Json{{"data", {{"time", ms}}}}));
    } else if (req.method == "POST" && req.target == "/v1/events") {
      PostEvents(req, c);
    } else if (req.method == "POST" && req.target == "/v1/crashes") {
      auto body = ParseJson(req.body);
      std::unique_lock lock(mutex);
      if (!body || !body->contains("reports")) {
        lock.unlock();
        c.Respond(400, "");
        return;
      }
      for (const Json& r : (*body)["reports"]) crashReports.push_back(r);
      lock.unlock();
      c.Json(R"({"accepted":1,"duplicates":0})");
    } else {
      c.Respond(404, "");
    }
  }

  void PostEvents(const LoopbackRequest& req, LoopbackConnection& c) {
    auto body = ParseJson(req.body);
    std::unique_lock lock(mutex);
    ++eventPosts;
    if (!body || !body->contains("events")) {
      lock.unlock();
      c.Respond(400, "");
      return;
    }
    // The whole batch is searched before anything is stored, so a refusal stores none of it. With
    // A, B and a refused Poison, A and B are not kept either, and the client has to send them
    // again without it.
    for (const Json& e : (*body)["events"])
      if (!refusedName.empty() && e.value("name", "") == refusedName) {
        lock.unlock();
        c.Respond(400, R"({"error":"refused"})", {"Content-Type: application/json"});
        return;
      }
    int accepted = 0, dup = 0;
    const std::string install = (*body)["installId"].get<std::string>();
    for (const Json& e : (*body)["events"]) {
      const long long seq = e["seq"].get<long long>();
      // The key is the pair, so two installations may both use number 1. A repeat is counted but
      // still answered with success, which lets the client forget it.
      if (seen_.count({install, seq})) {
        ++dup;
        continue;
      }
      seen_.insert({install, seq});
      events.push_back({install, seq, e["name"].get<std::string>(), e["params"]});
      ++accepted;
    }
    duplicates += dup;
    lock.unlock();
    Delay(c);  // stored before the answer: a client killed now sends the batch again
    c.Json(DumpJson(Json{{"accepted", accepted}, {"duplicates", dup}}));
  }

  std::unique_ptr<LoopbackHttpServer> server_;
  int port_ = 0;
  std::set<std::pair<std::string, long long>> seen_;
};

}  // namespace quorvel::testing
