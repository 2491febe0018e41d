#pragma once
// The storage work of requests, done on a few threads of its own so that a slow or
// stopped database never holds a network thread. The queue is bounded: when it is
// full, TryPost says no at once and the request is answered 503.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quorvel {

class StorageQueue {
 public:
  using Job = std::function<void()>;

  StorageQueue(int workers, size_t capacity);
  // Every job already taken is done before the threads end.
  ~StorageQueue();
  StorageQueue(const StorageQueue&) = delete;
  StorageQueue& operator=(const StorageQueue&) = delete;

  // False, leaving job untouched, when capacity jobs are already waiting.
  bool TryPost(Job& job);
  size_t Waiting();

 private:
  void Work();

  const size_t capacity_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace quorvel
