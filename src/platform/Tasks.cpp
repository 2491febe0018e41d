// Task free functions and awaiters, bound to the current engine.
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Task.h"

namespace quorvel {

TaskOwner::~TaskOwner() { StopAllTasks(); }

// Tasks that are suspended end here; one that is in the middle of a step is only marked and ends
// when the step returns.
void TaskOwner::StopAllTasks() {
  if (Engine* e = Engine::Current()) e->tasks().StopOwnedBy(this);
}

// The coroutine is already suspended here, and the scheduler needs the handle to resume it.
void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
  if (Engine* e = Engine::Current()) e->tasks().SuspendForSeconds(h, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
  if (Engine* e = Engine::Current()) e->tasks().SuspendForFrame(h);
}

void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
  if (Engine* e = Engine::Current()) e->tasks().SuspendUntil(h, condition);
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
