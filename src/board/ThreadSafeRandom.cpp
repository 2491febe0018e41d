/*
 * Gives each thread its own xoshiro256** state, filled from one 64-bit seed by SplitMix64. That
 * seed comes from the shared one once Seed has run, and otherwise from the clock and thread id.
 * Threads share only the three atomics, which drawing numbers does not touch.
 */
#include "board/ThreadSafeRandom.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace quorvel {
namespace {

std::atomic<bool> g_seeded{false};
std::atomic<uint64_t> g_seed{0};
std::atomic<uint64_t> g_threadOrder{0};

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Unseeded: milliseconds since the system started x 31 + the thread's id, in wrapping
// 32-bit arithmetic.
uint64_t FirstSeedOfThisThread() {
  // Unseeded threads take a number too, so a derived seed depends on how many generators came
  // before.
  const uint64_t order = g_threadOrder.fetch_add(1);
  if (g_seeded.load()) return g_seed.load() + order * 0x9E3779B97F4A7C15ull;
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count();
  const auto tid = static_cast<uint32_t>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  return static_cast<uint32_t>(static_cast<uint32_t>(ms) * 31u + tid);
}

}  // namespace

ThreadSafeRandom& ThreadSafeRandom::ThisThreadsRandom() {
  thread_local ThreadSafeRandom random(FirstSeedOfThisThread());
  return random;
}

void ThreadSafeRandom::Seed(uint64_t seed) {
  // Stored before the flag, so a thread that sees the flag set cannot read the initial 0.
  g_seed.store(seed);
  g_seeded.store(true);
  ThisThreadsRandom().Reseed(seed);
}

void ThreadSafeRandom::Reseed(uint64_t seed) {
  uint64_t x = seed;
  for (uint64_t& s : state_) s = SplitMix64(x);
}

// xoshiro256**
uint64_t ThreadSafeRandom::NextBits() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int ThreadSafeRandom::Next(int maxExclusive) {
  if (maxExclusive <= 1) return 0;
  // Rejection keeps every value equally likely.
  const uint64_t n = static_cast<uint64_t>(maxExclusive);
  // The largest multiple of n that is not above UINT64_MAX. For n = 10 the remainder is 5, so the
  // top 6 values are redrawn.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
  uint64_t bits = NextBits();
  while (bits >= limit) bits = NextBits();
  return static_cast<int>(bits % n);
}

}  // namespace quorvel
