#pragma once
// A small stand-in for quorvel-server on loopback: configuration with an ETag,
// getTimestamp, events de-duplicated on (installId, seq), crash reports. It can be
// stopped and started again on the same port, and told to hold its answers.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Json.h"

namespace quorvel::testing {

class FakeBackendServer {
 public:
  struct StoredEvent {
    std::string installId;
    long long seq;
    std::string name;
    Json params;
  };

  std::mutex mutex;
  std::vector<StoredEvent> events;
  std::vector<Json> crashReports;
  int eventPosts = 0;
  int duplicates = 0;
  int configGets = 0;
  int notModified = 0;
  std::string configVersion = "v1";
  Json configValues = Json::object();
  std::atomic<int> answerDelayMs{0};
  // Batches holding an event of this name are refused with 400.
  std::string refusedName;

  ~FakeBackendServer() { Stop(); }

  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Binds a free port the first time, the same port afterwards.
  bool Start() {
    server_ = std::make_unique<httplib::Server>();
    Route(*server_);
    if (port_ == 0) {
      port_ = server_->bind_to_any_port("127.0.0.1");
      if (port_ <= 0) return false;
    } else {
      for (int i = 0; i < 50 && !server_->bind_to_port("127.0.0.1", port_); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }
  void Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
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
  void Delay() const {
    if (answerDelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(answerDelayMs.load()));
  }

  void Route(httplib::Server& s) {
    s.Get("/v1/config", [this](const httplib::Request& req, httplib::Response& res) {
      Delay();
      std::lock_guard lock(mutex);
      ++configGets;
      const std::string etag = "\"" + configVersion + "\"";
      if (req.get_header_value("If-None-Match") == etag) {
        ++notModified;
        res.status = 304;
        return;
      }
      res.set_header("ETag", etag);
      res.set_content(DumpJson(Json{{"version", configVersion}, {"values", configValues}}), "application/json");
    });
    s.Post("/v1/functions/getTimestamp", [this](const httplib::Request&, httplib::Response& res) {
      Delay();
      const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch()).count();
      res.set_content(DumpJson(Json{{"data", {{"time", ms}}}}), "application/json");
    });
    s.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
      auto body = ParseJson(req.body);
      std::unique_lock lock(mutex);
      ++eventPosts;
      if (!body || !body->contains("events")) {
        res.status = 400;
        return;
      }
      for (const Json& e : (*body)["events"])
        if (!refusedName.empty() && e.value("name", "") == refusedName) {
          res.status = 400;
          res.set_content(R"({"error":"refused"})", "application/json");
          return;
        }
      int accepted = 0, dup = 0;
      const std::string install = (*body)["installId"].get<std::string>();
      for (const Json& e : (*body)["events"]) {
        const long long seq = e["seq"].get<long long>();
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
      Delay();  // stored before the answer: a client killed now sends the batch again
      res.set_content(DumpJson(Json{{"accepted", accepted}, {"duplicates", dup}}), "application/json");
    });
    s.Post("/v1/crashes", [this](const httplib::Request& req, httplib::Response& res) {
      auto body = ParseJson(req.body);
      std::lock_guard lock(mutex);
      if (!body) {
        res.status = 400;
        return;
      }
      for (const Json& r : (*body)["reports"]) crashReports.push_back(r);
      res.set_content(R"({"accepted":1,"duplicates":0})", "application/json");
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::set<std::pair<std::string, long long>> seen_;
};

}  // namespace quorvel::testing
