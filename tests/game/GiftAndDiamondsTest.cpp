// A level's first-pass rewards (its gift pack shown as a gift box, its diamonds on
// the completed panel), paid once; and the diamond balance with its +N animations.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "data/ProfilePack.h"
#include "game/GiftPanel.h"
#include "game/LevelProgress.h"
#include "platform/Image.h"
#include "profile/ProfileManager.h"

namespace quorvel::testing {
namespace {

class GiftAndDiamonds : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The reward panel shows a real picture.
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_DEFAULT_RESOURCES) / "pictures",
                                              dir_ / "res" / "pictures");
    // Past the use-hint lesson, so every level opens to its countdown or to play.
    SaveManager::UsedHintCount(1);
  }

  // Plays `level` to a win at least at its first star (a plain five-line board).
  void Win(int level) {
    Start(level);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing) << "level " << level;
    for (int i = 0; i < 4; ++i) ClearRow(0, 5);
    gm().currentScore(gm().currentScore() + *LevelProgress::Star1(level));
    ClearRow(0, 5);
    ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  }
  // The game view on screen, for the gift's operations called one by one.
  void InALevel() {
    WriteLevel(1, StackedLines(5, 5, 60));
    BuildScene();
    Start(1);
  }
  // Frames until the gift box or the completed panel shows.
  void UntilGiftOrPanel() {
    for (int i = 0; i < 600 && !Shown(kGiftBox) && !Shown("GameView/LevelCompletedPanel"); ++i) Frame();
  }
  static bool Flag(const std::vector<bool>& flags, int i) { return flags.at(static_cast<size_t>(i)); }
  Json Gift() const { return gm().DumpState()["gift"]; }
};

struct FirstPassCase {
  int level;
  bool gift;
  bool picture;  // the gift shows a picture rather than colours
  int diamonds;
};

TEST_F(GiftAndDiamonds, FirstPassPaysGiftAndDiamondsOnceAndTheReplayNothing) {
  const FirstPassCase cases[] = {
      {1, true, true, 0},    // picture 1 and its colours
      {2, false, false, 3},  // diamonds only
      {3, true, false, 0},   // one large colour
      {5, true, true, 3},    // both
  };
  for (const FirstPassCase& c : cases) {
    SCOPED_TRACE(c.level);
    PreferenceStore::Get().DeleteAll();
    SaveManager::UsedHintCount(1);
    PassLevels(c.level - 1);
    WriteLevel(c.level, StackedLines(5, 5, 60));
    BuildScene();
    Win(c.level);
    UntilGiftOrPanel();
    EXPECT_EQ(Shown(kGiftBox), c.gift);
    EXPECT_EQ(Shown("GameView/LevelCompletedPanel"), !c.gift) << "the panel waits for the claim";
    // Paid inside the win, before the box is even opened.
    EXPECT_EQ(SaveManager::Diamond(), c.diamonds);
    EXPECT_EQ(TextOf("MainView/TopBar/DiamondCounter/Text"), std::to_string(c.diamonds));
    if (c.gift) {
      Back();  // the box waits for its tap
      EXPECT_TRUE(Shown(kGiftBox));
      Tap(kGiftBox);
      EXPECT_FALSE(Shown(kGiftBox));
      EXPECT_FALSE(Shown("GameView/GiftCanvas/TapText"));
      EXPECT_TRUE(Shown("GameView/GiftCanvas/LightBg"));
      EXPECT_TRUE(Shown("GameView/GiftCanvas/Explosion"));
      EXPECT_EQ(Shown("GameView/GiftCanvas/RewardPanel/Card/ProfileCanvas"), c.picture);
      EXPECT_EQ(Shown("GameView/GiftCanvas/RewardPanel/Card/ColorsCanvas"), !c.picture);
      EXPECT_EQ(ProfileManager::currentProfilePictureObjOfRewardsPanel != nullptr, c.picture);
      Tap(kGiftClaim);
      EXPECT_FALSE(Shown("GameView/GiftCanvas"));
      EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
      EXPECT_EQ(ProfileManager::currentProfilePictureObjOfRewardsPanel, nullptr);
    }
    EXPECT_EQ(Shown("GameView/LevelCompletedPanel/Diamonds"), c.diamonds > 0);
    if (c.diamonds > 0) {
      EXPECT_EQ(TextOf("GameView/LevelCompletedPanel/Diamonds/Amount"), "+" + std::to_string(c.diamonds));
    }

    // A replay with a better score pays nothing and goes straight to the panel.
    const std::vector<bool> profiles = SaveManager::ProfileUnlockStatus();
    const std::vector<bool> colorsS = SaveManager::UnlockedColor_S();
    const std::vector<bool> colorsL = SaveManager::UnlockedColor_L();
    gm().onClickRestartOnLevelCompletedPanel();
    Win(c.level);
    UntilGiftOrPanel();
    EXPECT_FALSE(Shown("GameView/GiftCanvas"));
    EXPECT_TRUE(Shown("GameView/LevelCompletedPanel"));
    EXPECT_FALSE(Shown("GameView/LevelCompletedPanel/Diamonds"));
    EXPECT_EQ(SaveManager::Diamond(), c.diamonds);
    EXPECT_EQ(SaveManager::ProfileUnlockStatus(), profiles);
    EXPECT_EQ(SaveManager::UnlockedColor_S(), colorsS);
    EXPECT_EQ(SaveManager::UnlockedColor_L(), colorsL);
    scene.reset();
  }
}

TEST_F(GiftAndDiamonds, LevelOnesPackUnlocksThePictureAndAllItsColoursButShowsOnlyThePicture) {
  InALevel();
  gm().currentLevel(1);
  ASSERT_FALSE(SaveManager::ProfileUnlockStatus()[1]);
  ASSERT_TRUE(gm().getRewardsAfterWin());
  EXPECT_TRUE(SaveManager::ProfileUnlockStatus()[1]);
  for (int i : {1, 2}) EXPECT_TRUE(Flag(SaveManager::UnlockedColor_S(), i)) << "S " << i;
  for (int i : {1, 90}) EXPECT_TRUE(Flag(SaveManager::UnlockedColor_M(), i)) << "M " << i;
  EXPECT_TRUE(Flag(SaveManager::UnlockedColor_L(), 1));
  gm().SetupRewardsPanel();
  gm().OpenGiftPanel();
  gm().onClickGiftBox();
  const Json gift = Gift();
  EXPECT_TRUE(gift["pictureShown"].get<bool>());
  for (const char* c : {"S", "M", "L"}) EXPECT_TRUE(gift["colors"][c].empty()) << c;
  // The picture sits in the panel's holder.
  EXPECT_TRUE(Shown("GameView/GiftCanvas/RewardPanel/Card/ProfileCanvas/Picture/ProfilePicture"));
}

struct ColorPackCase {
  int level;
  std::vector<int> s, m, l;  // the colour indices the panel shows, by class
};

TEST_F(GiftAndDiamonds, ColoursOnlyPacksShowASlotPerColourAndHideEmptyClasses) {
  const ColorPackCase cases[] = {
      {3, {}, {}, {72}},
      {14, {4}, {}, {51}},
      {20, {21}, {5}, {55}},
      {8, {}, {14}, {}},
  };
  InALevel();
  const std::vector<std::string>* pools[] = {&GlobalValue::userColorPool_S(), &GlobalValue::userColorPool_M(),
                                             &GlobalValue::userColorPool_L()};
  const char* rows[] = {"SmallRow", "MediumRow", "LargeRow"};
  for (const ColorPackCase& c : cases) {
    SCOPED_TRACE(c.level);
    gm().currentLevel(c.level);
    ASSERT_TRUE(gm().getRewardsAfterWin());
    gm().SetupRewardsPanel();
    gm().OpenGiftPanel();
    gm().onClickGiftBox();
    const Json gift = Gift();
    EXPECT_FALSE(gift["pictureShown"].get<bool>());
    const std::vector<int>* lists[] = {&c.s, &c.m, &c.l};
    const std::vector<bool> flags[] = {SaveManager::UnlockedColor_S(), SaveManager::UnlockedColor_M(),
                                       SaveManager::UnlockedColor_L()};
    for (int k = 0; k < 3; ++k) {
      std::vector<std::string> expected;
      for (int i : *lists[k]) {
        expected.push_back(pools[k]->at(static_cast<size_t>(i)));
        EXPECT_TRUE(Flag(flags[k], i)) << "class " << k << " colour " << i << " not saved as unlocked";
      }
      EXPECT_EQ(gift["colors"][std::string(1, "SML"[k])].get<std::vector<std::string>>(), expected) << "class " << k;
      EXPECT_EQ(Shown(std::string("GameView/GiftCanvas/RewardPanel/Card/ColorsCanvas/") + rows[k]),
                !lists[k]->empty())
          << rows[k];
    }
    gm().onClickClaimOnGiftCanvasRewardPanel();
    EXPECT_FALSE(gm().giftShown());
  }
}

// The panel alone, on a few nodes: two slots for S, three for M, none for L.
TEST(GiftPanelSlots, ListedColoursFillTheFirstSlotsAndTheRestHide) {
  Node root("Gift");
  GiftWidgets w;
  w.GiftCanvasRewardPanelProfileCanvasObj = &root.AddChild("Picture");
  w.GiftCanvasRewardPanelColorsCanvasObj = &root.AddChild("Colors");
  Node** rows[] = {&w.GiftCanvasRewardPanelColorCanvas_S_Obj, &w.GiftCanvasRewardPanelColorCanvas_M_Obj,
                   &w.GiftCanvasRewardPanelColorCanvas_L_Obj};
  std::vector<Node*>* slots[] = {&w.GiftCanvasRewardPanelColorCanvas_S_UnlockColorObj,
                                 &w.GiftCanvasRewardPanelColorCanvas_M_UnlockColorObj,
                                 &w.GiftCanvasRewardPanelColorCanvas_L_UnlockColorObj};
  const int slotCounts[] = {2, 3, 0};
  for (int c = 0; c < 3; ++c) {
    Node& row = w.GiftCanvasRewardPanelColorsCanvasObj->AddChild("Row" + std::to_string(c));
    *rows[c] = &row;
    for (int k = 0; k < slotCounts[c]; ++k) {
      Node& slot = row.AddChild("Slot" + std::to_string(k));
      slot.AddImage(palette::locked);
      slots[c]->push_back(&slot);
    }
  }
  GiftPanel panel;
  panel.Attach(w);
  // S lists more colours than it has slots, M fewer, L one with no slot at all.
  panel.SetupRewardsPanel(ProfilePack({}, {3, 0, 7}, {90}, {2}, 20));
  const auto color = [&](int c, int k) { return (*slots[c])[static_cast<size_t>(k)]->image()->color; };
  EXPECT_FALSE(w.GiftCanvasRewardPanelProfileCanvasObj->activeSelf());
  EXPECT_TRUE(w.GiftCanvasRewardPanelColorsCanvasObj->activeSelf());
  EXPECT_EQ(color(0, 0), *ProfileManager::PaletteColor(0, 3));
  EXPECT_EQ(color(0, 1), *ProfileManager::PaletteColor(0, 0));
  EXPECT_TRUE((*slots[0])[1]->activeSelf());
  EXPECT_EQ(color(1, 0), *ProfileManager::PaletteColor(1, 90));
  EXPECT_TRUE((*slots[1])[0]->activeSelf());
  EXPECT_FALSE((*slots[1])[1]->activeSelf());
  EXPECT_FALSE((*slots[1])[2]->activeSelf());
  EXPECT_TRUE(w.GiftCanvasRewardPanelColorCanvas_L_Obj->activeSelf());

  // The next pack shows only M: S and L hide, M's slots follow the new list, and a
  // colour beyond the pool shows no slot.
  panel.SetupRewardsPanel(ProfilePack({}, {}, {4, 5, 500}, {}, 20));
  EXPECT_FALSE(w.GiftCanvasRewardPanelColorCanvas_S_Obj->activeSelf());
  EXPECT_FALSE(w.GiftCanvasRewardPanelColorCanvas_L_Obj->activeSelf());
  EXPECT_EQ(color(1, 1), *ProfileManager::PaletteColor(1, 5));
  EXPECT_TRUE((*slots[1])[1]->activeSelf());
  EXPECT_FALSE((*slots[1])[2]->activeSelf());
}

TEST_F(GiftAndDiamonds, LevelsWithoutAPackHaveNoGift) {
  BuildScene();
  for (int level : {0, 2, 4, 199, 201, -1}) {
    gm().currentLevel(level);
    EXPECT_FALSE(gm().getRewardsAfterWin()) << level;
  }
}

TEST_F(GiftAndDiamonds, LeavingTheLevelTakesAnUnclaimedGiftAlong) {
  WriteLevel(1, StackedLines(5, 5, 60));
  BuildScene();
  Win(1);
  UntilGiftOrPanel();
  ASSERT_TRUE(Shown(kGiftBox));
  gm().CloseGameView(false);
  EXPECT_FALSE(gm().giftShown());
  Start(1);
  EXPECT_FALSE(Shown("GameView/GiftCanvas"));
  EXPECT_TRUE(SaveManager::ProfileUnlockStatus()[1]) << "the pack stays unlocked";
}

TEST_F(GiftAndDiamonds, ASecondRewardWithinTheSecondRestartsTheCountersWait) {
  BuildScene();
  const std::string counter = "MainView/TopBar/DiamondCounter/Text";
  const std::string added = "MainView/TopBar/DiamondCounter/DiamondAdded";
  Node& shopAdded = Find("DiamondShopMenu/Balance/DiamondAdded");
  GameManager::AddDiamondsWithAnimation(2);
  EXPECT_EQ(SaveManager::Diamond(), 2);
  EXPECT_TRUE(Shown(added));
  EXPECT_TRUE(shopAdded.activeSelf());
  EXPECT_EQ(TextOf(added + "/Text"), "+2");
  EXPECT_EQ(shopAdded.Find("Text")->text()->text, "+2");
  EXPECT_EQ(TextOf(counter), "0");
  Seconds(0.6f);
  GameManager::AddDiamondsWithAnimation(3);
  EXPECT_EQ(SaveManager::Diamond(), 5);
  EXPECT_EQ(TextOf(added + "/Text"), "+3");
  Seconds(0.6f);  // past the first reward's second
  EXPECT_EQ(TextOf(counter), "0");
  EXPECT_TRUE(Shown(added));
  Seconds(0.5f);  // past the second's
  EXPECT_EQ(TextOf(counter), "5");
  EXPECT_FALSE(Shown(added));
  EXPECT_FALSE(shopAdded.activeSelf());
  EXPECT_EQ(TextOf("DiamondShopMenu/Balance/Text"), "5");
  EXPECT_FALSE(gm().diamondWallet().refreshPending());

  // Without the controller the balance still grows.
  scene.reset();
  GameManager::AddDiamondsWithAnimation(4);
  GameManager::AddDiamond(-1);
  EXPECT_EQ(SaveManager::Diamond(), 8);
}

}  // namespace
}  // namespace quorvel::testing
