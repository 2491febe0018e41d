#include <gtest/gtest.h>

#include <thread>

#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Text.h"
#include "services/ToastManager.h"
#include "services/ToastPlacement.h"
#include "platform/Button.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

// What one toast did, frame by frame, from the moment it was popped.
struct ToastTimeline {
  // A field left at -1 means the moment was never seen, which fails the EXPECT_NEAR checks on it.
  double fullyShownAt = -1;  // text opacity first reached 1
  double fadeOutAt = -1;     // opacity first fell below 1 again
  double hiddenAt = -1;      // image and text disabled
  bool imageFollowsText = true;
};

struct ToastFixture : ServicesFixture {
  explicit ToastFixture(bool withHolder = true) : ServicesFixture(withHolder) {}

  Node& image() const { return *holder->ToastImage; }
  Node& text() const { return *holder->ToastText; }
  float textAlpha() const { return text().text()->color.a; }

  // Steps the engine until both widgets are inactive or the given seconds run out. Times count
  // from the call, so it must directly follow PopToast to measure a toast from its start.
  ToastTimeline Follow(double seconds) {
    ToastTimeline tl;
    const double start = engine.time();
    while (engine.time() - start < seconds) {
      engine.RunFrame(kDt);
      const double at = engine.time() - start;
      // Tested before the colours are read, so the frame that hides the toast is not judged for
      // colour.
      if (!image().activeSelf() && !text().activeSelf()) {
        tl.hiddenAt = at;
        break;
      }
      const Color c = text().text()->color;
      const Color i = image().image()->color;
      // The text must stay white and the image black at 0.7 of the text's alpha: text at 0.5 means
      // an image at 0.35.
      if (c.r != 1 || c.g != 1 || c.b != 1 || i.r != 0 || i.g != 0 || i.b != 0 ||
          std::abs(i.a - 0.7f * c.a) > 1e-5f)
        tl.imageFollowsText = false;
      if (c.a >= 1.0f && tl.fullyShownAt < 0) tl.fullyShownAt = at;
      // Requires fullyShownAt first, because alpha is also below 1 during the fade-in.
      if (c.a < 1.0f && tl.fullyShownAt >= 0 && tl.fadeOutAt < 0) tl.fadeOutAt = at;
    }
    return tl;
  }
};

constexpr double kFrame = 1.0 / 60;

// A toast never hides a button the player could press: it moves to the nearest free
// height, above first, and stays put over buttons nobody can reach.
TEST_F(ToastFixture, StandsClearOfTheButtonsOnScreen) {
  const float h = engine.layoutHeight();
  const struct {
    const char* name;
    float buttonTop, buttonHeight;  // layout units from the top; 0 height: no button
    bool dimmed;                    // a modal dim over the button
    float alpha;                    // of the panel holding the button
    float expected;                 // the toast's offset from the bottom
  } cases[] = {
      {"nothing there", 0, 0, false, 1, ToastPlacement::kDefaultOffset},
      {"a panel's button at the spot: just above it", h - 400, 140, false, 1, -490},
      {"no room above: just below", 0, h - 250, false, 1, -170},
      {"a button under a dim stays covered", h - 400, 140, true, 1, ToastPlacement::kDefaultOffset},
      {"a faded-out screen's button", h - 400, 140, false, 0, ToastPlacement::kDefaultOffset},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node& panel = engine.root().AddChild("Panel");
    panel.Stretch();
    panel.alpha = c.alpha;
    Node* button = nullptr;
    if (c.buttonHeight > 0) {
      button = &panel.AddChild("OkButton");
      button->At({0.5f, 0}, {0, c.buttonTop + c.buttonHeight / 2}, {600, c.buttonHeight});
      button->AddButton([] {});
    }
    if (c.dimmed) {
      Node& dim = engine.root().AddChild("Dim");
      dim.Stretch();
      dim.blocksRaycasts = true;
    }
    ToastManager::PopToast("You don't have enough diamonds");
    Frames(2);
    const Rect toast = image().WorldRect();
    EXPECT_NEAR(toast.y + toast.h / 2 - h, c.expected, 2.0f);
    EXPECT_EQ(text().WorldRect().Center().y, toast.Center().y) << "text and image move together";
    if (button && !c.dimmed && c.alpha > 0) {
      EXPECT_FALSE(toast.Overlaps(button->WorldRect()));
    }
    engine.root().DestroyChild(&panel);
    if (Node* dim = engine.root().Find("Dim")) engine.root().DestroyChild(dim);
  }
}

// What the scene names for keeping clear (the board, the score bar, the combo badge)
// counts like a button while it is shown, dim or not: the toast stands beside it.
TEST_F(ToastFixture, StandsClearOfWhatTheSceneKeepsClear) {
  const float h = engine.layoutHeight();
  Node& board = engine.root().AddChild("Board");
  board.At({0.5f, 0}, {0, h - 400 + 70}, {900, 140});
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    board.SetActive(shown);
    ToastPlacement::KeepClearOf({&board});
    ToastManager::PopToast("Looks great!");
    Frames(2);
    const Rect toast = image().WorldRect();
    EXPECT_NEAR(toast.y + toast.h / 2 - h, shown ? -490.0f : ToastPlacement::kDefaultOffset, 2.0f);
    if (shown) {
      EXPECT_FALSE(toast.Overlaps(board.WorldRect()));
    }
  }
  ToastPlacement::KeepClearOf({});
  engine.root().DestroyChild(&board);
}

TEST_F(ToastFixture, FadesInForAThirdStaysASecondAndFadesOut) {
  Frames(3);
  // Expected course: 0.3 s fading in, 1 s at full alpha, 0.3 s fading out, which puts the marks at
  // 0.3, 1.3 and 1.6.
  ToastManager::PopToast("Hints are still showing");
  EXPECT_TRUE(image().activeSelf());
  EXPECT_TRUE(text().activeSelf());
  EXPECT_EQ(text().text()->text, "Hints are still showing");
  EXPECT_EQ(ToastManager::toastText(), "Hints are still showing");
  EXPECT_LT(textAlpha(), 0.1f);  // the first fade step has run: barely visible
  const ToastTimeline tl = Follow(3.0);
  EXPECT_TRUE(tl.imageFollowsText);
  EXPECT_NEAR(tl.fullyShownAt, 0.3, 2 * kFrame);
  EXPECT_NEAR(tl.fadeOutAt, 1.3, 2 * kFrame);
  EXPECT_NEAR(tl.hiddenAt, 1.6, 2 * kFrame);
}

TEST_F(ToastFixture, SecondToastReplacesTheFirstAtOnceWithTheFullTime) {
  ToastManager::PopToast("First");
  Frames(60);  // the first one is fully shown
  ASSERT_FLOAT_EQ(textAlpha(), 1.0f);
  ToastManager::PopToast("Second");
  EXPECT_EQ(text().text()->text, "Second");
  EXPECT_LT(textAlpha(), 0.1f);  // starts its own fade-in
  const ToastTimeline tl = Follow(3.0);
  // The first toast would have gone at 1.6 s, 0.6 s from here: the second keeps its own time.
  EXPECT_NEAR(tl.fullyShownAt, 0.3, 2 * kFrame);
  EXPECT_NEAR(tl.fadeOutAt, 1.3, 2 * kFrame);
  EXPECT_NEAR(tl.hiddenAt, 1.6, 2 * kFrame);
}

TEST_F(ToastFixture, ForceStopHidesTheToastAndWorksWithNoneRunning) {
  ToastManager::PopToast("Going");
  Frames(10);
  ToastManager::ForceStopToast();
  EXPECT_FALSE(image().activeSelf());
  EXPECT_FALSE(text().activeSelf());
  Frames(120);  // the stopped task does not come back
  EXPECT_FALSE(image().activeSelf());

  // Shows the widgets by hand with no toast running: the stop must hide them by itself and not
  // rely on a task to end.
  image().SetActive(true);
  text().SetActive(true);
  ToastManager::ForceStopToast();
  EXPECT_FALSE(image().activeSelf());
  EXPECT_FALSE(text().activeSelf());
}

TEST_F(ToastFixture, SceneChangeDuringAToastEndsItAndTheNextSceneShowsTheNext) {
  for (bool reloadEveryTime : {true, false}) {
    ToastManager::instance()->forceReloadObjectsEveryTime(reloadEveryTime);
    ToastManager::PopToast("Old scene");
    Frames(5);
    holder.reset();  // the scene goes with its widgets while the toast runs
    Frames(120);
    holder = std::make_unique<SystemEventManager>();
    ToastManager::PopToast("New scene");
    EXPECT_TRUE(text().activeSelf()) << reloadEveryTime;
    EXPECT_EQ(text().text()->text, "New scene");
    EXPECT_NEAR(Follow(3.0).hiddenAt, 1.6, 2 * kFrame);
  }
}

TEST_F(ToastFixture, NativeToastShowsTheValueAsTheGameToastFromAnyThread) {
  // The join guarantees that the call has returned, so the inactive text below shows the toast is
  // held back for a frame and not merely late.
  std::thread worker([] { ToastManager::PopAndroidNativeToast(42); });
  worker.join();
  EXPECT_FALSE(text().activeSelf());  // raised on the main thread's next frame
  Frames(1);
  EXPECT_TRUE(text().activeSelf());
  EXPECT_EQ(text().text()->text, "42");
  ToastManager::PopAndroidNativeToast(true);
  Frames(1);
  EXPECT_EQ(text().text()->text, "True");
}

struct ToastWithoutHolder : ToastFixture {
  ToastWithoutHolder() : ToastFixture(false) {}
};

TEST_F(ToastWithoutHolder, SceneWithoutSystemEventManagerLogsOnceAndShowsNothing) {
  LogCapture log;
  // With nothing to show the toast on, the call must not throw, start a routine or store the new
  // text, and it logs a single line.
  EXPECT_NO_THROW(ToastManager::PopToast("Nobody sees this"));
  EXPECT_EQ(log.Count("[ToastManager][checkToastReferenceForCurrentScene] No SystemEventManager found in current scene"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(ToastManager::instance()->runningRoutine());
  EXPECT_NE(ToastManager::toastText(), "Nobody sees this");
  Frames(5);
}

// Built without the fixture so that no ToastManager exists; the calls must neither log nor touch
// the widgets.
TEST(ToastManagerAbsent, PopIsASilentNoOp) {
  Engine engine;
  SystemEventManager holder;
  LogCapture log;
  ToastManager::PopToast("x");
  ToastManager::ForceStopToast();
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(holder.ToastText->activeSelf());
}

// The check after the inner scope matters most: destroying the duplicate must not clear the
// instance that the first one holds.
TEST(ToastManagerSingle, LaterDuplicateStaysInert) {
  Engine engine;
  ToastManager first;
  {
    ToastManager second;
    EXPECT_EQ(ToastManager::instance(), &first);
  }
  EXPECT_EQ(ToastManager::instance(), &first);
}

TEST_F(ToastFixture, HolderWithMissingWidgetsFailsTheLookup) {
  LogCapture log;
  holder->ToastText = nullptr;
  ToastManager::PopToast("x");
  EXPECT_EQ(log.Count("[ToastManager][checkToastReferenceForCurrentScene] Exception occurred when setup."), 1);
  // Only the image is checked, because text() would dereference the pointer just set to null.
  EXPECT_FALSE(image().activeSelf());
}

}  // namespace
}  // namespace quorvel
