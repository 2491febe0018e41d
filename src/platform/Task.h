#pragma once
// Timed tasks as C++20 coroutines. A task runs at once up to its first wait, then
// resumes on later frames of the main thread:
//
//   Task Blink(Node& n) { while (true) { n.SetActive(!n.activeSelf()); co_await WaitForSeconds{0.5f}; } }
//   handle = StartTask(owner, Blink(node));
//
// Tasks may co_await another Task (it runs to its end first). Stopping a task, or
// destroying / hiding its owner, ends it: it never resumes again.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace quorvel {

class TaskScheduler;

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    // The scheduler that runs this task: set when it starts, handed down to the tasks
    // it awaits, and used by its awaiters.
    TaskScheduler* scheduler = nullptr;

    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (auto c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Task() = default;
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a task runs it as a step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiting) noexcept {
    h_.promise().continuation = awaiting;
    h_.promise().scheduler = awaiting.promise().scheduler;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

  // For the scheduler: hands over the coroutine.
  std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

// Anything that owns tasks: behaviours and widget nodes.
class TaskOwner {
 public:
  TaskOwner() = default;
  TaskOwner(const TaskOwner&) = delete;
  TaskOwner& operator=(const TaskOwner&) = delete;
  virtual ~TaskOwner();
  // Stops every task this owner started.
  void StopAllTasks();
};

// Identifies one started task; empty when default-constructed.
struct TaskHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Resumes on the first frame whose accumulated game time reaches the wait's start
// plus `seconds` (at least one frame later).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Resumes on the first later frame on which the condition holds.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

// Starts a task owned by `owner` on the current engine; it runs to its first wait now.
TaskHandle StartTask(TaskOwner& owner, Task task);
// Stops the pending task behind `handle` (if any), then starts the new one into it:
// a task that can be requested again keeps its handle this way.
void RestartTask(TaskOwner& owner, TaskHandle& handle, Task task);
// Ends the task; it never resumes. Clears the handle.
void StopTask(TaskHandle& handle);
bool IsTaskRunning(TaskHandle handle);

}  // namespace quorvel
