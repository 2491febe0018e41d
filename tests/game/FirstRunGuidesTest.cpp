// The main view's first-run guides and the still map, from the saved flags at
// start-up and at the moments that change them: back on the map after a level, a
// picture chosen, a picture painted.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/ScrollRect.h"
#include "profile/ProfileManager.h"

namespace quorvel::testing {
namespace {

const std::string kContent = "MainView/LevelMap/Viewport/Content/";
const std::string kMainGuide = kContent + "MainViewOnboarding";
const std::string kLevel2Guide = kContent + "GoToLevel2Onboarding";
const std::string kProfileGuide = "MainView/GoToProfileOnboarding";

struct Guides {
  bool mainView, goToProfile, goToLevel2, blockScroll;
  bool operator==(const Guides&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Guides& g) {
  return o << "{main " << g.mainView << ", profile " << g.goToProfile << ", level2 " << g.goToLevel2 << ", still map "
           << g.blockScroll << "}";
}

class FirstRunGuidesTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "pictures",
                                              dir_ / "res" / "pictures");
    for (int level = 1; level <= 3; ++level) WriteLevel(level, StackedLines(3, 5, 60));
  }

  // What the player sees, and what the dump says must agree.
  Guides OnScreen() {
    const Json dump = gm().DumpState()["guides"];
    const Guides seen{Shown(kMainGuide), Shown(kProfileGuide), Shown(kLevel2Guide),
                      gm().mainViewWidgets().levelMap.mainViewLevelSelectingScrollRect->blockScroll};
    const Guides dumped{dump["mainView"].get<bool>(), dump["goToProfile"].get<bool>(), dump["goToLevel2"].get<bool>(),
                        dump["mapBlockScroll"].get<bool>()};
    EXPECT_EQ(seen, dumped);
    return seen;
  }
  void BackToMap() { gm().CloseGameView(false); }
};

TEST_F(FirstRunGuidesTest, StartUpShowsTheGuideTheSavedProgressCallsFor) {
  const struct {
    int passed;
    bool selected, colored, playedLevel2;
    Guides expected;
  } cases[] = {
      {0, false, false, false, {true, false, false, true}},   // a fresh install
      {1, false, false, false, {false, true, false, true}},   // level 1 passed: to the picture
      {1, true, false, false, {false, false, false, true}},   // chosen, not painted yet
      {1, true, true, false, {false, false, true, true}},     // painted: to level 2
      {2, true, true, true, {false, false, false, true}},     // level 2 started
      {3, true, true, true, {false, false, false, false}},    // three passed: the map scrolls
      {3, false, false, false, {false, true, false, false}},  // never chose a picture
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.passed << c.selected << c.colored << c.playedLevel2);
    PreferenceStore::Get().DeleteAll();
    PassLevels(c.passed);
    SaveManager::HasSelectedProfile(c.selected);
    SaveManager::HasColoredProfile(c.colored);
    SaveManager::HasPlayedBasicModeLevel2(c.playedLevel2);
    scene.reset();
    BuildScene();
    EXPECT_EQ(OnScreen(), c.expected);
  }
}

TEST_F(FirstRunGuidesTest, ANewPlayerIsLedFromLevel1ToThePictureToLevel2) {
  BuildScene();
  ASSERT_EQ(OnScreen(), (Guides{true, false, false, true}));
  // The guide does not take the tap meant for the button under it.
  Tap(kContent + "Level1");
  EXPECT_TRUE(Shown("GameView"));
  PassLevels(1);
  BackToMap();
  EXPECT_EQ(OnScreen(), (Guides{false, true, false, true}));

  // Choosing a picture (not the one already worn) ends the picture guide.
  ProfileManager::UnlockProfileByIndex(12);
  ProfileManager::SelectProfile(12);
  EXPECT_EQ(OnScreen(), (Guides{false, false, false, true}));
  // The first colour painted points at level 2 ...
  ProfileManager::SelectColor(nullptr, ColorType::S, 0);
  EXPECT_EQ(OnScreen(), (Guides{false, false, true, true}));
  // ... until level 2 has been started.
  Start(2);
  BackToMap();
  EXPECT_EQ(OnScreen(), (Guides{false, false, false, true}));
  PassLevels(3);
  BackToMap();
  EXPECT_FALSE(OnScreen().blockScroll);
}

TEST_F(FirstRunGuidesTest, AStillMapIgnoresDragsUntilThreeLevelsArePassed) {
  for (int passed : {2, 3}) {
    SCOPED_TRACE(passed);
    PassLevels(passed);
    scene.reset();
    BuildScene();
    ScrollRect& map = *gm().mainViewWidgets().levelMap.mainViewLevelSelectingScrollRect;
    map.scrollOffset(0);
    const Vec2 from = engine.LayoutToScreen(Vec2{540, 1500});
    const Vec2 to = engine.LayoutToScreen(Vec2{540, 700});
    engine.input().QueuePointerDown(from);
    Frame();
    for (int i = 1; i <= 10; ++i) {
      engine.input().QueuePointerMove({from.x, from.y + (to.y - from.y) * static_cast<float>(i) / 10});
      Frame();
    }
    engine.input().QueuePointerUp(to);
    Frames(30);
    if (passed < 3) {
      EXPECT_EQ(map.scrollOffset(), 0.0f);
    } else {
      EXPECT_GT(map.scrollOffset(), 300.0f);
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
