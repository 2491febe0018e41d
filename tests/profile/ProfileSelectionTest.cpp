// The selection side of the profile controller: the shown copies and their colours,
// the cells, selecting, unlocking, the panel's visit and its analytics event, the
// reward panel's and the shop pack's pictures.
#include <gtest/gtest.h>

#include "ProfileFixture.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/PreferenceStore.h"

namespace quorvel::testing {
namespace {

using PM = ProfileManager;

const ProfilePictureColorSetting& Row(int p) {
  return GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(p)];
}

// Checks every image of every region, unlike RegionColor, which looks at the first image only. The
// classes run 0, 1, 2 for S, M, L, as in PaletteColor.
void ExpectColours(ProfilePicture& pic, const ProfilePictureColorSetting& s) {
  const std::vector<int>* rows[3] = {&s.colorSetting_S, &s.colorSetting_M, &s.colorSetting_L};
  for (int c = 0; c < 3; ++c) {
    // The sizes must agree before the loops index both sides. On a mismatch only this helper ends,
    // and the test goes on.
    ASSERT_EQ(pic.ColoringPart(c).size(), rows[c]->size()) << "class " << c;
    for (size_t k = 0; k < rows[c]->size(); ++k)
      for (Image* image : pic.ColoringPart(c)[k])
        EXPECT_EQ(image->color, ProfileManager::PaletteColor(c, (*rows[c])[k]).value()) << "class " << c << " region " << k;
  }
}

using ProfileSelection = ProfileFixture;

TEST_F(ProfileSelection, FreshInstallShowsPictureZeroInItsDefaultColoursEverywhere) {
  StartManager();
  EXPECT_EQ(PM::currentProfilePictureIndex, 0);
  // Nothing was unlocked or saved beforehand, so picture 0 has to be available by itself.
  EXPECT_EQ(CellIndices(), std::vector<int>{0});
  for (auto* copy : {PM::currentProfilePictureObjOfMainView.get(), PM::currentProfilePictureObjOfProfilePictureSelectingPanel.get(),
                     PM::currentProfilePictureObjOfProfileColoringPanel.get()}) {
    ASSERT_NE(copy, nullptr);
    ExpectColours(*copy, Row(0));
  }
  // The copy fills its holder.
  const Rect main = PM::currentProfilePictureObjOfMainView->node()->WorldRect();
  // 150 is the size the fixture gives the main view's holder.
  EXPECT_NEAR(main.w, 150, 0.01);
  EXPECT_NEAR(main.h, 150, 0.01);
  // Nothing written by looking.
  EXPECT_FALSE(std::filesystem::exists(ColorFile()));
  // The first region of the first class with regions is the brush.
  EXPECT_EQ(PM::currentSelectedBrushItem, BrushItem(BrushType::S, 0));
}

TEST_F(ProfileSelection, ColourSettingFailuresKeepThatClassesRemainingRegions) {
  Unlock({2});
  StartManager();
  // A separate copy, so painting it leaves the shown ones alone.
  auto pic = pm->CreateProfilePicture(2);  // S has 3 regions, M 1, L 1
  ASSERT_NE(pic, nullptr);
  // A marker colour: a region still wearing it after the call was never painted.
  const Color untouched{0.1f, 0.2f, 0.3f, 1};
  struct Case {
    const char* what;
    ProfilePictureColorSetting setting;
    const char* line;
    int failedClass;
    size_t firstUntouched;
  };
  // The palette's size is the first index past its end, the smallest one that must be refused.
  const int outside = static_cast<int>(GlobalValue::userColorPool_M().size());
  // The first setting has two S colours for three regions, so regions 0 and 1 are painted and
  // region 2 is the first left alone. In the other two the only entry is bad, so the class stays
  // untouched from region 0.
  const Case cases[] = {
      {"S too short", ProfilePictureColorSetting({3, 4}, {2}, {2}), "Profile color S set failed", 0, 2},
      {"M colour outside the palette", ProfilePictureColorSetting({3, 4, 1}, {outside}, {2}), "Profile color M set failed", 1, 0},
      {"L negative", ProfilePictureColorSetting({3, 4, 1}, {2}, {-1}), "Profile color L set failed", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every region is reset first, because the case before has painted most of them.
    for (int k = 0; k < 3; ++k)
      for (auto& region : pic->ColoringPart(k))
        for (Image* image : region) image->color = untouched;
    LogCapture log;
    PM::SetColorSettingToProfileObj(pic.get(), c.setting);
    EXPECT_EQ(log.Count(std::string("[ProfileManager][SetColorSettingToProfileObj] ") + c.line), 1);
    // A single line in total means the two sound classes reported nothing.
    EXPECT_EQ(log.lines().size(), 1u);
    for (int k = 0; k < 3; ++k) {
      const auto& regions = pic->ColoringPart(k);
      for (size_t r = 0; r < regions.size(); ++r) {
        const bool stays = k == c.failedClass && r >= c.firstUntouched;
        // Tests both directions: regions from the failing one on keep the marker, and all others,
        // including the classes after the failed one, must have lost it.
        EXPECT_EQ(RegionColor(*pic, k, r) == untouched, stays) << "class " << k << " region " << r;
      }
    }
  }
}

TEST_F(ProfileSelection, CellsOfUnlockedPicturesOnlyAndTheirGridHeight) {
  struct Case {
    int unlocked;
    float height;
  };
  // The heights fit four cells a row, 300 for the first row and 256 for each further one. Five and
  // eight cells both need two rows (556), and the ninth opens a third, 300 + 2 * 256 = 812.
  for (const Case c : {Case{1, 300}, Case{5, 556}, Case{8, 556}, Case{9, 812}}) {
    std::vector<int> pictures;
    // Steps of five leave locked pictures in between, so a cell's picture number differs from its
    // place in the grid.
    for (int p = 0; p < c.unlocked; ++p) pictures.push_back(p * 5);
    Unlock(pictures);
    // Cells are built when the controller starts, so each case needs a new one. In the first round
    // there is none to remove yet.
    RestartManager();
    EXPECT_EQ(static_cast<int>(PM::profileSelectingCellList.size()), c.unlocked);
    EXPECT_EQ(pm->profileSelectingCanvasContentParentTransform->rect.sizeDelta.y, c.height) << c.unlocked;
    EXPECT_EQ(CellIndices(), pictures);
    PreferenceStore::Get().DeleteAll();
  }
}

TEST_F(ProfileSelection, SelectingAnUnlockedPictureSavesAndFlushesALockedOneHasNoCell) {
  Unlock({3, 7});
  StartManager();
  EXPECT_EQ(CellIndices(), (std::vector<int>{0, 3, 7}));  // 5 is locked: no cell to tap
  pm->onOpenProfilePictureSelectingPanel();
  // Place 2 in the list 0, 3, 7 is picture 7.
  ProfileManager::profileSelectingCellList[2]->onClickCell();
  EXPECT_EQ(SaveManager::ProfilePictureIndex(), 7);
  EXPECT_TRUE(SaveManager::HasSelectedProfile());
  PreferenceStore disk;
  // A second store opened on the same folder sees only what has reached the disk. The shared store
  // would return 7 even without a flush.
  disk.Open(dir_);
  EXPECT_EQ(disk.GetInt("ProfilePictureIndex", -1), 7);
  EXPECT_EQ(PM::currentProfilePictureIndex, 7);
  ExpectColours(*PM::currentProfilePictureObjOfMainView, Row(7));
  // The mark must sit on picture 7 and on no other cell.
  for (const auto& cell : PM::profileSelectingCellList)
    EXPECT_EQ(cell->profileSelectedImageObj->activeSelf(), cell->profileIndex == 7) << cell->profileIndex;
  EXPECT_EQ(PM::currentSelectedBrushItem, BrushItem(BrushType::S, 0));
}

TEST_F(ProfileSelection, SelectingTheSelectedPictureChangesNothing) {
  StartManager();
  PM::SelectProfile(0);
  // A real selection sets this flag, so its absence shows that the call stopped before saving.
  EXPECT_FALSE(SaveManager::HasSelectedProfile());
}

TEST_F(ProfileSelection, TheEventGoesOnlyWhenTheVisitChangedThePicture) {
  Unlock({1, 2, 3});
  StartManager();
  struct Case {
    const char* what;
    std::vector<int> tries;
    std::vector<std::string> events;
  };
  // The cases share one controller and build on each other, so their order matters. The second
  // returns to 0 because that is where the run started, the third leaves picture 2 selected, and
  // the fourth goes from 2 by way of 1 to 3.
  const Case cases[] = {
      {"nothing tried", {}, {}},
      {"three tried, back to the first", {1, 2, 3, 0}, {}},
      {"one change", {2}, {"SelectProfile:index=2"}},
      {"two changes, one event", {1, 3}, {"SelectProfile:index=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    const int before = SaveManager::ProfilePictureIndex();
    pm->onOpenProfilePictureSelectingPanel();
    // Opening the panel records the picture it started with. That is what lets a visit through 1,
    // 2, 3 and back to 0 count as no change.
    EXPECT_EQ(pm->profilePictureOriginalIndex, before);
    for (int p : c.tries) PM::SelectProfile(p);
    pm->onCloseProfilePictureSelectingPanel();
    // Compared after closing, so several changes in one visit must come out as one event carrying
    // the last picture.
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(selecting->activeSelf());
  }
  const auto crumbs = CrashReporter::Breadcrumbs();
  EXPECT_NE(std::find(crumbs.begin(), crumbs.end(), "[ProfileManager] onCloseProfilePictureSelectingPanel"), crumbs.end());
}

TEST_F(ProfileSelection, OnboardingOfTheSelectionPanelFollowsTheFlags) {
  StartManager();
  // References, so the checks below read the counters as they stand at that point.
  const int& goToProfile = guides.goToProfile;
  const int& mainView = guides.mainView;
  const int& level2 = guides.level2;
  pm->onOpenProfilePictureSelectingPanel();
  EXPECT_TRUE(selectingOnboarding->activeSelf());
  pm->AndroidOnBack();  // the overlay holds the key
  EXPECT_TRUE(selecting->activeSelf());
  Unlock({4});
  PM::UnlockProfileByIndex(4);
  PM::SelectProfile(4);
  EXPECT_EQ(goToProfile, 1);
  pm->onCloseProfilePictureSelectingPanel();
  EXPECT_EQ(mainView, 1);
  EXPECT_EQ(level2, 1);
  // Set by hand because nothing is painted in this test. The overlay then stays off, and the Back
  // key reaches the panel.
  SaveManager::HasColoredProfile(true);
  pm->onOpenProfilePictureSelectingPanel();
  EXPECT_FALSE(selectingOnboarding->activeSelf());
  pm->AndroidOnBack();
  EXPECT_FALSE(selecting->activeSelf());
}

TEST_F(ProfileSelection, UnlockingAppendsTheCellAndOwnsTheDefaultColours) {
  Unlock({1, 33});
  StartManager();
  // Cuts the S colours down to colour 0, so picture 27's S colours can only be owned afterwards if
  // the unlock granted them.
  OwnColors(0, 1);
  PM::UnlockProfileByIndex(27);
  // The new cell goes to the end, not to its sorted place between 1 and 33.
  EXPECT_EQ(CellIndices(), (std::vector<int>{0, 1, 33, 27}));
  EXPECT_TRUE(SaveManager::ProfileUnlockStatus()[27]);
  const std::vector<bool> ownedS = SaveManager::UnlockedColor_S();
  for (int c : Row(27).colorSetting_S) EXPECT_TRUE(ownedS[static_cast<size_t>(c)]) << c;
  for (int c : Row(27).colorSetting_M) EXPECT_TRUE(SaveManager::UnlockedColor_M()[static_cast<size_t>(c)]) << c;
  for (int c : Row(27).colorSetting_L) EXPECT_TRUE(SaveManager::UnlockedColor_L()[static_cast<size_t>(c)]) << c;
  // Four cells still fit in one row.
  EXPECT_EQ(pm->profileSelectingCanvasContentParentTransform->rect.sizeDelta.y, 300);

  // Again, or beyond the pictures: nothing changes.
  OwnColors(0, 1);
  // The S colours were just taken away again, so a repeated unlock that granted them anew would
  // show in the check below.
  PM::UnlockProfileByIndex(27);
  // The count itself is the first index past the last picture, and -1 lies just below the first.
  PM::UnlockProfileByIndex(GlobalValue::profileCount);
  PM::UnlockProfileByIndex(-1);
  EXPECT_EQ(CellIndices(), (std::vector<int>{0, 1, 33, 27}));
  EXPECT_FALSE(SaveManager::UnlockedColor_S()[static_cast<size_t>(Row(27).colorSetting_S[0])]);

  // The next start builds the cells in picture order.
  RestartManager();
  // The order of unlocking is not kept: 27 now stands before 33.
  EXPECT_EQ(CellIndices(), (std::vector<int>{0, 1, 27, 33}));
}

TEST_F(ProfileSelection, AnOutOfBoundsSavedIndexLeavesTheShownPictures) {
  StartManager();
  // Put straight into the store, one past the last valid index, for the update to read back.
  PreferenceStore::Get().SetInt("ProfilePictureIndex", GlobalValue::profileCount);
  LogCapture log;
  PM::UpdateProfilePicture();
  EXPECT_EQ(log.Count("[ProfileManager][UpdateProfilePicture] Profile picture index out of bounds"), 1);
  EXPECT_EQ(PM::currentProfilePictureIndex, 0);
  ASSERT_NE(PM::currentProfilePictureObjOfMainView, nullptr);
  // The old copy must keep its node too, not just remain as an empty object.
  EXPECT_NE(PM::currentProfilePictureObjOfMainView->node(), nullptr);
}

TEST_F(ProfileSelection, RewardPanelAndShopPackShowDefaultColoursOfPaintedPictures) {
  Unlock({5});
  StartManager();
  // A copy of the default row with one L and one M region recoloured, saved as if the player had
  // painted picture 5. The default table itself is not changed.
  ProfilePictureColorSetting painted = Row(5);
  painted.colorSetting_L[0] = 30;
  painted.colorSetting_M[1] = 40;
  SaveManager::SetProfilePictureColorSettingByIndex(5, painted);

  PM::SetupRewardsPanelProfilePicture(5);
  ASSERT_NE(PM::currentProfilePictureObjOfRewardsPanel, nullptr);
  ExpectColours(*PM::currentProfilePictureObjOfRewardsPanel, Row(5));
  EXPECT_EQ(rewards->children().size(), 1u);
  // Still one child afterwards, so the copy of picture 5 was removed from the holder and not left
  // under the new one.
  PM::SetupRewardsPanelProfilePicture(6);  // replaces the old one
  EXPECT_EQ(rewards->children().size(), 1u);
  PM::DestroyRewardsPanelProfilePicture();
  EXPECT_EQ(rewards->children().size(), 0u);
  EXPECT_EQ(PM::currentProfilePictureObjOfRewardsPanel, nullptr);

  // Four pictures for three slots: the fourth has no slot.
  PM::AddProfileToMainShopProfilePackage({5, 8, 9, 10});
  for (Node* slot : pm->mainShopProfilePictureParentTransforms) EXPECT_EQ(slot->children().size(), 1u);
  Node* shown = pm->mainShopProfilePictureParentTransforms[0]->children()[0].get();
  // Its background wears the default L colour, not the painted one.
  int checked = 0;
  auto expected = ProfileManager::PaletteColor(2, Row(5).colorSetting_L[0]).value();
  // Searches the active nodes of the copy for the default colour. One match is enough, as the
  // number of images in the region does not matter here.
  shown->ForEachActive([&](Node& n) {
    if (n.image() && n.image()->color == expected) ++checked;
  });
  EXPECT_GT(checked, 0);
  PM::DestroyMainShopProfilePackageProfiles();
  for (Node* slot : pm->mainShopProfilePictureParentTransforms) EXPECT_TRUE(slot->children().empty());
}

// SetUp has run but StartManager has not, so these static calls find no controller. The test
// passes only if each of them returns without touching the panels.
TEST_F(ProfileSelection, WithoutTheControllerTheGuardedOperationsDoNothing) {
  PM::SetupProfileSelectingView();
  PM::UpdateProfilePicture();
  PM::UpdateProfileSelectingPanelHeight();
  PM::AddProfileToMainShopProfilePackage({1});
  PM::DestroyMainShopProfilePackageProfiles();
  PM::SetupRewardsPanelProfilePicture(1);
  PM::UpdateBrushChoosingItems(true);
  PM::SelectBrushChoosingItem(BrushType::M, 1);
  EXPECT_EQ(PM::currentSelectedBrushItem, BrushItem(BrushType::M, 1));  // stored even so
  // Here the first-paint flag must stay unset, whereas with a controller running it is set even
  // for a tap of the wrong class.
  PM::SelectColor(nullptr, ColorType::M, 1);
  EXPECT_FALSE(SaveManager::HasColoredProfile());
  EXPECT_EQ(PM::currentProfilePictureObjOfRewardsPanel, nullptr);
  // The list is static and outlives a single test, so it is empty here only if earlier controllers
  // cleared it when they were destroyed.
  EXPECT_TRUE(PM::profileSelectingCellList.empty());
}

}  // namespace
}  // namespace quorvel::testing
