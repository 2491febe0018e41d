/*
 * Buckets are refilled lazily, with no timer: tokens for the time gone by are added when BucketOf
 * finds the client's bucket, or when ForgetIdle sweeps the map. Allow and RetryAfterSeconds hold
 * the mutex around both steps.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace quorvel {

// Allow spends a whole token, so a burst under 1 would refuse every request.
RateLimiter::RateLimiter(double ratePerSecond, double burst, Clock clock)
    : rate_(ratePerSecond), burst_(std::max(burst, 1.0)), clock_(std::move(clock)) {}

void RateLimiter::Refill(Bucket& bucket, std::chrono::steady_clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - bucket.filled).count();
  if (seconds > 0) bucket.tokens = std::min(burst_, bucket.tokens + seconds * rate_);
  // The clock is read before the mutex is taken, so now can be older than filled; moving filled
  // back would credit the same span twice.
  bucket.filled = std::max(bucket.filled, now);
}

void RateLimiter::ForgetIdle(std::chrono::steady_clock::time_point now) {
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    Refill(it->second, now);
    // A full bucket equals the one BucketOf would make anew, so erasing it changes no answer.
    it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
  }
}

RateLimiter::Bucket& RateLimiter::BucketOf(const std::string& client, std::chrono::steady_clock::time_point now) {
  auto it = buckets_.find(client);
  if (it != buckets_.end()) {
    Refill(it->second, now);
    return it->second;
  }
  if (buckets_.size() >= maxTrackedClients) ForgetIdle(now);
  return buckets_.emplace(client, Bucket{burst_, now}).first->second;
}

bool RateLimiter::Allow(const std::string& client) {
  if (rate_ <= 0) return true;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  Bucket& bucket = BucketOf(client, now);
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

double RateLimiter::RetryAfterSeconds(const std::string& client) {
  if (rate_ <= 0) return 0;
  const auto now = clock_();
  std::lock_guard lock(mutex_);
  const Bucket& bucket = BucketOf(client, now);
  // With 0.25 tokens and a rate of 0.5, the wait is 0.75 / 0.5 = 1.5 seconds.
  return bucket.tokens >= 1 ? 0 : (1 - bucket.tokens) / rate_;
}

size_t RateLimiter::TrackedClients() {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}

}  // namespace quorvel
