/*
 * Drives the level map in a built game scene and checks what the player sees: the look of each
 * button, the stars, the frame around the next level, the scroll position, toasts and the dialog
 * for finishing all levels. Progress is written to the save first, then the scene is built or the
 * buttons are told to check again, and the result is read from the node tree by path. Taps go
 * through the fixture, so a level that opens, or is refused, takes the same route as in play.
 * Tests that build several scenes drop the old one before the next.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/LevelButtonControl.h"
#include "platform/base/Log.h"
#include "platform/ScrollRect.h"

namespace quorvel::testing {
namespace {

// The closing slash lets button names be appended directly.
constexpr const char* kContent = "MainView/LevelMap/Viewport/Content/";

// Adds map helpers to the game fixture: they turn a level number into a node path and read the
// visible state back as plain strings and numbers that a test can compare.
class LevelMapTest : public GameFixture {
 protected:
  std::string Button(int level) const { return std::string(kContent) + "Level" + std::to_string(level); }
  // Which look a map button shows (the passed look exists only once needed).
  std::string Look(int level) const {
    // The names of all active looks are joined, so two looks showing at once would give
    // "NormalPassed" and fail the comparison instead of going unnoticed.
    std::string look;
    for (const char* part : {"Normal", "Passed", "Locked"}) {
      // Searches from the root and accepts a null result, because the passed look may not have
      // been made yet.
      const Node* n = engine.root().Find(Button(level) + "/" + part);
      if (n && n->activeSelf()) look += part;
    }
    return look;
  }
  // Counts the node itself and everything below it, so two counts around a call tell whether the
  // call added nodes.
  static size_t CountNodes(const Node& n) {
    size_t count = 1;
    for (const auto& c : n.children()) count += CountNodes(*c);
    return count;
  }
  // The toast on screen, "" when none shows.
  std::string Toast() const {
    // The text must be active together with its parents, so words left in a hidden toast do not
    // count as shown.
    const Node* text = ToastManager::ToastText();
    return text && text->activeInHierarchy() && text->text() ? text->text()->text : "";
  }
  // With one star group active the sum is that group's number. The paths go through the passed
  // look, so ask this of a level that has one.
  int StarsShown(int level) const {
    int shown = 0;
    for (int k = 1; k <= 3; ++k) {
      if (Find(Button(level) + "/Passed/Stars" + std::to_string(k)).activeSelf()) shown += k;
    }
    return shown;
  }
  // Scrolls the map so that a button is in view, then taps it.
  void TapLevel(int level) {
    ScrollRect& scroll = *gm().mainViewWidgets().levelMap.mainViewLevelSelectingScrollRect;
    // The integer division gives the row counted from 0 with five buttons to a row: levels 1 to 5
    // are in row 0, level 6 in row 1, and level 137 in 136 / 5 = 27.
    const float row = static_cast<float>((level - 1) / 5);
    scroll.scrollOffset(row * GameManager::basicModeObjRowHeight);
    Tap(Button(level));
  }
};

TEST_F(LevelMapTest, EveryTileIsNumberedAndTheNextLevelToPlayIsFramed) {
  // Walks all the levels rather than stopping at the first mark, so a second framed tile would
  // show up in the list.
  const auto framed = [this] {
    std::vector<int> levels;
    for (int l = 1; l <= GlobalValue::basicModeLevelCount; ++l) {
      if (Find(Button(l) + "/NextMark").activeSelf()) levels.push_back(l);
    }
    return levels;
  };
  BuildScene();
  EXPECT_EQ(framed(), std::vector<int>{1});
  // Locked tiles keep their number beside the lock.
  EXPECT_EQ(Look(137), "Locked");
  EXPECT_EQ(TextOf(Button(137) + "/Locked/Text"), "137");
  EXPECT_TRUE(Find(Button(137) + "/Locked/Lock").activeSelf());
  // Levels may be passed out of order: the lowest open one not passed is next.
  std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
  // Scores are indexed by level number. The star 1 score is the least that passes a level, so 1, 2
  // and 4 now count as passed and 3 is the gap.
  for (int l : {1, 2, 4}) scores[static_cast<size_t>(l)] = GlobalValue::levelScoreForStars()[static_cast<size_t>(l)].star1;
  SaveManager::BasicModeLevelHighScore(scores);
  SaveManager::PassedLevelCount(3);
  // The progress was written straight to the save, so the buttons are told to look at it again.
  gm().checkAllLevelButtonsStatus();
  EXPECT_EQ(framed(), std::vector<int>{3});
  // Every open level passed: nothing to frame.
  PassLevels(GlobalValue::basicModeLevelCount);
  gm().checkAllLevelButtonsStatus();
  EXPECT_TRUE(framed().empty());
}

TEST_F(LevelMapTest, MapHasTwoHundredButtonsFiveToARowOfRowHeight) {
  BuildScene();
  const Rect first = Find(Button(1)).WorldRect();
  const Rect fifth = Find(Button(5)).WorldRect();
  const Rect sixth = Find(Button(6)).WorldRect();
  EXPECT_EQ(sixth.x, first.x);
  // Layout y grows downwards: the sixth button starts the second row, one row height below the
  // first and at the same x.
  EXPECT_FLOAT_EQ(sixth.y - first.y, 234.0f);
  EXPECT_FLOAT_EQ(fifth.y, first.y);
  EXPECT_GT(fifth.x, first.x);
  EXPECT_NE(engine.root().Find(Button(200)), nullptr);
  EXPECT_EQ(engine.root().Find(Button(201)), nullptr);
  EXPECT_EQ(TextOf(Button(37) + "/Normal/Text"), "37");
  EXPECT_GE(first.w, 120.0f);
  EXPECT_GE(first.h, 120.0f);
}

TEST_F(LevelMapTest, FreshInstallOpensLevelOneAndExplainsTheLockedOnes) {
  WriteLevel(1, StackedLines(3, 5, 60));
  BuildScene();
  EXPECT_EQ(Look(1), "Normal");
  EXPECT_EQ(Look(2), "Locked");
  EXPECT_EQ(Look(3), "Locked");
  // Level 2 needs one pass and level 3 needs two, which also covers the singular and plural
  // wording of the toast.
  TapLevel(2);
  EXPECT_EQ(Toast(), "Pass 1 more level to unlock this level");
  TapLevel(3);
  EXPECT_EQ(Toast(), "Pass 2 more levels to unlock this level");
  EXPECT_FALSE(Shown("GameView"));
  TapLevel(1);
  EXPECT_TRUE(Shown("GameView"));
  EXPECT_EQ(gm().currentLevel(), 1);
  EXPECT_EQ(TextOf("GameView/TopBar/Level/Text"), "1");
}

// Two passes open the levels up to 5, and level 6 waits for a third. The unlock rule counts
// passes, so one pass can open more than one level.
TEST_F(LevelMapTest, PassingLevelsOpensSeveralAtOnce) {
  PassLevels(2);
  BuildScene();
  EXPECT_EQ(Look(1), "Passed");
  EXPECT_EQ(Look(2), "Passed");
  for (int level : {3, 4, 5}) EXPECT_EQ(Look(level), "Normal") << level;
  EXPECT_EQ(Look(6), "Locked");
  TapLevel(6);
  EXPECT_EQ(Toast(), "Pass 1 more level to unlock this level");
}

TEST_F(LevelMapTest, PassedLooksShowExactlyTheEarnedStars) {
  // Level 4: 3000 / 3200 / 3500.
  struct Case {
    int highScore;
    const char* look;
    int stars;  // 1, 2 or 3 for the group shown; 0 for none
  };
  const Case cases[] = {{-1, "Normal", 0},    {2999, "Normal", 0},  {3000, "Passed", 1}, {3199, "Passed", 1},
                        {3200, "Passed", 2},  {3499, "Passed", 2},  {3500, "Passed", 3}, {99999, "Passed", 3}};
  // Two passes are enough to open level 4 without passing it, so a score below 3000 shows the
  // normal look and not the lock.
  SaveManager::PassedLevelCount(2);
  BuildScene();
  LevelButtonControl& control = *gm().mainViewWidgets().levelMap.basicModeLevelButtonControls[4];
  // The scores sit on both sides of each star limit, for example 3199 for one star and 3200 for
  // two, so a comparison that is off by one fails here.
  for (const Case& c : cases) {
    std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
    scores[4] = c.highScore;
    SaveManager::BasicModeLevelHighScore(scores);
    control.CheckButtonStatus();
    EXPECT_EQ(Look(4), c.look) << c.highScore;
    // Without stars the passed look may not exist yet, so its star groups are not looked up.
    if (c.stars > 0) {
      EXPECT_EQ(StarsShown(4), c.stars) << c.highScore;
    }
  }
}

TEST_F(LevelMapTest, OnlyPassedLevelsCarryThePassedLookAndItKeepsItsPlace) {
  PassLevels(2);
  BuildScene();
  const Node& content = Find(kContent);
  // Taken before level 3 is passed, as the base for showing that nodes are added once and not
  // again.
  const size_t before = CountNodes(content);
  EXPECT_NE(engine.root().Find(Button(2) + "/Passed/Stars3/Star3"), nullptr);
  EXPECT_EQ(engine.root().Find(Button(3) + "/Passed"), nullptr);
  EXPECT_EQ(engine.root().Find(Button(200) + "/Passed"), nullptr);
  // Between the open and the locked looks, as if it had been built with them.
  EXPECT_EQ(Find(Button(2) + "/Passed").siblingIndex(), Find(Button(2) + "/Normal").siblingIndex() + 1);

  // Passing level 3 makes its passed look once; checking again adds nothing.
  std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
  scores[3] = 99999;
  SaveManager::BasicModeLevelHighScore(scores);
  LevelButtonControl& control = *gm().mainViewWidgets().levelMap.basicModeLevelButtonControls[3];
  control.CheckButtonStatus();
  EXPECT_EQ(Look(3), "Passed");
  EXPECT_EQ(StarsShown(3), 3);
  EXPECT_EQ(TextOf(Button(3) + "/Passed/Text"), "3");
  const size_t after = CountNodes(content);
  EXPECT_GT(after, before);
  // A second check with the same score must reuse the passed look it finds; making another would
  // raise the node count.
  control.CheckButtonStatus();
  EXPECT_EQ(CountNodes(content), after);
}

TEST_F(LevelMapTest, LevelsOutsideTheTablesAreInvalid) {
  BuildScene();
  // This control is made by hand and belongs to no button in the scene, so it can be given level
  // numbers that the map never has.
  LevelButtonControl outside;
  outside.level = 341;
  EXPECT_EQ(outside.getCurrentLevelStatus(), LevelState::Invalid);
  outside.level = -3;
  EXPECT_EQ(outside.getCurrentLevelStatus(), LevelState::Invalid);
  outside.onClickLevelButton();
  EXPECT_EQ(Toast(), "Oops! Something went wrong. Please try again later!");
  // Inside the unlock table but beyond the score table: still invalid, never a crash.
  SaveManager::PassedLevelCount(GlobalValue::basicModeLevelCount);
  outside.level = 250;
  EXPECT_EQ(outside.getCurrentLevelStatus(), LevelState::Invalid);
}

// The map keeps three rows above the row of the next level. With 20 passed, level 21 is in row 4,
// so the offset is (4 - 3) x 234 = 234; with 100 passed it is row 20 and 17 x 234. Rows 0 to 3
// need no scrolling, and with all 200 passed there is no next level, so the map stays at the top.
TEST_F(LevelMapTest, StartUpScrollsToTheRowOfTheFirstLevelNotPassed) {
  const std::pair<int, float> cases[] = {
      {0, 0}, {15, 0}, {16, 0}, {19, 0}, {20, 234}, {24, 234}, {25, 468}, {100, 17 * 234.0f}, {200, 0},
  };
  for (const auto& [passed, offset] : cases) {
    SCOPED_TRACE(passed);
    PreferenceStore::Get().DeleteAll();
    PassLevels(passed);
    // Must follow DeleteAll, which would wipe it. It marks the finished dialog as already shown,
    // so that the case with 200 passes is about scrolling alone.
    SaveManager::HasShownAllLevelFinishedDialog(true);
    BuildScene();
    EXPECT_FLOAT_EQ(gm().mainViewWidgets().levelMap.mainViewLevelSelectingScrollRect->scrollOffset(), offset);
    // The content moves against the scroll offset, hence the opposite sign.
    EXPECT_FLOAT_EQ(gm().mainViewWidgets().levelMap.levelButtonControlsParentRectTransform->rect.anchoredPosition.y, -offset);
    scene.reset();
  }
}

TEST_F(LevelMapTest, RefusedLayoutsStartNothingAndSayWhyInAToast) {
  // Three texts are markers, not file contents: "" leaves the file out, "<write empty>" writes a
  // file with nothing in it, and "<folder>" puts a directory where the file should be. The other
  // rows are written as they are.
  const std::pair<const char*, std::string> cases[] = {
      {"missing", ""},
      {"empty", "<write empty>"},
      {"not JSON", "{\"puzzleWidth\":5,"},
      {"line length 2", StackedLines(2, 2, 60).ToText()},
      {"no lines", LevelGeneratingRecord(5, 5, 5, 60, std::vector<LevelGeneratingLine>{}).ToText()},
      {"lines outside the grid", LevelGeneratingRecord(3, 3, 5, 60, StackedLines(1, 5, 60).lines).ToText()},
      {"line length 200000", LevelGeneratingRecord(5, 5, 200000, 60, StackedLines(5, 5, 60).lines).ToText()},
      {"board of 1024 x 1024", LevelGeneratingRecord(1024, 1024, 5, 60, StackedLines(5, 5, 60).lines).ToText()},
      {"countdown of 68 years", LevelGeneratingRecord(5, 5, 5, 2147483647, StackedLines(5, 5, 60).lines).ToText()},
      {"a folder", "<folder>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // The case before may have left a file or a directory under this name, and remove_all clears
    // either one and accepts that nothing is there.
    std::filesystem::remove_all(dir_ / "res" / "Levels" / "1.json");
    if (text == "<folder>") {
      std::filesystem::create_directory(dir_ / "res" / "Levels" / "1.json");
    } else if (!text.empty()) {
      WriteLevelText(1, text == "<write empty>" ? "" : text);
    }
    BuildScene();
    // Starts after the scene is built, so the count covers the tap and not the start-up.
    LogCapture log;
    TapLevel(1);
    EXPECT_EQ(log.Count("[GameManager][loadLevel] Load level failed"), 1);
    EXPECT_EQ(Toast(), "This level cannot be loaded. Please reinstall the game.");
    EXPECT_FALSE(Shown("GameView"));
    EXPECT_TRUE(Shown("MainView"));
    // A refused level must leave no half-started game behind: the state and the current level stay
    // as they were before the tap.
    EXPECT_EQ(GameManager::gameStatus(), GameState::PrepareGame);
    EXPECT_EQ(gm().currentLevel(), 0);
    scene.reset();
  }
}

TEST_F(LevelMapTest, AllLevelsFinishedDialogOpensOnceEver) {
  PassLevels(199);
  WriteLevel(200, StackedLines(1, 5, 60));
  BuildScene();
  EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
  // The last pass is written straight to the save, and closing the game view is what makes the
  // game look at it and open the dialog.
  SaveManager::PassedLevelCount(200);
  gm().CloseGameView(false);
  ASSERT_TRUE(Shown("AllLevelsFinishedDialog"));
  // Checked while the dialog is still open: the flag is saved on showing it, not on closing it, so
  // leaving the app at this point would not bring it back.
  EXPECT_TRUE(SaveManager::HasShownAllLevelFinishedDialog());
  Tap("AllLevelsFinishedDialog/CancelButton");
  EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
  gm().CloseGameView(false);
  EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
  // A new scene has just the save to go by, so this shows that the flag also holds at the next
  // start.
  scene.reset();
  BuildScene();
  EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
}

TEST_F(LevelMapTest, AllLevelsFinishedDialogAtStartUpAnswersTheBackKey) {
  PassLevels(200);
  BuildScene();
  ASSERT_TRUE(Shown("AllLevelsFinishedDialog"));
  Back();
  EXPECT_FALSE(Shown("AllLevelsFinishedDialog"));
  // The back key was used up by the dialog and did not open a message box as well.
  EXPECT_EQ(Boxes(), 0);
}

TEST_F(LevelMapTest, StateDumpCarriesTheGameAndTheBoard) {
  WriteLevel(1, StackedLines(2, 5, 60));
  BuildScene();
  TapLevel(1);
  ClearRow(0, 5);
  const Json j = gm().DumpState();
  EXPECT_EQ(j["gameState"], "Playing");
  EXPECT_EQ(j["currentLevel"], 1);
  // One cleared line of five without a combo is worth 500.
  EXPECT_EQ(j["currentScore"], 500);
  EXPECT_EQ(j["board"]["width"], 5);
  EXPECT_EQ(j["board"]["height"], 3);
  EXPECT_EQ(j["board"]["lineLength"], 5);
  // Line 0 fell into row 0; the rows above are empty.
  EXPECT_EQ(j["board"]["cells"][0], Json::array({0, -1, -1}));
  // The last two numbers are the size: 500 x 300 for 5 x 3 cells makes each cell 100 x 100.
  EXPECT_EQ(j["board"]["rect"], Json::array({40.0, 600.0, 500.0, 300.0}));
}

}  // namespace
}  // namespace quorvel::testing
