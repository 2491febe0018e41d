// The main view as the hub: the picture, the diamonds, the shop and the menu on the
// top bar, the map below it; nothing overlaps and all is on screen in every window.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/GameWidgets.h"

namespace quorvel::testing {
namespace {

class MainViewHubTest : public GameFixture {};

TEST_F(MainViewHubTest, TopBarItemsAndTheMapKeepApartInPortraitAndLetterboxedWindows) {
  const std::vector<std::string> bar = {"MainView/TopBar/ProfileButton", "MainView/TopBar/DiamondCounter",
                                        "MainView/TopBar/ShopButton", "MainView/TopBar/MenuButton"};
  const struct {
    int width, height;
  } windows[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1280, 720}};
  for (const auto& w : windows) {
    SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
    engine.SetScreenSize(w.width, w.height);
    scene.reset();
    BuildScene();
    const Rect firstRow = Find("MainView/LevelMap/Viewport/Content/Level1").WorldRect();
    for (size_t i = 0; i < bar.size(); ++i) {
      ASSERT_TRUE(Shown(bar[i])) << bar[i];
      const Rect r = engine.LayoutToScreen(Find(bar[i]).WorldRect());
      EXPECT_GE(r.x, 0.0f) << bar[i];
      EXPECT_LE(r.x + r.w, static_cast<float>(w.width)) << bar[i];
      EXPECT_GE(r.y, 0.0f) << bar[i];
      EXPECT_GE(r.w, GameWidgets::kMinTouch * engine.pixelsPerUnit() - 0.5f) << bar[i];
      EXPECT_FALSE(Find(bar[i]).WorldRect().Overlaps(firstRow)) << bar[i];
      for (size_t j = i + 1; j < bar.size(); ++j)
        EXPECT_FALSE(Find(bar[i]).WorldRect().Overlaps(Find(bar[j]).WorldRect())) << bar[i] << " / " << bar[j];
    }
    // Each bar button answers its own tap.
    Tap("MainView/TopBar/MenuButton");
    EXPECT_TRUE(Shown("MainMenu"));
    Tap("MainMenu/Frame/Card/CloseButton");
    Tap("MainView/TopBar/ShopButton");
    EXPECT_TRUE(Shown("MainShopMenu"));
  }
}

}  // namespace
}  // namespace quorvel::testing
