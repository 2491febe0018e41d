#pragma once
// The API of the server: routes, validation, rate limit and JSON errors, on plain
// HttpRequest/HttpResponse values. HttpServer reads the requests off the wire.
// Storage work goes through the bounded StorageQueue; the rest is answered at once
// on the calling (network) thread.
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "ConfigSource.h"
#include "DailyService.h"
#include "EventStore.h"
#include "HttpMessage.h"
#include "RateLimiter.h"
#include "StorageQueue.h"
#include "TrustedProxies.h"

namespace quorvel {

class HttpService {
 public:
  using NowMs = std::function<int64_t()>;
  using Done = std::function<void(HttpResponse)>;

  // daily: the daily challenge's routes, or nullptr to serve none.
  HttpService(EventStore& store, ConfigSource& config, RateLimiter& limiter, StorageQueue& storage,
              TrustedProxies proxies, NowMs nowMs, DailyService* daily = nullptr);

  // Looks at a request whose body has not been read yet: an answer (and the
  // connection closed) for one refused already, nullopt to read the body and Handle it.
  std::optional<HttpResponse> CheckHead(const HttpRequest& head);
  // Answers a whole request; done is called once, here or on a storage thread.
  void Handle(HttpRequest request, Done done);

  // Public for the fuzz target and the tests.
  static bool EtagMatches(const std::string& ifNoneMatch, const std::string& version);
  static HttpResponse Error(int status, const std::string& message);

 private:
  using Handler = void (HttpService::*)(const HttpRequest&, const Done&);

  static HttpResponse Reply(int status, std::string json);
  // The handler of a known path and method; nullptr with the 404 or 405 in refusal.
  static Handler Route(const HttpRequest& request, HttpResponse& refusal);
  // Runs work on a storage thread and answers with its result; 503 at once when the queue is full.
  void Store(const char* op, const Done& done, std::function<HttpResponse()> work);
  static HttpResponse Guarded(const char* op, const std::function<HttpResponse()>& work);
  void OnHealth(const HttpRequest& req, const Done& done);
  void OnConfig(const HttpRequest& req, const Done& done);
  void OnFunction(const HttpRequest& req, const Done& done);
  void OnEvents(const HttpRequest& req, const Done& done);
  void OnCrashes(const HttpRequest& req, const Done& done);
  void OnAdLoad(const HttpRequest& req, const Done& done);
  void OnAdEvent(const HttpRequest& req, const Done& done);
  void OnDaily(const HttpRequest& req, const Done& done);
  std::string NewImpressionId();

  EventStore& store_;
  ConfigSource& config_;
  RateLimiter& limiter_;
  StorageQueue& storage_;
  TrustedProxies proxies_;
  NowMs nowMs_;
  DailyService* daily_;
  std::mutex randomMutex_;
  std::mt19937_64 random_{std::random_device{}()};
};

}  // namespace quorvel
