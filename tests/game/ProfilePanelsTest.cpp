// The profile panels in the game scene: opened from the main view's picture by
// taps through the real input path, painted, and closed by the Back key.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "platform/Animator.h"
#include "platform/ScrollRect.h"
#include "profile/ProfileManager.h"
#include "services/CommonFunctions.h"
#include "support/CloudDoubles.h"

namespace quorvel::testing {
namespace {

// Drives the picture choosing and colouring panels through a built game scene. Each test writes
// the unlock list to the save before building the scene, then opens the choosing panel with a tap
// on the main view's picture. Choices are read back from SaveManager, and analytics events from
// the cloud double, which gets them a frame after they are raised. The order matters: the
// selection event goes out when the choosing panel closes, not when a cell is tapped.
class ProfilePanels : public CommonFunctionsGameFixture {
 protected:
  // The base SetUp has to run first: create_directory_symlink makes no parent folders, so dir_/res
  // must already exist. The link lets the scene find the real pictures, and a failure throws,
  // which ends the test.
  void SetUp() override {
    CommonFunctionsGameFixture::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "pictures",
                                              dir_ / "res" / "pictures");
  }
  // The pictures' events as they reach the analytics service, "name=first value".
  std::vector<std::string> Events() {
    Frame();  // events reach the service one frame after they are raised
    std::vector<std::string> out;
    // Only the first parameter's value is kept, without its key; an event with no parameters comes
    // out as "name=".
    for (const auto& [name, params] : cloud->events) out.push_back(name + "=" + (params.empty() ? "" : params.front().second));
    return out;
  }
  CloudInstall cloud;
};

TEST_F(ProfilePanels, OpenSelectPaintAndBackOutFromTheMainView) {
  std::vector<bool> unlocked = SaveManager::ProfileUnlockStatus();
  unlocked[12] = true;
  SaveManager::ProfileUnlockStatus(unlocked);
  BuildScene();
  ASSERT_TRUE(Shown("MainView/TopBar/ProfileButton/Picture/ProfilePicture"));

  Tap("MainView/TopBar/ProfileButton");
  Seconds(0.3f);
  EXPECT_TRUE(Shown("ProfilePictureSelectingPanel"));
  EXPECT_TRUE(Shown("ProfilePictureSelectingPanel/Onboarding"));
  EXPECT_EQ(Find("ProfilePictureSelectingPanel/Onboarding").animator()->lastTrigger(), "ChooseHint");
  // A cell's number is its place in the grid, not the picture's index: with this save Cell1 holds
  // picture 12.
  Tap("ProfilePictureSelectingPanel/GridFrame/Grid/Content/Cell1");
  EXPECT_EQ(SaveManager::ProfilePictureIndex(), 12);
  EXPECT_EQ(Find("ProfilePictureSelectingPanel/Onboarding").animator()->lastTrigger(), "ChangeToColorHint");
  Back();  // the overlay holds the key
  EXPECT_TRUE(Shown("ProfilePictureSelectingPanel"));

  Tap("ProfilePictureSelectingPanel/ColoringButton");
  Seconds(0.3f);
  EXPECT_TRUE(Shown("ProfileColoringPanel"));
  EXPECT_FALSE(Shown("ProfilePictureSelectingPanel/Onboarding"));
  EXPECT_TRUE(Shown("ProfileColoringPanel/Onboarding"));
  // Picture 12: two S regions, one M, one L.
  EXPECT_TRUE(Shown("ProfileColoringPanel/Brushes/BrushS1"));
  // Brushes are numbered from zero within each size, so two S regions use BrushS0 and BrushS1, and
  // the one M region uses BrushM0 alone.
  EXPECT_FALSE(Shown("ProfileColoringPanel/Brushes/BrushS2"));
  EXPECT_TRUE(Shown("ProfileColoringPanel/Brushes/BrushM0"));
  EXPECT_FALSE(Shown("ProfileColoringPanel/Brushes/BrushM1"));
  Tap("ProfileColoringPanel/Brushes/BrushL0");
  EXPECT_EQ(Find("ProfileColoringPanel/Onboarding").animator()->lastTrigger(), "ChangeToChooseColor");
  Tap("ProfileColoringPanel/PaletteFrame/Palette/Content/Color0");
  EXPECT_TRUE(SaveManager::HasColoredProfile());
  // The tapped brush decides which list is written. Picture 12 has one L region, so the list has
  // one entry, and 0 is the palette index of Color0.
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(12).colorSetting_L, std::vector<int>{0});
  EXPECT_FALSE(Shown("ProfileColoringPanel/Onboarding"));

  Back();
  EXPECT_FALSE(Shown("ProfileColoringPanel"));
  EXPECT_TRUE(Shown("ProfilePictureSelectingPanel"));
  // The picture was chosen long before this point, yet nothing has been sent, because the choosing
  // panel is still open.
  EXPECT_TRUE(Events().empty());
  Back();
  EXPECT_FALSE(Shown("ProfilePictureSelectingPanel"));
  EXPECT_EQ(Events(), std::vector<std::string>{"SelectProfile=12"});
  // The press that closed the last panel must not also reach the quit question.
  EXPECT_EQ(Boxes(), 0);
  // With no panel open the key asks to quit, as before.
  Back();
  EXPECT_EQ(Boxes(), 1);
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

TEST_F(ProfilePanels, CellsScrolledOutOfTheGridAreHiddenAndComeBack) {
  // With every picture unlocked the last cell can be chosen too, and Cell49 holds picture 49.
  SaveManager::ProfileUnlockStatus(std::vector<bool>(GlobalValue::profileCount, true));
  BuildScene();
  Tap("MainView/TopBar/ProfileButton");
  Seconds(0.3f);
  const std::string grid = "ProfilePictureSelectingPanel/GridFrame/Grid";
  EXPECT_TRUE(Shown(grid + "/Content/Cell0"));
  EXPECT_FALSE(Shown(grid + "/Content/Cell49"));
  ScrollRect* scroll = Find(grid).scrollRect();
  ASSERT_NE(scroll, nullptr);
  scroll->scrollOffset(scroll->maxScrollOffset());
  // The jump only sets the offset; the cells' visibility is read after a frame has taken it in.
  Frame();
  EXPECT_FALSE(Shown(grid + "/Content/Cell0"));
  EXPECT_TRUE(Shown(grid + "/Content/Cell49"));
  Tap(grid + "/Content/Cell49");
  EXPECT_EQ(SaveManager::ProfilePictureIndex(), 49);
}

}  // namespace
}  // namespace quorvel::testing

namespace quorvel::testing {
namespace {

TEST_F(ProfilePanels, ThePicturesEventsGoToAnalyticsInTheScene) {
  std::vector<bool> unlocked = SaveManager::ProfileUnlockStatus();
  unlocked[12] = true;
  SaveManager::ProfileUnlockStatus(unlocked);
  BuildScene();
  Tap("MainView/TopBar/ProfileButton");
  // Calls the manager directly, so the test covers the path from its events to the service without
  // depending on the cells.
  ProfileManager::SelectProfile(12);
  ProfileManager::instance()->onCloseProfilePictureSelectingPanel();
  Frame();
  ASSERT_EQ(cloud->events.size(), 1u);
  EXPECT_EQ(cloud->events[0].first, "SelectProfile");
  // Compares the key as well as the value, which Events() leaves out.
  EXPECT_EQ(cloud->events[0].second, (EventParameters{{"index", "12"}}));
}

}  // namespace
}  // namespace quorvel::testing
