#pragma once
// Runs task(i) for i in 0..count-1 on jobs threads (the calling one among them).
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace quorvel {

template <class Task>
void InParallel(int count, int jobs, Task task) {
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next++; i < count; i = next++) task(i);
  };
  std::vector<std::thread> threads;
  for (int j = 1; j < std::min(jobs, count); ++j) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
}

}  // namespace quorvel
