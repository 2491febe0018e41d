/*
 * Drives the limiter with a clock that moves only when a test advances it, so refills come out as
 * exact counts without sleeping. The tests spend tokens through AllowedOf, step the clock where
 * refill matters and count again. They cover the burst, the refill, separate clients, a zero rate
 * and the dropping of idle clients.
 */
#include <gtest/gtest.h>

#include "RateLimiter.h"

namespace quorvel {
namespace {

using namespace std::chrono_literals;

class FakeClock {
 public:
  std::chrono::steady_clock::time_point now{std::chrono::steady_clock::duration(1000h)};
  RateLimiter::Clock Function() {
    // The lambda keeps a pointer to this clock, so the clock must outlive the limiter and stay
    // where it is.
    return [this] { return now; };
  }
};

int AllowedOf(RateLimiter& limiter, const std::string& client, int tries) {
  int allowed = 0;
  for (int i = 0; i < tries; ++i) allowed += limiter.Allow(client) ? 1 : 0;
  return allowed;
}

TEST(RateLimiterTest, BurstThenRateThenRefillUpToTheBurstOnly) {
  FakeClock clock;
  RateLimiter limiter(10, 20, clock.Function());
  EXPECT_EQ(AllowedOf(limiter, "a", 50), 20);
  EXPECT_NEAR(limiter.RetryAfterSeconds("a"), 0.1, 1e-9);
  clock.now += 500ms;
  // Half a second at 10 tokens a second gives 5.
  EXPECT_EQ(AllowedOf(limiter, "a", 50), 5);
  clock.now += 1h;
  EXPECT_EQ(AllowedOf(limiter, "a", 50), 20);
}

TEST(RateLimiterTest, EachClientHasItsOwnBucket) {
  FakeClock clock;
  RateLimiter limiter(1, 2, clock.Function());
  EXPECT_EQ(AllowedOf(limiter, "a", 5), 2);
  EXPECT_EQ(AllowedOf(limiter, "b", 5), 2);
  EXPECT_FALSE(limiter.Allow("a"));
}

TEST(RateLimiterTest, RateZeroLetsEverythingThrough) {
  FakeClock clock;
  RateLimiter limiter(0, 1, clock.Function());
  EXPECT_EQ(AllowedOf(limiter, "a", 10000), 10000);
}

TEST(RateLimiterTest, IdleClientsAreForgottenWhenManyAreTracked) {
  FakeClock clock;
  RateLimiter limiter(100, 10, clock.Function());
  EXPECT_EQ(AllowedOf(limiter, "busy", 100), 10);
  // Counting from 1 leaves one place for the busy client, so the table ends up exactly full.
  for (size_t i = 1; i < RateLimiter::maxTrackedClients; ++i) limiter.Allow("c" + std::to_string(i));
  EXPECT_EQ(limiter.TrackedClients(), RateLimiter::maxTrackedClients);
  // 55 ms later the others are full again, the busy client has only 5.5 tokens back.
  clock.now += 55ms;
  EXPECT_TRUE(limiter.Allow("newcomer"));
  EXPECT_EQ(limiter.TrackedClients(), 2u);
  // Forgetting the busy one would have handed it a fresh burst of 10.
  EXPECT_EQ(AllowedOf(limiter, "busy", 100), 5);
}

}  // namespace
}  // namespace quorvel
