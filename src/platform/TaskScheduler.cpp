/*
 * Keeps one record per started task and resumes its coroutine on the engine's frames. A step runs
 * inside Resume until an awaiter calls a Suspend method, which stores in the running record where
 * and when to go on; RunDue later tests the records and resumes those that are due. Finish
 * destroys the coroutine and leaves an empty record, which Compact erases once no step is on the
 * stack. Starts and stops may come from inside a running task.
 */
#include "platform/TaskScheduler.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/base/Log.h"

namespace quorvel {
namespace {
// Lets a wait end on a frame that falls short of its wake time by rounding alone.
constexpr double kTimeEpsilon = 1e-6;

void LogTaskError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log(std::string("[Task][Resume] Unhandled exception: ") + e.what());
  } catch (...) {
    Log("[Task][Resume] Unhandled exception");
  }
}
}  // namespace

TaskScheduler::~TaskScheduler() {
  for (auto& r : records_)
    if (r->root) r->root.destroy();
}

TaskHandle TaskScheduler::Start(TaskOwner& owner, Task task, double now, uint64_t frame) {
  auto h = task.Release();
  if (!h) return {};
  // Set before the first step, because its waits count from these values.
  now_ = now;
  frame_ = frame;
  auto rec = std::make_unique<Record>();
  rec->id = nextId_++;
  h.promise().scheduler = this;
  rec->root = h;
  rec->resumeAt = h;
  rec->owner = &owner;
  Record& r = *rec;
  records_.push_back(std::move(rec));
  // Copied because Compact may free the record.
  const uint64_t id = r.id;
  Resume(r);
  Compact();
  return IsRunning(id) ? TaskHandle{id} : TaskHandle{};
}

void TaskScheduler::Resume(Record& r) {
  // A step may start another task, so the outer record is put back afterwards.
  Record* previous = running_;
  running_ = &r;
  r.executing = true;
  ++depth_;
  // Timed waits leave this field alone, so an old condition would otherwise decide when they end.
  r.condition = nullptr;
  // Emptied first: if it is still empty after the step, no awaiter registered the coroutine.
  auto h = std::exchange(r.resumeAt, {});
  h.resume();
  --depth_;
  r.executing = false;
  running_ = previous;
  if (r.root.done()) {
    if (r.root.promise().error) LogTaskError(r.root.promise().error);
    Finish(r);
  } else if (r.stopped) {
    Finish(r);
  } else if (!r.resumeAt) {
    Log("[Task][Resume] Task suspended on an unknown awaitable; stopping it");
    Finish(r);
  }
}

// The coroutine must be suspended here; destroying a running one is undefined behaviour.
void TaskScheduler::Finish(Record& r) {
  if (r.root) r.root.destroy();
  r.root = {};
  r.resumeAt = {};
  r.condition = nullptr;
  r.stopped = true;
}

void TaskScheduler::Compact() {
  if (depth_ > 0) return;
  records_.erase(std::remove_if(records_.begin(), records_.end(), [](const auto& r) { return !r->root; }),
                 records_.end());
}

TaskScheduler::Record* TaskScheduler::Find(uint64_t id) {
  for (auto& r : records_)
    if (r->id == id && r->root) return r.get();
  return nullptr;
}

void TaskScheduler::Stop(uint64_t id) {
  Record* r = Find(id);
  if (!r || r->stopped) return;
  if (r->executing) {
    r->stopped = true;  // ended once its current step returns
  } else {
    Finish(*r);
    Compact();
  }
}

// Compares the owner's address only, so an owner can call this from its destructor.
void TaskScheduler::StopOwnedBy(const TaskOwner* owner) {
  for (auto& r : records_)
    if (r->root && r->owner == owner && !r->stopped) {
      if (r->executing)
        r->stopped = true;
      else
        Finish(*r);
    }
  Compact();
}

bool TaskScheduler::IsRunning(uint64_t id) const {
  for (const auto& r : records_)
    if (r->id == id) return r->root && !r->stopped;
  return false;
}

size_t TaskScheduler::size() const {
  return static_cast<size_t>(std::count_if(records_.begin(), records_.end(),
                                           [](const auto& r) { return r->root && !r->stopped; }));
}

double TaskScheduler::NextWakeTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (const auto& r : records_) {
    if (!r->root || r->stopped || !r->resumeAt) continue;
    next = std::min(next, r->condition ? -std::numeric_limits<double>::infinity() : r->wakeTime);
  }
  return next;
}

void TaskScheduler::RunDue(double now, uint64_t frame) {
  now_ = now;
  frame_ = frame;
  const size_t count = records_.size();  // tasks started during this pass wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Record& r = *records_[i];
    // The frame test holds even a zero-second wait until a later frame.
    if (!r.root || r.stopped || r.executing || !r.resumeAt || frame <= r.suspendedFrame) continue;
    bool due = false;
    if (r.condition) {
      try {
        due = r.condition();
      } catch (...) {
        Log("[Task][RunDue] Wait condition threw; stopping the task");
        Finish(r);
        continue;
      }
    } else {
      due = now + kTimeEpsilon >= r.wakeTime;
    }
    if (due) Resume(r);
  }
  Compact();
}

// The handle may belong to a nested task: the record then goes on in that inner coroutine, not at
// its root.
void TaskScheduler::SuspendForSeconds(std::coroutine_handle<> h, float seconds) {
  if (!running_) return;
  running_->resumeAt = h;
  running_->wakeTime = now_ + seconds;
  running_->suspendedFrame = frame_;
}

void TaskScheduler::SuspendForFrame(std::coroutine_handle<> h) { SuspendForSeconds(h, 0.0f); }

void TaskScheduler::SuspendUntil(std::coroutine_handle<> h, std::function<bool()> condition) {
  if (!running_) return;
  running_->resumeAt = h;
  running_->condition = std::move(condition);
  running_->suspendedFrame = frame_;
}

}  // namespace quorvel
