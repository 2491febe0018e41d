#pragma once
// A token bucket per client: ratePerSecond tokens flow in, at most burst are kept,
// a request takes one. A rate of 0 lets everything through.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorvel {

class RateLimiter {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // Beyond this many clients, the buckets that are full again are forgotten.
  static constexpr size_t maxTrackedClients = 10000;

  RateLimiter(double ratePerSecond, double burst, Clock clock = std::chrono::steady_clock::now);

  bool Allow(const std::string& client);
  // Seconds until the client has a token again (0 when it has one now).
  double RetryAfterSeconds(const std::string& client);
  size_t TrackedClients();

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point filled;
  };
  Bucket& BucketOf(const std::string& client, std::chrono::steady_clock::time_point now);
  void Refill(Bucket& bucket, std::chrono::steady_clock::time_point now) const;
  void ForgetIdle(std::chrono::steady_clock::time_point now);

  double rate_;
  double burst_;
  Clock clock_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace quorvel
