// Task free functions and awaiters.
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Task.h"
#include "platform/TaskScheduler.h"

namespace quorvel {

TaskOwner::~TaskOwner() { StopAllTasks(); }

// Tasks that are suspended end here; one that is in the middle of a step is only marked and ends
// when the step returns.
void TaskOwner::StopAllTasks() {
  if (Engine* e = Engine::Current()) e->tasks().StopOwnedBy(this);
}

// The awaiters reach the scheduler that runs their task; StartTask and the owners'
// stops below are the static entry points and use the current engine.
void WaitForSeconds::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  if (TaskScheduler* s = h.promise().scheduler) s->SuspendForSeconds(h, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  if (TaskScheduler* s = h.promise().scheduler) s->SuspendForFrame(h);
}

void WaitUntil::await_suspend(std::coroutine_handle<Task::promise_type> h) const {
  if (TaskScheduler* s = h.promise().scheduler) s->SuspendUntil(h, condition);
}

TaskHandle StartTask(TaskOwner& owner, Task task) {
  Engine* e = Engine::Current();
  if (!e) {
    Log("[Task][StartTask] No engine; task dropped");
    return {};
  }
  return e->tasks().Start(owner, std::move(task), e->time(), e->frameCount());
}

// The first step of the new task runs inside StartTask, while the handle is still empty.
void RestartTask(TaskOwner& owner, TaskHandle& handle, Task task) {
  StopTask(handle);
  handle = StartTask(owner, std::move(task));
}

void StopTask(TaskHandle& handle) {
  if (handle)
    if (Engine* e = Engine::Current()) e->tasks().Stop(handle.id);
  // Cleared even when the task had already ended or no engine exists, so a second call does
  // nothing.
  handle = {};
}

bool IsTaskRunning(TaskHandle handle) {
  Engine* e = Engine::Current();
  return handle && e && e->tasks().IsRunning(handle.id);
}

}  // namespace quorvel
