#pragma once
// The HTTP face of the server: routes, validation, rate limit and JSON errors.
// Handlers run on httplib's worker threads; the store, the config source and the
// limiter are shared by them and safe for that.
#include <httplib.h>

#include <functional>
#include <mutex>
#include <random>
#include <optional>
#include <string>

#include "ConfigSource.h"
#include "EventStore.h"
#include "RateLimiter.h"

namespace quorvel {

class HttpService {
 public:
  using NowMs = std::function<int64_t()>;

  HttpService(EventStore& store, ConfigSource& config, RateLimiter& limiter, int threads, NowMs nowMs);

  // Returns the port bound (the chosen one for port 0), or -1 with error.
  int Bind(const std::string& host, int port, std::string& error);
  // Serves until Stop(); the requests in flight are finished before it returns.
  bool Listen();
  void Stop();

 private:
  using BodyHandler = void (HttpService::*)(const httplib::Request&, const std::string&, httplib::Response&);

  void Route();
  void PostWithBody(const char* pattern, const char* op, BodyHandler handler);
  static bool ReadBody(const httplib::ContentReader& reader, httplib::Response& res, std::string& body);
  void RouteMethodErrors();
  bool Guard(const char* op, httplib::Response& res, const std::function<void()>& body);
  void OnHealth(httplib::Response& res);
  void OnConfig(const httplib::Request& req, httplib::Response& res);
  void OnFunction(const httplib::Request& req, const std::string& body, httplib::Response& res);
  void OnEvents(const httplib::Request& req, const std::string& body, httplib::Response& res);
  void OnCrashes(const httplib::Request& req, const std::string& body, httplib::Response& res);
  void OnAdLoad(const httplib::Request& req, const std::string& body, httplib::Response& res);
  void OnAdEvent(const httplib::Request& req, const std::string& body, httplib::Response& res);
  std::string NewImpressionId();
  httplib::Server::HandlerResponse OnPreRouting(const httplib::Request& req, httplib::Response& res);

  static void Reply(httplib::Response& res, int status, const std::string& json);
  static void Error(httplib::Response& res, int status, const std::string& message);
  // nullopt when the header is there but not a number.
  static std::optional<uint64_t> ContentLengthOf(const httplib::Request& req);
  static bool EtagMatches(const std::string& ifNoneMatch, const std::string& version);

  EventStore& store_;
  ConfigSource& config_;
  RateLimiter& limiter_;
  NowMs nowMs_;
  httplib::Server server_;
  std::mutex randomMutex_;
  std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace quorvel
