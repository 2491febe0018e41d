/*
 * Tests the random generator that each thread owns and the shuffle that draws from it. Seeding
 * makes the calling thread's draws repeat, and the shuffle tests rely on that: they seed first,
 * then compare with a second run or count the orders that come up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <thread>
#include <vector>

#include "board/RandomNumExtensions.h"
#include "board/ThreadSafeRandom.h"

namespace quorvel {
namespace {

TEST(ThreadSafeRandomTest, SeedRepeatsTheSequence) {
  ThreadSafeRandom::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(ThreadSafeRandom::ThisThreadsRandom().Next(1000));
  ThreadSafeRandom::Seed(42);
  std::vector<int> second;
  for (int i = 0; i < 50; ++i) second.push_back(ThreadSafeRandom::ThisThreadsRandom().Next(1000));
  EXPECT_EQ(first, second);
  ThreadSafeRandom::Seed(43);
  std::vector<int> other;
  for (int i = 0; i < 50; ++i) other.push_back(ThreadSafeRandom::ThisThreadsRandom().Next(1000));
  EXPECT_NE(first, other);
}

TEST(ThreadSafeRandomTest, NextStaysInRange) {
  ThreadSafeRandom::Seed(1);
  ThreadSafeRandom& random = ThreadSafeRandom::ThisThreadsRandom();
  // A bound of 1 can give only 0, and the largest bound checks that big ranges do not turn
  // negative.
  for (int n : {1, 2, 3, 7, 240, 1 << 30}) {
    for (int i = 0; i < 200; ++i) {
      const int v = random.Next(n);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
    }
  }
  // A bound with no valid result gives 0 and is not an error.
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(-5), 0);
}

TEST(ThreadSafeRandomTest, EachThreadHasItsOwnGenerator) {
  ThreadSafeRandom* mainGenerator = &ThreadSafeRandom::ThisThreadsRandom();
  ThreadSafeRandom* otherGenerator = nullptr;
  std::thread t([&] { otherGenerator = &ThreadSafeRandom::ThisThreadsRandom(); });
  // Joining makes the other thread's write visible here. Its generator may be gone by then, so the
  // pointer is compared but not followed.
  t.join();
  EXPECT_NE(mainGenerator, otherGenerator);
  EXPECT_EQ(mainGenerator, &ThreadSafeRandom::ThisThreadsRandom());
}

TEST(ShuffleTest, TakesCountMinusOneDrawsFromTheThreadsGenerator) {
  // Fisher-Yates: k from 0..n-1, then n decreases and elements k and n swap.
  ThreadSafeRandom::Seed(9);
  std::vector<int> list{0, 1, 2, 3, 4};
  RandomNumExtensions::Shuffle(list);
  // The next draw shows how many the shuffle took: one more or one fewer than 4 would shift the
  // sequence.
  const int after = ThreadSafeRandom::ThisThreadsRandom().Next(1000);

  ThreadSafeRandom::Seed(9);
  std::vector<int> expected{0, 1, 2, 3, 4};
  for (int n = 5; n > 1;) {
    // With n = 5, k is 0 to 4 and swaps with element 4; the last round has n = 2.
    const int k = ThreadSafeRandom::ThisThreadsRandom().Next(n);
    --n;
    std::swap(expected[static_cast<size_t>(k)], expected[static_cast<size_t>(n)]);
  }
  EXPECT_EQ(list, expected);
  EXPECT_EQ(after, ThreadSafeRandom::ThisThreadsRandom().Next(1000));
}

TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
  ThreadSafeRandom::Seed(5);
  std::map<std::vector<int>, int> seen;
  const int trials = 6000;
  for (int i = 0; i < trials; ++i) {
    std::vector<int> list{0, 1, 2};
    RandomNumExtensions::Shuffle(list);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // 6000 trials over 6 orders give about 1000 each. The margin of 200 is wide beside the
    // expected spread of about 29.
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
}

TEST(ShuffleTest, ShortListsAreLeftAlone) {
  std::vector<int> empty;
  RandomNumExtensions::Shuffle(empty);
  std::vector<int> one{7};
  RandomNumExtensions::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});
}

}  // namespace
}  // namespace quorvel
