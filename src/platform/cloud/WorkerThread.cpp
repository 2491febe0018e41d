/*
 * Jobs queue up under a mutex and one thread runs them in order; counts of posted and finished
 * jobs let Drain wait for a point in the queue.
 */
#include "platform/cloud/WorkerThread.h"

#include <exception>

#include "platform/base/Log.h"

namespace quorvel {

WorkerThread::WorkerThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

WorkerThread::~WorkerThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    ++posted_;
  }
  wake_.notify_one();
}

bool WorkerThread::Drain(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // With 5 posted and 3 done it waits for the fifth; jobs posted meanwhile do not prolong the
  // wait.
  const unsigned long long target = posted_;
  return idle_.wait_for(lock, limit, [&] { return done_ >= target; });
}

void WorkerThread::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping and nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so a job may itself call Post.
    lock.unlock();
    try {
      if (job) job();
    } catch (const std::exception& e) {
      Log("[" + name_ + "][Run] Exception occurred: " + e.what());
    } catch (...) {
      Log("[" + name_ + "][Run] Unknown exception occurred");
    }
    lock.lock();
    // A job that threw counts too, or Drain would wait for it in vain.
    ++done_;
    idle_.notify_all();
  }
}

}  // namespace quorvel
