/*
 * Tests derive from this fixture, which advances game time by hand in steps of 1/60 second and
 * turns a tap on a node into pointer events.
 */
#pragma once
// A headless engine with the long-lived services and one scene's overlay holder.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "services/AppServices.h"
#include "services/SystemEventManager.h"

namespace quorvel {

struct ServicesFixture : ::testing::Test {
  static constexpr float kDt = 1.0f / 60;

  Engine engine;
  std::unique_ptr<AppServices> services;
  std::unique_ptr<SystemEventManager> holder;

  explicit ServicesFixture(bool withHolder = true) {
    engine.SetScreenSize(1080, 1920);
    services = std::make_unique<AppServices>();
    if (withHolder) holder = std::make_unique<SystemEventManager>();
  }
  // The scene goes first, then the holder, then the services, all while the engine still exists.
  ~ServicesFixture() override {
    SceneManager::Unload();
    holder.reset();
    services.reset();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  // Down and up get a frame each, so a tap also advances time by 1/30 second.
  void Tap(const Node& node) {
    const Vec2 px = engine.LayoutToScreen(node.WorldRect()).Center();
    engine.input().QueuePointerDown(px);
    engine.RunFrame(kDt);
    engine.input().QueuePointerUp(px);
    engine.RunFrame(kDt);
  }
};

}  // namespace quorvel
