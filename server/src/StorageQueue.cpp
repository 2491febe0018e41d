/*
 * Runs posted jobs on a fixed set of threads that share one deque under mutex_, oldest job first.
 */
#include "StorageQueue.h"

#include <exception>
#include <string>

#include "ServerLog.h"

namespace quorvel {

StorageQueue::StorageQueue(int workers, size_t capacity) : capacity_(capacity) {
  for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { Work(); });
}

StorageQueue::~StorageQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool StorageQueue::TryPost(Job& job) {
  {
    std::lock_guard lock(mutex_);
    // Jobs already running have left the deque and don't count towards capacity_.
    if (jobs_.size() >= capacity_) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

size_t StorageQueue::Waiting() {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void StorageQueue::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Testing jobs_ and not stopping_ makes the workers drain the queue before they end; empty
      // here implies stopping_.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      // Runs without the lock, so posting goes on meanwhile. An exception leaving the thread would
      // terminate the process.
      job();
    } catch (const std::exception& e) {
      LogLine(std::string("[StorageQueue][Work] Exception: ") + e.what());
    } catch (...) {
      LogLine("[StorageQueue][Work] Unknown exception");
    }
  }
}

}  // namespace quorvel
