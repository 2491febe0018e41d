// The colouring side: region buttons, the palette of owned colours, painting
// through the colour file (and what a restart or a broken file makes of it), the
// first-paint hint and the colouring onboarding.
#include <gtest/gtest.h>

#include <set>

#include "ProfileFixture.h"
#include "platform/base/Log.h"
#include "platform/Text.h"
#include "services/SystemHintManager.h"

namespace quorvel::testing {
namespace {

using PM = ProfileManager;

// Expected values are read from the shipped default table, not typed into the tests. The reference
// stays tied to that table, so a test that wants an altered row has to copy it first.
const ProfilePictureColorSetting& Row(int p) {
  return GlobalValue::profilePictureDefaultColorSetting()[static_cast<size_t>(p)];
}

// Lists the offered colours in display order, so a comparison with it checks both which colours
// are offered and how they are sorted.
std::vector<int> PaletteIndices() {
  std::vector<int> out;
  for (const auto& c : PM::brushColorSelectingCellObjList) out.push_back(c->colorIndex);
  return out;
}

// The palette cell showing the region's current colour, or -1.
int MarkedColour() {
  for (const auto& c : PM::brushColorSelectingCellObjList)
    if (c->colorSelectedImageObj->activeSelf()) return c->colorIndex;
  return -1;
}

// Looks a cell up by colour, not by place: in a palette offering 0, 3 and 9, colour 9 sits at
// place 2. The list keeps ownership. Null means the colour is not on offer, which some tests
// expect.
ProfileColorSelectingCell* Cell(int colorIndex) {
  for (const auto& c : PM::brushColorSelectingCellObjList)
    if (c->colorIndex == colorIndex) return c.get();
  return nullptr;
}

class ProfileColoring : public ProfileFixture {
 protected:
  // Picture p selected, with the first `owned` colours of every class.
  void StartWith(int p, int owned) {
    // Everything is saved before StartManager, because the controller takes the unlocked pictures,
    // owned colours and chosen picture from the saved state when it starts. Colours saved later
    // reach the palette only when it is rebuilt.
    Unlock({p});
    for (int c = 0; c < 3; ++c) OwnColors(c, owned);
    SaveManager::ProfilePictureIndex(p);
    StartManager();
    pm->onOpenProfileColoringPanel();
  }
  // Taps the cell as a player would, so the colour goes to whichever region is selected at that
  // moment. A failed ASSERT leaves only this helper, and the calling test carries on with its next
  // line.
  void Paint(int colorIndex) {
    ProfileColorSelectingCell* cell = Cell(colorIndex);
    ASSERT_NE(cell, nullptr) << "colour " << colorIndex << " not offered";
    cell->onClickCell();
  }
  // The index must fit the buttons the fixture built: 0 to 2 for S and M, only 0 for L. Anything
  // else makes at() throw.
  BrushButtonControl& Button(BrushType t, int i) {
    auto& v = t == BrushType::S ? pm->brushChoosingItem_S : (t == BrushType::M ? pm->brushChoosingItem_M : pm->brushChoosingItem_L);
    return *v.at(static_cast<size_t>(i));
  }
};

TEST_F(ProfileColoring, RegionButtonsMatchThePictureAndWearItsColours) {
  struct Case {
    int picture;
    BrushItem opensWith;
  };
  for (const Case c : {Case{2, {BrushType::S, 0}}, Case{16, {BrushType::S, 0}}, Case{5, {BrushType::S, 0}}}) {
    SCOPED_TRACE(c.picture);
    StartWith(c.picture, 40);
    EXPECT_EQ(PM::currentSelectedBrushItem, c.opensWith);
    const std::vector<int>* rows[3] = {&Row(c.picture).colorSetting_S, &Row(c.picture).colorSetting_M, &Row(c.picture).colorSetting_L};
    for (int t = 0; t < 3; ++t) {
      // Matches the fixture's buttons, three each for S and M and one for L.
      const int buttons = t == 2 ? 1 : 3;
      for (int i = 0; i < buttons; ++i) {
        BrushButtonControl& b = Button(static_cast<BrushType>(t), i);
        // A button stands for an entry of the picture's row, so those past its end must be hidden.
        // With a single M region, button 0 shows and buttons 1 and 2 do not.
        const bool used = i < static_cast<int>(rows[t]->size());
        EXPECT_EQ(b.buttonObj->activeSelf(), used) << "class " << t << " button " << i;
        if (used) {
          EXPECT_EQ(b.normalImage->color, Palette(t, (*rows[t])[static_cast<size_t>(i)]));
        }
        // Compared as a truth value for every button, hidden ones included, so a second selected
        // button fails the test as surely as a missing one.
        EXPECT_EQ(b.brushButtonState == BrushButtonState::Selected,
                  static_cast<int>(c.opensWith.brushType) == t && i == c.opensWith.brushTypeIndex);
        EXPECT_EQ(b.selectedObj->activeSelf(), b.brushButtonState == BrushButtonState::Selected);
        EXPECT_EQ(b.normalObj->activeSelf(), b.brushButtonState == BrushButtonState::Normal);
      }
    }
    // The old controller and its nodes have to go before the next StartWith builds new ones under
    // the same root, and the emptied preferences keep this case's picture and unlocks out of the
    // next.
    DestroyManager();
    PreferenceStore::Get().DeleteAll();
  }
}

TEST_F(ProfileColoring, ThePaletteOffersOwnedColoursOnlyFiveARow) {
  struct Case {
    std::vector<int> owned;  // of class S; 0 is always owned
    float height;
  };
  // A row is 165 high and holds five cells, and colour 0 takes a place too. Four more colours make
  // 5 cells and one row (165), five make 6 cells and two rows (330), and the last eleven make 12
  // cells and three rows (495).
  const Case cases[] = {{{}, 165}, {{1, 2, 3, 4}, 165}, {{1, 2, 3, 4, 5}, 330}, {{3, 9, 14, 20, 21, 30, 31, 40, 41, 50, 60}, 495}};
  for (const Case& c : cases) {
    std::vector<bool> owned(GlobalValue::userColorPool_S().size(), false);
    // The flag of colour 0 stays false here, yet the expected list starts with 0, so the palette
    // has to offer it whatever the saved flags say.
    for (int i : c.owned) owned[static_cast<size_t>(i)] = true;
    SaveManager::UnlockedColor_S(owned);
    // One controller serves all the cases. Selecting the brush again is what refills the palette
    // from the colours just saved.
    if (!pm) StartManager();
    PM::SelectBrushChoosingItem(BrushType::S, 0);
    std::vector<int> expected{0};
    expected.insert(expected.end(), c.owned.begin(), c.owned.end());
    EXPECT_EQ(PaletteIndices(), expected);
    EXPECT_EQ(palette->rect.sizeDelta.y, c.height) << c.owned.size();
    // The list could be right while old cells still hang under the grid, so the node's own
    // children are counted as well.
    EXPECT_EQ(palette->children().size(), expected.size());
  }
}

TEST_F(ProfileColoring, PaletteCellsComeBackFromThePool) {
  StartWith(3, 12);
  std::set<Node*> first;
  for (const auto& c : PM::brushColorSelectingCellObjList) first.insert(&c->node());
  // The five switches go S, M, S, M, S. Both classes own 12 colours, so every palette needs as
  // many cells as the first, and the same nodes should turn up again.
  for (int k = 0; k < 5; ++k) PM::SelectBrushChoosingItem(k % 2 ? BrushType::M : BrushType::S, 0);
  std::set<Node*> later;
  for (const auto& c : PM::brushColorSelectingCellObjList) later.insert(&c->node());
  EXPECT_EQ(first, later);
  // Palettes of other sizes: cells keep the names of their places, which scripts tap.
  OwnColors(1, 5);
  OwnColors(2, 20);
  // The palettes now hold 20 cells for L, 5 for M and 12 for S, so this order grows, shrinks,
  // grows and grows again. A reused cell must take the name of its new place each time.
  for (BrushType t : {BrushType::L, BrushType::M, BrushType::S, BrushType::L}) {
    PM::SelectBrushChoosingItem(t, 0);
    for (size_t i = 0; i < PM::brushColorSelectingCellObjList.size(); ++i)
      EXPECT_EQ(PM::brushColorSelectingCellObjList[i]->name(), "Color" + std::to_string(i));
  }
}

TEST_F(ProfileColoring, PaintingChangesOneEntryOfTheFileAndSurvivesARestart) {
  StartWith(2, 12);
  // Moves off region 0, which is selected on opening, so that the paint has to follow the selected
  // region and not simply land on the first one.
  Button(BrushType::S, 1).onClickBrushButton();
  const AllProfilePictureColorSetting before = SaveManager::AllProfileColorSetting();
  Paint(7);
  ASSERT_TRUE(std::filesystem::exists(ColorFile()));
  AllProfilePictureColorSetting expected = before;
  // Only this entry differs from the earlier snapshot. Comparing the whole setting then catches a
  // change to any other region or picture.
  expected.profileColorSetting[2].colorSetting_S[1] = 7;
  EXPECT_EQ(SaveManager::AllProfileColorSetting(), expected);
  // Every shown copy and the region button wear it at once.
  for (auto* copy : {PM::currentProfilePictureObjOfMainView.get(), PM::currentProfilePictureObjOfProfileColoringPanel.get()})
    EXPECT_EQ(RegionColor(*copy, 0, 1), Palette(0, 7));
  EXPECT_EQ(Button(BrushType::S, 1).normalImage->color, Palette(0, 7));
  EXPECT_EQ(MarkedColour(), 7);
  EXPECT_EQ(PM::currentSelectedBrushItem, BrushItem(BrushType::S, 1));

  // The new controller has only the stored data to go by, so region 1 in colour 7 must come from
  // the file, while region 0 still wears its default.
  RestartManager();
  EXPECT_EQ(RegionColor(*PM::currentProfilePictureObjOfMainView, 0, 1), Palette(0, 7));
  EXPECT_EQ(RegionColor(*PM::currentProfilePictureObjOfMainView, 0, 0), Palette(0, Row(2).colorSetting_S[0]));
}

TEST_F(ProfileColoring, ABrokenColourFileGivesTheDefaults) {
  // The first text cannot be parsed at all. The second is valid JSON with a string where a colour
  // number belongs, so it fails only when the values are read.
  for (const char* text : {"not json at all", R"({"profileColorSetting":[{"colorSetting_S":["x"]}]})"}) {
    SCOPED_TRACE(text);
    // The file must be in place before the controller starts, and the log capture must be open by
    // then to catch the message.
    WriteColorFile(text);
    LogCapture log;
    // The second round keeps the saved picture and colours of the first, so a restart is enough to
    // have the new text read.
    if (!pm) {
      StartWith(2, 12);
    } else {
      RestartManager();
    }
    EXPECT_GE(log.Count("cannot load correctly, using default setting"), 1);
    for (int c = 0; c < 3; ++c) {
      const std::vector<int>& row = c == 0 ? Row(2).colorSetting_S : (c == 1 ? Row(2).colorSetting_M : Row(2).colorSetting_L);
      for (size_t k = 0; k < row.size(); ++k)
        EXPECT_EQ(RegionColor(*PM::currentProfilePictureObjOfMainView, c, k), Palette(c, row[k]));
    }
  }
}

TEST_F(ProfileColoring, TheFirstPaintSetsTheFlagAndHintsOnceAndEndsTheOnboarding) {
  // A reference into the fixture's counter, so each later check sees the current count.
  const int& level2 = guides.level2;
  StartWith(3, 12);
  EXPECT_TRUE(coloringOnboarding->activeSelf());
  pm->AndroidOnBack();  // held by the overlay
  EXPECT_TRUE(coloring->activeSelf());
  Animator* steps = coloringOnboarding->animator();
  // The selected region's button does nothing, not even the onboarding step.
  Button(BrushType::S, 0).onClickBrushButton();
  EXPECT_EQ(steps->lastTrigger(), "ChooseBrush");
  Button(BrushType::M, 1).onClickBrushButton();
  EXPECT_EQ(steps->lastTrigger(), "ChangeToChooseColor");
  EXPECT_EQ(PM::currentSelectedBrushItem, BrushItem(BrushType::M, 1));

  Paint(5);
  Node* hint = SystemHintManager::SystemHintText();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(SaveManager::HasColoredProfile());
  EXPECT_EQ(hint->text()->text, "Looks great! Complete more levels to earn images and colors");
  EXPECT_FALSE(coloringOnboarding->activeSelf());
  EXPECT_EQ(level2, 1);
  // Emptied so that a second hint would show: the text stays empty only if the next paint writes
  // nothing.
  hint->text()->text.clear();
  Paint(6);
  EXPECT_EQ(hint->text()->text, "");
  EXPECT_EQ(level2, 1);

  // Later visits start without the overlay; Back closes the colouring panel first.
  pm->onCloseProfileColoringPanel();
  pm->onOpenProfilePictureSelectingPanel();
  pm->onOpenProfileColoringPanel();
  EXPECT_FALSE(coloringOnboarding->activeSelf());
  EXPECT_FALSE(selectingOnboarding->activeSelf());
  // Set by hand, since no picture is selected in this test and a selection is what would normally
  // set it.
  SaveManager::HasSelectedProfile(true);
  pm->AndroidOnBack();
  EXPECT_FALSE(coloring->activeSelf());
  EXPECT_TRUE(selecting->activeSelf());
  pm->AndroidOnBack();
  EXPECT_FALSE(selecting->activeSelf());
}

TEST_F(ProfileColoring, APaletteTapOfAnotherClassSavesNothing) {
  StartWith(3, 12);
  // Fetched while the S palette is on show, because the switch to L refills the palette.
  ProfileColorSelectingCell* cell = Cell(4);
  ASSERT_NE(cell, nullptr);
  PM::SelectBrushChoosingItem(BrushType::L, 0);
  // The tap claims class S while the brush is an L region. That mismatch must stop the colour
  // before anything is written.
  PM::SelectColor(cell, ColorType::S, 4);
  EXPECT_TRUE(SaveManager::HasColoredProfile());  // the flag and the overlay go first
  EXPECT_FALSE(coloringOnboarding->activeSelf());
  EXPECT_FALSE(std::filesystem::exists(ColorFile()));
}

TEST_F(ProfileColoring, TheMarkFollowsTheRegionAndNewColoursJoinWhenThePaletteIsRebuilt) {
  StartWith(3, 12);
  PM::SelectBrushChoosingItem(BrushType::M, 1);
  EXPECT_EQ(MarkedColour(), Row(3).colorSetting_M[1]);
  // Gives M region 1 a colour of its own. Going to region 0 and back then shows that each region
  // keeps its own mark.
  Paint(0);
  PM::SelectBrushChoosingItem(BrushType::M, 0);
  EXPECT_EQ(MarkedColour(), Row(3).colorSetting_M[0]);
  PM::SelectBrushChoosingItem(BrushType::M, 1);
  EXPECT_EQ(MarkedColour(), 0);

  // A colour bought for the class on show is offered at the rebuild that follows.
  std::vector<bool> owned = SaveManager::UnlockedColor_M();
  // Colour 50 lies outside the first twelve owned. Saving it as owned leaves the palette as it
  // was, and the explicit update brings the cell in.
  owned[50] = true;
  SaveManager::UnlockedColor_M(owned);
  EXPECT_EQ(Cell(50), nullptr);
  PM::UpdateBrushColorSelectingPanel();
  EXPECT_NE(Cell(50), nullptr);
}

}  // namespace
}  // namespace quorvel::testing
