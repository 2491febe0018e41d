#pragma once
// One thread running posted jobs in order. Jobs that throw are logged and dropped.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace quorvel {

class WorkerThread {
 public:
  explicit WorkerThread(std::string name);
  // Runs the jobs already posted, then ends the thread.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void Post(std::function<void()> job);
  // Waits until every job posted before the call has run; false after `limit`.
  bool Drain(std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

 private:
  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  unsigned long long posted_ = 0;
  unsigned long long done_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace quorvel
