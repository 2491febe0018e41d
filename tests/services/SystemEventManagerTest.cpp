/*
 * Checks how the holder of a scene's system widgets is found, used and torn down together with the
 * canvas it hangs under. The newest holder is the current one and the earlier one takes over again
 * when it goes, whereas with SystemCanvas the first instance wins. Fixture tests start with
 * services and a holder in place; the plain tests build their own objects and so control the order
 * of destruction.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "services/AppServices.h"
#include "services/SystemCanvas.h"
#include "services/SystemEventManager.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

TEST(SystemEventManagerStatic, LoadingOverlayCallsAreNeutralWithoutAHolder) {
  Engine engine;
  // The holder is found through static state, so this first makes sure that none is registered.
  ASSERT_EQ(SystemEventManager::Find(), nullptr);
  SystemEventManager::EnableLoadingCanvas(true);
  EXPECT_FALSE(SystemEventManager::isLoadingCanvasActive());
}

TEST_F(ServicesFixture, LoadingOverlayShowsHidesAndSwallowsClicks) {
  int clicks = 0;
  Node& sceneButton = engine.root().AddChild("SceneButton");
  sceneButton.At({0.5f, 0.5f}, {0, 0}, {400, 400});
  sceneButton.AddButton([&] { ++clicks; });
  Frames(1);  // the canvas rises above the scene's node
  EXPECT_FALSE(SystemEventManager::isLoadingCanvasActive());
  // This tap proves that the button can be reached, so the unchanged count further down can only
  // be due to the overlay.
  Tap(sceneButton);
  ASSERT_EQ(clicks, 1);

  SystemEventManager::EnableLoadingCanvas(true);
  EXPECT_TRUE(SystemEventManager::isLoadingCanvasActive());
  Tap(sceneButton);
  EXPECT_EQ(clicks, 1);

  SystemEventManager::EnableLoadingCanvas(false);
  EXPECT_FALSE(SystemEventManager::isLoadingCanvasActive());
  Tap(sceneButton);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ServicesFixture, TheLatestHolderIsTheCurrentSceneAndItsWidgetsGoWithIt) {
  Node& canvas = *SystemCanvas::Find();
  ASSERT_EQ(SystemEventManager::Find(), holder.get());
  auto next = std::make_unique<SystemEventManager>();
  EXPECT_EQ(SystemEventManager::Find(), next.get());
  EXPECT_EQ(next->root()->parent(), &canvas);
  // Counted while both holders exist, so one child fewer afterwards means that just the root of
  // the destroyed holder went.
  const size_t before = canvas.children().size();
  next.reset();
  EXPECT_EQ(SystemEventManager::Find(), holder.get());
  EXPECT_EQ(canvas.children().size(), before - 1);
}

TEST(SystemCanvasTest, LaterCanvasIsInertAndTheFirstStaysOnTop) {
  Engine engine;
  SystemCanvas first;
  {
    SystemCanvas second;
    EXPECT_EQ(SystemCanvas::Find(), first.node());
    EXPECT_EQ(second.node(), nullptr);
  }
  // Added after the canvas, this node would be the last child; the frame moves the canvas behind
  // it again.
  engine.root().AddChild("SceneView");
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(engine.root().children().back().get(), first.node());
  EXPECT_EQ(engine.root().children().size(), 2u);
}

TEST(SystemEventManagerLifetime, HolderOutlivingTheServicesLeavesNothingDangling) {
  Engine engine;
  auto services = std::make_unique<AppServices>();
  // Locals are destroyed in reverse order, so this holder's destructor runs after the canvas is
  // gone but while the engine still exists.
  SystemEventManager holder;
  services.reset();  // the canvas and everything under it are gone first
  EXPECT_EQ(SystemCanvas::Find(), nullptr);
}

}  // namespace
}  // namespace quorvel
