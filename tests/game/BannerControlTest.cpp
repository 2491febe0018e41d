// The banner goes when the game view goes hidden, once, and not while it shows.
#include <gtest/gtest.h>

#include <vector>

#include "game/BannerControlOfGameView.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace quorvel::testing {
namespace {

TEST(BannerControl, HidingTheGameViewHidesTheBannerOnce) {
  Engine engine;
  Node& view = engine.root().AddChild("GameView");
  std::vector<bool> calls;
  BannerControlOfGameView banner(view, [&calls](bool show) { calls.push_back(show); });
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(calls.empty());
  view.SetActive(false);
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_EQ(calls, (std::vector<bool>{false}));
  view.SetActive(true);
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(calls.size(), 1u) << "showing the view again leaves the banner to the scheduler";
}

}  // namespace
}  // namespace quorvel::testing
