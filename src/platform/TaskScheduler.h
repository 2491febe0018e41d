#pragma once
// Runs the engine's timed tasks; owned by the Engine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Task.h"

namespace quorvel {

class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  TaskHandle Start(TaskOwner& owner, Task task, double now, uint64_t frame);
  void Stop(uint64_t id);
  void StopOwnedBy(const TaskOwner* owner);
  bool IsRunning(uint64_t id) const;
  // Resumes every task that is due at this frame's time.
  void RunDue(double now, uint64_t frame);
  size_t size() const;
  // Earliest game time a waiting task resumes at (a condition counts as due now:
  // it is tested every frame); infinity when no task waits.
  double NextWakeTime() const;

  // Called by the awaiters of the running task.
  void SuspendForSeconds(std::coroutine_handle<> h, float seconds);
  void SuspendForFrame(std::coroutine_handle<> h);
  void SuspendUntil(std::coroutine_handle<> h, std::function<bool()> condition);

 private:
  struct Record {
    uint64_t id = 0;
    std::coroutine_handle<Task::promise_type> root;
    std::coroutine_handle<> resumeAt;
    const TaskOwner* owner = nullptr;
    double wakeTime = 0;
    uint64_t suspendedFrame = 0;
    std::function<bool()> condition;
    bool stopped = false;
    bool executing = false;
  };
  void Resume(Record& r);
  void Finish(Record& r);
  void Compact();
  Record* Find(uint64_t id);

  // unique_ptr: a running task may start others, and its record must not move.
  std::vector<std::unique_ptr<Record>> records_;
  uint64_t nextId_ = 1;
  Record* running_ = nullptr;
  int depth_ = 0;
  double now_ = 0;
  uint64_t frame_ = 0;
};

}  // namespace quorvel
