#pragma once
// In-place Fisher-Yates shuffle with the calling thread's generator.
#include <utility>

#include "board/ThreadSafeRandom.h"

namespace quorvel {

class RandomNumExtensions {
 public:
  // Any list with size() and operator[]; a list of count c takes c - 1 draws.
  template <class List>
  static void Shuffle(List& list) {
    ThreadSafeRandom& random = ThreadSafeRandom::ThisThreadsRandom();
    auto n = list.size();
    while (n > 1) {
      const auto k = static_cast<decltype(n)>(random.Next(static_cast<int>(n)));
      --n;
      using std::swap;
      swap(list[k], list[n]);
    }
  }
};

}  // namespace quorvel
