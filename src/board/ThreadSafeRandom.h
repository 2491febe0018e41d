#pragma once
// One pseudo-random generator per thread, made on the thread's first request and kept
// for the thread's life, so no generator is ever shared between threads.
#include <cstdint>

namespace quorvel {

class ThreadSafeRandom {
 public:
  // The calling thread's generator.
  static ThreadSafeRandom& ThisThreadsRandom();

  // Fixes every generator: the calling thread's restarts from seed now, and threads
  // that make theirs later derive it from seed and their order of creation. Used by
  // tests and the --seed option.
  static void Seed(uint64_t seed);

  // A uniform integer in 0 .. maxExclusive - 1; 0 when maxExclusive <= 1.
  int Next(int maxExclusive);

 private:
  explicit ThreadSafeRandom(uint64_t seed) { Reseed(seed); }
  void Reseed(uint64_t seed);
  uint64_t NextBits();

  uint64_t state_[4] = {};
};

}  // namespace quorvel
