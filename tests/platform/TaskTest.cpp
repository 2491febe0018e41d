/*
 * Drives coroutine tasks and behaviours frame by frame with chosen time steps, so resume times and
 * call order can be predicted. StartTask ties a task to a Node and runs it to its first wait;
 * RunFrame then advances time and resumes what is due. The tests end tasks by handle, by restart,
 * and by hiding or destroying the node, then run more frames to show that nothing resumes. The
 * Lifecycle tests use their own Engine to check when Start and Update are called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/Task.h"
#include "platform/Tween.h"

namespace quorvel {
namespace {

// The coroutine keeps only a reference to resumedAt, so the caller's variable must outlive the
// task.
Task WaitThenMark(float seconds, double& resumedAt) {
  co_await WaitForSeconds{seconds};
  resumedAt = Engine::Current()->time();
}

// Waits before counting, so n equals the number of frames run since the start. It never ends by
// itself; something must stop it.
Task CountFrames(int& n) {
  while (true) {
    co_await NextFrame{};
    ++n;
  }
}

// Members are destroyed in reverse order, so owner goes away while the engine still exists.
struct TaskFixture : ::testing::Test {
  Engine engine;
  Node owner{"owner"};
  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
};

TEST_F(TaskFixture, WaitResumesOnFirstFrameReachingTheTime) {
  struct Case {
    float dt;
    float wait;
    int framesBefore;  // frames that must pass without resuming
  };
  // With steps of 0.1 the time is 0.4 after four frames, and the fifth reaches 0.5. With 0.3 the
  // second frame resumes at 0.6. A wait of 0 still suspends until the next frame.
  for (Case c : {Case{0.1f, 0.5f, 4}, Case{1.0f / 60, 0.5f, 29}, Case{0.3f, 0.5f, 1}, Case{0.25f, 0.0f, 0}}) {
    double resumedAt = -1;
    // The engine clock runs on from case to case, so times are measured from here.
    const double start = engine.time();
    StartTask(owner, WaitThenMark(c.wait, resumedAt));
    Frames(c.framesBefore, c.dt);
    EXPECT_EQ(resumedAt, -1) << "dt " << c.dt << " wait " << c.wait;
    Frames(1, c.dt);
    EXPECT_GE(resumedAt - start + 1e-6, c.wait);
    // The task may be late by less than one frame; 1e-6 absorbs rounding in the summed steps.
    EXPECT_LT(resumedAt - start, c.wait + c.dt + 1e-6);
  }
}

TEST_F(TaskFixture, RunsToFirstWaitImmediately) {
  int steps = 0;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a
  // variable that outlives the task.
  auto task = [&]() -> Task {
    ++steps;
    co_await NextFrame{};
    ++steps;
  };
  StartTask(owner, task());
  EXPECT_EQ(steps, 1);
  Frames(1);
  EXPECT_EQ(steps, 2);
}

TEST_F(TaskFixture, StoppedTaskNeverResumes) {
  int n = 0;
  TaskHandle h = StartTask(owner, CountFrames(n));
  Frames(3);
  EXPECT_EQ(n, 3);
  StopTask(h);
  // StopTask also clears the handle it is given.
  EXPECT_FALSE(h);
  Frames(5);
  EXPECT_EQ(n, 3);
}

TEST_F(TaskFixture, HidingOwningNodeOrAncestorStopsTasks) {
  Node& parent = engine.root().AddChild("parent");
  Node& child = parent.AddChild("child");
  int a = 0, b = 0;
  TaskHandle ha = StartTask(parent, CountFrames(a));
  TaskHandle hb = StartTask(child, CountFrames(b));
  Frames(2);
  // Hidden and shown again with no frame between, so tasks must stop at the moment of hiding, and
  // showing does not revive them.
  parent.SetActive(false);
  parent.SetActive(true);
  Frames(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  EXPECT_FALSE(IsTaskRunning(ha));
  EXPECT_FALSE(IsTaskRunning(hb));
}

TEST_F(TaskFixture, HidingANodeUnderAHiddenParentStillStopsItsTasks) {
  Node& parent = engine.root().AddChild("parent");
  Node& child = parent.AddChild("child");
  int n = 0;
  parent.SetActive(false);
  TaskHandle h = StartTask(child, CountFrames(n));
  // The child was already invisible through its parent, so its visibility does not change here,
  // yet its task must stop.
  child.SetActive(false);
  parent.SetActive(true);
  Frames(3);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(IsTaskRunning(h));
}

TEST_F(TaskFixture, DestroyingOwnerStopsItsTasks) {
  int n = 0;
  auto node = std::make_unique<Node>("temp");
  StartTask(*node, CountFrames(n));
  Frames(1);
  node.reset();
  Frames(3);
  EXPECT_EQ(n, 1);
  // The task is removed from the engine, not just skipped.
  EXPECT_EQ(engine.tasks().size(), 0u);
}

TEST_F(TaskFixture, RestartStopsThePendingTask) {
  double first = -1, second = -1;
  TaskHandle h;
  RestartTask(owner, h, WaitThenMark(0.5f, first));
  Frames(2);
  RestartTask(owner, h, WaitThenMark(0.5f, second));
  Frames(10);
  EXPECT_EQ(first, -1);
  // The second task starts at 0.2 and waits 0.5, hence 0.7.
  EXPECT_NEAR(second, 0.7, 1e-6);
}

TEST_F(TaskFixture, TaskCanStopItselfAndAwaitSubTasks) {
  std::vector<int> order;
  TaskHandle self;
  auto sub = [&](int id) -> Task {
    co_await WaitForSeconds{0.2f};
    order.push_back(id);
  };
  auto main = [&]() -> Task {
    co_await sub(1);
    co_await sub(2);
    order.push_back(3);
    // self is already set, because main first suspends inside sub(1) and StartTask returns before
    // this runs. The body continues after StopTask and ends at the next co_await.
    StopTask(self);
    co_await NextFrame{};
    order.push_back(99);  // never reached
  };
  self = StartTask(owner, main());
  Frames(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(engine.tasks().size(), 0u);
}

TEST_F(TaskFixture, ExceptionInTaskIsLoggedNotThrown) {
  LogCapture log;
  auto bad = []() -> Task {
    // Suspends first so that the exception arises inside RunFrame and not in StartTask.
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  StartTask(owner, bad());
  EXPECT_NO_THROW(Frames(2));
  EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(TaskFixture, TweenEndsAtOneAfterItsDuration) {
  std::vector<float> seen;
  StartTask(owner, Tween(0.3f, [&](float t) { seen.push_back(t); }));
  Frames(5);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), 0.0f);
  // The last value must be exactly 1, even though steps of 0.1 do not add up to exactly 0.3.
  EXPECT_EQ(seen.back(), 1.0f);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

// Nothing passes a Recorder to the engine, so construction alone registers it, and an Engine must
// exist by then.
struct Recorder : Behaviour {
  std::vector<std::string>& log;
  std::string name;
  Recorder(std::vector<std::string>& l, std::string n) : log(l), name(std::move(n)) {}
  void Start() override { log.push_back(name + ".Start"); }
  void Update() override { log.push_back(name + ".Update"); }
};

TEST(Lifecycle, StartOnceBeforeFirstUpdateAndUpdatesInCreationOrder) {
  Engine engine;
  std::vector<std::string> log;
  Recorder a(log, "a"), b(log, "b");
  engine.RunFrame(0.016f);
  engine.RunFrame(0.016f);
  // Start comes directly before a behaviour's own first Update, so "a" has already updated when
  // "b" starts.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "b.Start", "b.Update", "a.Update", "b.Update"}));
}

TEST(Lifecycle, DisabledOrHiddenBehaviourDoesNotUpdateAndDestroyedOneIsSkipped) {
  Engine engine;
  std::vector<std::string> log;
  Node& n = engine.root().AddChild("n");
  Recorder a(log, "a");
  auto b = std::make_unique<Recorder>(log, "b");
  Recorder c(log, "c");
  a.gameObject = &n;
  n.SetActive(false);
  c.enabled = false;
  b.reset();
  engine.RunFrame(0.016f);
  EXPECT_TRUE(log.empty());
  n.SetActive(true);
  engine.RunFrame(0.016f);
  // "a" gets its Start only once its node is visible, while the disabled "c" gets neither call.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update"}));
}

}  // namespace
}  // namespace quorvel
