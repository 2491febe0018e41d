/*
 * Checks the timing and lifetime of the hint overlay. A test pops a hint, steps the engine frame
 * by frame and reads the outcome from the holder's canvas, text and last animator trigger. Since a
 * hint runs as a task over many frames, the tests also replace it, stop it or destroy its holder
 * midway.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/base/Log.h"
#include "platform/Text.h"
#include "services/SystemHintManager.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

constexpr double kFrame = 1.0 / 60;

struct HintFixture : ServicesFixture {
  explicit HintFixture(bool withHolder = true) : ServicesFixture(withHolder) {}
  Node& canvas() const { return *holder->SystemHintCanvas; }
  Animator& animator() const { return *holder->SystemHintAnimator; }

  // Seconds from now until FadeOut fires and until the overlay is hidden.
  std::pair<double, double> Follow(double seconds) {
    // A value of -1 means not seen yet. An event that never comes within the given time keeps it,
    // which then fails the caller's time checks.
    double fadeOut = -1, hidden = -1;
    const double start = engine.time();
    while (engine.time() - start < seconds && hidden < 0) {
      engine.RunFrame(kDt);
      if (fadeOut < 0 && animator().lastTrigger() == "FadeOut") fadeOut = engine.time() - start;
      if (!canvas().activeSelf()) hidden = engine.time() - start;
    }
    return {fadeOut, hidden};
  }
};

TEST_F(HintFixture, ShowsThreeSecondsThenFadesOutAndHidesASecondLater) {
  SystemHintManager::PopSystemHint("Well done! Try to clear all of them!");
  EXPECT_TRUE(canvas().activeSelf());
  EXPECT_EQ(holder->SystemHintText->text()->text, "Well done! Try to clear all of them!");
  EXPECT_EQ(animator().lastTrigger(), "FadeIn");
  const auto [fadeOut, hidden] = Follow(6.0);
  // The tolerance is 1.5 frames, or 0.025 s, because an event is noticed only after the frame in
  // which it happens.
  EXPECT_NEAR(fadeOut, 3.0, 1.5 * kFrame);
  EXPECT_NEAR(hidden, 4.0, 1.5 * kFrame);
}

TEST_F(HintFixture, NewHintReplacesTheShownOneWithItsOwnTime) {
  SystemHintManager::PopSystemHint("First");
  // About 2 s in. If the first hint's clock ran on, the fade-out would come 1 s from here instead
  // of 3.
  Frames(120);
  SystemHintManager::PopSystemHint("Second");
  EXPECT_EQ(holder->SystemHintText->text()->text, "Second");
  EXPECT_EQ(animator().lastTrigger(), "FadeIn");
  const auto [fadeOut, hidden] = Follow(6.0);
  EXPECT_NEAR(fadeOut, 3.0, 1.5 * kFrame);
  EXPECT_NEAR(hidden, 4.0, 1.5 * kFrame);
}

TEST_F(HintFixture, NewHintDuringTheFadeOutShowsFully) {
  SystemHintManager::PopSystemHint("First");
  // 200 frames are about 3.3 s, between the fade-out at 3 s and the hiding at 4 s.
  Frames(200);  // into the fade-out
  ASSERT_EQ(animator().lastTrigger(), "FadeOut");
  SystemHintManager::PopSystemHint("Second");
  Frames(20);
  EXPECT_TRUE(canvas().activeSelf());
  // Some 3.7 s after the first hint its fade would still be running, so full opacity shows that
  // the second one took over.
  EXPECT_FLOAT_EQ(canvas().alpha, 1.0f);
}

TEST_F(HintFixture, ForceStopHidesTheOverlay) {
  SystemHintManager::PopSystemHint("Hint");
  Frames(30);
  SystemHintManager::ForceStopSystemHint();
  EXPECT_FALSE(canvas().activeSelf());
  // About 5 s, longer than the whole 4 s life of a hint, so a task that survived the stop would
  // have shown itself.
  Frames(300);
  EXPECT_FALSE(canvas().activeSelf());
  EXPECT_NE(animator().lastTrigger(), "FadeOut");  // the stopped task never got there
}

struct HintWithoutHolder : HintFixture {
  HintWithoutHolder() : HintFixture(false) {}
};

TEST_F(HintWithoutHolder, SceneWithoutSystemEventManagerLogsOnce) {
  LogCapture log;
  EXPECT_NO_THROW(SystemHintManager::PopSystemHint("x"));
  EXPECT_EQ(log.Count("[SystemHintManager][checkSystemHintReferenceForCurrentScene] No SystemEventManager found in "
                      "current scene"),
            1);
  EXPECT_EQ(log.lines().size(), 1u);
  // The failed lookup must also leave no task behind.
  EXPECT_FALSE(SystemHintManager::instance()->runningRoutine());
}

TEST_F(HintFixture, SceneChangeWhileShownEndsTheHintSafely) {
  SystemHintManager::PopSystemHint("Old");
  Frames(10);
  holder.reset();
  Frames(300);  // the old hint's task must not touch the gone widgets
  // The new holder brings new widgets, so the next hint has to look them up again rather than use
  // those of the old scene.
  holder = std::make_unique<SystemEventManager>();
  SystemHintManager::PopSystemHint("New");
  EXPECT_TRUE(canvas().activeSelf());
}

}  // namespace
}  // namespace quorvel
