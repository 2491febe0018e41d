/*
 * Checks that the engine draws a frame only when the picture would differ, and that it reports
 * when the main loop has to run again. The fixture holds one engine, a renderer that counts
 * frames, and a small tree with a square and a text. Tests change the tree or queue work, run
 * frames through Drawn() or RunFrame(), then compare the frame count or NextWakeTime(). A wake
 * time equal to engine.time() means a frame is due now, and infinity means nothing is due until an
 * event.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/ScrollRect.h"
#include "platform/Task.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

constexpr float kDt = 1.0f / 60;
// NextWakeTime() gives this when nothing is due. Infinity equals itself, so EXPECT_EQ can compare
// it exactly.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Counts the frames that reach the back end.
class CountingRenderer : public Renderer {
 public:
  int frames = 0;
  // Counting here means that a skipped frame must not even begin on the back end.
  void BeginFrame(Color) override { ++frames; }
  void DrawTriangles(std::span<const Vertex>, std::span<const int>) override {}
  void DrawText(const Text&, const Rect&, float, float) override {}
  // Text measures as zero whatever it says, so a text change has to be noticed from the text
  // itself and not from a new size.
  Vec2 MeasureText(const std::string&, float, bool, float) override { return {}; }
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void EndFrame() override {}
};

Task WaitSeconds(float s) { co_await WaitForSeconds{s}; }
// Has no end of its own, so a test that starts it must stop it through its handle or its owner.
Task EveryFrame() {
  while (true) co_await NextFrame{};
}

struct DrawOnDemand : ::testing::Test {
  Engine engine;
  CountingRenderer renderer;
  Node* box = nullptr;
  Node* label = nullptr;
  DrawOnDemand() {
    engine.SetScreenSize(540, 960);
    engine.SetRenderer(&renderer);
    box = &engine.root().AddChild("Box").At({0, 0}, {300, 300}, {200, 200});
    box->AddImage(palette::primary);
    label = &engine.root().AddChild("Label").At({0, 0}, {300, 600}, {400, 100});
    label->AddText("12", 40, palette::text);
  }
  // Frames drawn while running n frames.
  int Drawn(int n = 1) {
    // Taking the difference keeps the result free of frames drawn earlier in the same test.
    const int before = renderer.frames;
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
    return renderer.frames - before;
  }
};

TEST_F(DrawOnDemand, AFrameIsDrawnOnlyWhenTheTreeWouldLookDifferent) {
  EXPECT_EQ(Drawn(), 1);  // the first frame
  EXPECT_EQ(Drawn(30), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases run in this order on one tree and build on each other: "shown" needs the box that
  // "hidden" switched off, and "order" needs siblings after the box for the move to alter the
  // picture. A new case must set a value that differs from what the earlier ones left.
  const Case cases[] = {
      {"colour", [&] { box->image()->color = palette::warning; }},
      {"position", [&] { box->rect.anchoredPosition.x += 1; }},
      {"scale", [&] { box->rect.scale = {0.9f, 0.9f}; }},
      {"alpha", [&] { box->alpha = 0.5f; }},
      {"rotation", [&] { box->image()->rotation = 10; }},
      {"fill", [&] { box->image()->fillAmount = 0.5f; }},
      {"text", [&] { label->text()->text = "11"; }},
      {"text colour", [&] { label->text()->color = palette::warning; }},
      {"hidden", [&] { box->SetActive(false); }},
      {"shown", [&] { box->SetActive(true); }},
      {"new node", [&] { engine.root().AddChild("Dot").At({0, 0}, {50, 50}, {20, 20}).AddImage(palette::text); }},
      {"order", [&] { box->SetAsLastSibling(); }},
      {"screen size", [&] { engine.SetScreenSize(600, 960); }},
  };
  for (const Case& c : cases) {
    c.change();
    // One draw shows that the change was noticed, and none in the next five frames shows that it
    // was not taken for a new change again.
    EXPECT_EQ(Drawn(), 1) << c.what;
    EXPECT_EQ(Drawn(5), 0) << c.what;
  }
  // Setting a value to what it already is changes nothing on screen.
  label->text()->text = "11";
  // Both values are the ones the "text" and "colour" cases left behind.
  box->image()->color = palette::warning;
  EXPECT_EQ(Drawn(), 0);
}

TEST_F(DrawOnDemand, ChangesOffScreenDrawNothingAndInvalidateDrawsAnyway) {
  // Uses up the first frame, which is drawn in any case, so the counts below come from the changes
  // alone.
  Drawn();
  // A 540 x 960 window shows 1080 layout units across, so x = 5000 is far outside it.
  Node& far = engine.root().AddChild("Far").At({0, 0}, {5000, 300}, {100, 100});
  far.AddImage(palette::primary);
  EXPECT_EQ(Drawn(), 0);
  far.image()->color = palette::warning;
  EXPECT_EQ(Drawn(), 0);
  // The request is good for one frame: the next Drawn() is 1 and the one after it 0, though
  // nothing visible changed.
  engine.Invalidate();
  EXPECT_EQ(Drawn(), 1);
  EXPECT_TRUE(engine.drewLastFrame());
  EXPECT_EQ(Drawn(), 0);
  EXPECT_FALSE(engine.drewLastFrame());
  EXPECT_EQ(engine.framesDrawn(), static_cast<uint64_t>(renderer.frames));
}

TEST_F(DrawOnDemand, NothingDueMeansSleepUntilAnEvent) {
  engine.RunFrame(kDt);
  EXPECT_EQ(engine.NextWakeTime(), engine.time());  // it just drew: look once more
  // The second frame finds the picture unchanged, and that lets the wake time move from now to
  // infinity.
  engine.RunFrame(kDt);
  EXPECT_EQ(engine.NextWakeTime(), kNever);
}

TEST_F(DrawOnDemand, TheNextWakeIsTheEarliestOfTasksRequestsAndEvents) {
  // The node is outside the engine's tree; it serves as the owner through which the tasks are
  // stopped together at the end.
  Node owner("owner");
  engine.RunFrame(kDt);
  engine.RunFrame(kDt);
  // The longer wait starts first, so the expected 0.75 has to come from comparing the two and not
  // from taking the first entry.
  engine.tasks().Start(owner, WaitSeconds(2.5f), engine.time(), engine.frameCount());
  engine.tasks().Start(owner, WaitSeconds(0.75f), engine.time(), engine.frameCount());
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), engine.time() + 0.75);

  // A behaviour's request lasts for one frame and wins when it is earlier.
  engine.WakeAt(engine.time() + 0.25);
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), engine.time() + 0.25);
  // The shorter task is due at t + 0.75 for the rest of the test. The five frames run below add up
  // to 5/60 s, about 0.083 s, so it stays pending throughout.
  const double t = engine.time();
  engine.RunFrame(kDt);
  // Only 1/60 s has passed, so the request for 0.25 s was dropped by the frame and not by its time
  // being reached.
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), t + 0.75);
  // Comparisons with NaN are false, so such a request must not displace the time already found.
  engine.WakeAt(std::nan(""));
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), t + 0.75);

  // Queued input, posted work and frame requests are due at once; only a move with
  // no button held waits (nothing reacts to it).
  engine.input().QueuePointerMove({10, 10});
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), t + 0.75);
  engine.input().QueuePointerDown({10, 10});
  EXPECT_EQ(engine.NextWakeTime(), engine.time());
  engine.RunFrame(kDt);
  engine.input().QueuePointerMove({20, 10});
  EXPECT_EQ(engine.NextWakeTime(), engine.time());  // a drag
  engine.input().QueuePointerUp({20, 10});
  engine.RunFrame(kDt);
  // The move was applied with the frame, and with the button up again the task's time is the next
  // one due.
  EXPECT_EQ(engine.input().pointerPosition().x, 20);
  EXPECT_EQ(engine.NextWakeTime(), t + 0.75);
  engine.Post([] {});
  EXPECT_EQ(engine.NextWakeTime(), engine.time());
  engine.RunFrame(kDt);
  engine.RequestFrame();
  EXPECT_EQ(engine.NextWakeTime(), engine.time());
  engine.RunFrame(kDt);

  // A task that waits for the next frame needs one.
  TaskHandle each = engine.tasks().Start(owner, EveryFrame(), engine.time(), engine.frameCount());
  EXPECT_EQ(engine.NextWakeTime(), engine.time());
  // Stopping by id ends this task alone, and the two timed waits of the same owner still count.
  engine.tasks().Stop(each.id);
  EXPECT_DOUBLE_EQ(engine.NextWakeTime(), t + 0.75);
  owner.StopAllTasks();
  EXPECT_EQ(engine.NextWakeTime(), kNever);
}

TEST_F(DrawOnDemand, AGlidingScrollAndANewBehaviourKeepFramesComing) {
  Node& viewport = engine.root().AddChild("Viewport").At({0, 0}, {540, 900}, {1080, 600});
  Node& content = viewport.AddChild("Content");
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {1, 0};
  content.rect.pivot = {0.5f, 0};
  // The content is 5000 units high in a viewport of 600, which leaves room for a long glide.
  content.rect.sizeDelta = {0, 5000};
  ScrollRect& scroll = viewport.AddScrollRect(content);
  // Lets the new nodes be drawn and the engine come to rest, so that later wakes stem from the
  // scroll.
  Drawn(3);
  ASSERT_EQ(engine.NextWakeTime(), kNever);
  scroll.BeginDrag();
  scroll.Drag(-50);
  scroll.EndDrag(-3000);
  int frames = 0;
  // The frames == 0 part makes the loop run at least once. It ends at the first moment no frame is
  // due, and the limit of 2000 frames, about 33 s of engine time, stops a glide that does not
  // settle.
  while (engine.NextWakeTime() == engine.time() || frames == 0) {
    engine.RunFrame(kDt);
    ASSERT_LT(++frames, 2000) << "the glide never settles";
  }
  EXPECT_GT(frames, 10);
  EXPECT_EQ(engine.NextWakeTime(), kNever);

  struct Idle : Behaviour {};
  // Constructing the behaviour is enough to make a frame due, without attaching it to a node.
  Idle idle;
  EXPECT_EQ(engine.NextWakeTime(), engine.time());  // its Start() is due
  engine.RunFrame(kDt);
  EXPECT_TRUE(idle.started());
}

TEST_F(DrawOnDemand, PostingFromAnotherThreadCallsTheWakeHook) {
  // Atomic because the hook can run on the thread that posts.
  std::atomic<int> wakes{0};
  engine.SetWakeHook([&] { ++wakes; });
  bool ran = false;
  std::thread worker([&] { engine.Post([&] { ran = true; }); });
  // Joining first makes the worker's writes visible here and shows that Post() returns without
  // waiting for a frame.
  worker.join();
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_FALSE(ran);  // posted work runs on the main thread, in a frame
  engine.RunFrame(kDt);
  EXPECT_TRUE(ran);
  // The hook refers to a local of this test while the engine belongs to the fixture and outlives
  // it, so it is taken out before the test ends. Posting without a hook must still work.
  engine.SetWakeHook(nullptr);
  engine.Post([] {});
  EXPECT_EQ(wakes.load(), 1);
}

}  // namespace
}  // namespace quorvel
