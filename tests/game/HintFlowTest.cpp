#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/HintTutorialPlacement.h"
#include "platform/base/CrashReporter.h"

#include <algorithm>
#include <functional>

namespace quorvel::testing {
namespace {

constexpr const char* kUseHintBody = "Use hints now? We'll show you a gradient row, try to find and clear it.";

class HintFlowTest : public GameFixture {
 protected:
  // Level 3 of four 5-cell lines, opened by a player who has `usedHints` hints used.
  void OpenLevel3(int usedHints, int hints = 3) {
    PassLevels(2);
    SaveManager::UsedHintCount(usedHints);
    SaveManager::HintCount(hints);
    WriteLevel(3, StackedLines(4, 5, 60));
    BuildScene();
    Start(3);
    if (usedHints > 0) {
      gm().secondsForPreparing(0.001f);
      Frame();
      ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
    }
  }
  // Gives "" for no toast, a hidden one or one without text, so tests can compare the result
  // without null checks.
  std::string Toast() const {
    const Node* text = ToastManager::ToastText();
    return text && text->activeInHierarchy() && text->text() ? text->text()->text : "";
  }
};

TEST_F(HintFlowTest, NewPlayerOpensTheLevelByTakingTheFirstHint) {
  OpenLevel3(0);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Pausing);
  ASSERT_TRUE(Shown("GameView/UseHintOnboarding"));
  EXPECT_EQ(TextOf("GameView/HintGroup/CountBadge/Count"), "3");
  // Nothing runs while the overlay is up.
  Seconds(2);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  EXPECT_FLOAT_EQ(gm().countdownSecondsLeft(), 60.0f);

  Tap("GameView/HintGroup/HintButton");
  TapBoxButton("YES(confirm)");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_FALSE(Shown("GameView/Preparing"));
  EXPECT_FALSE(Shown("GameView/UseHintOnboarding"));
  EXPECT_TRUE(Shown("GameView/HintTutorial"));
  EXPECT_EQ(SaveManager::HintCount(), 2);
  EXPECT_EQ(SaveManager::UsedHintCount(), 1);
  EXPECT_EQ(TextOf("GameView/HintGroup/CountBadge/Count"), "2");
  // The top line of the stack is the last inserted: line 3, row 0.
  EXPECT_EQ(board().currentShowingHintLineIndex(), 3);
  EXPECT_EQ(scene->view.hintFills, 5);
}

// Cancel on the bulb's question, a tap beside the bulb or Back: the lesson goes for
// good, no hint is spent, and the level opens through the 3-2-1 with its full clock.
TEST_F(HintFlowTest, TheUseHintLessonClosesForGoodWithoutSpendingAHint) {
  struct Case {
    const char* name;
    std::function<void()> dismiss;
  };
  const Case cases[] = {
      {"Cancel",
       [this] {
         Tap("GameView/HintGroup/HintButton");
         ASSERT_EQ(BoxBody(), kUseHintBody);
         TapBoxButton("Cancel");
       }},
      {"a tap elsewhere", [this] { Tap("GameView/UseHintOnboarding/Elsewhere"); }},
      {"Back", [this] { Back(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreferenceStore::Get().DeleteAll();
    OpenLevel3(0);
    ASSERT_TRUE(Shown("GameView/UseHintOnboarding"));
    c.dismiss();
    EXPECT_EQ(Boxes(), 0);
    EXPECT_FALSE(Shown("GameView/UseHintOnboarding"));
    EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
    EXPECT_FLOAT_EQ(gm().countdownSecondsLeft(), 60.0f);
    EXPECT_EQ(SaveManager::HintCount(), 3);
    EXPECT_TRUE(Shown("GameView/HintGroup/HintButton"));
    // The next level opens without it; the hint is still there to take.
    scene.reset();
    BuildScene();
    Start(3);
    EXPECT_FALSE(Shown("GameView/UseHintOnboarding"));
    EXPECT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
    scene.reset();
  }
}

TEST_F(HintFlowTest, AskingAgainWhileAHintShowsSpendsNothing) {
  OpenLevel3(1);
  Tap("GameView/HintGroup/HintButton");
  TapBoxButton("YES(confirm)");
  ASSERT_EQ(SaveManager::HintCount(), 2);
  ASSERT_TRUE(board().IsShowingHint());
  // The second tap is turned down before a box opens, so the counters stay where the first hint
  // left them: 2 in stock and 1 + 1 = 2 used.
  Tap("GameView/HintGroup/HintButton");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(Toast(), "Hints are still showing");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_EQ(SaveManager::HintCount(), 2);
  EXPECT_EQ(SaveManager::UsedHintCount(), 2);
}

TEST_F(HintFlowTest, ClearingTheHintedLineEndsTheHintAndTheNextOneSpendsAgain) {
  OpenLevel3(1);
  Tap("GameView/HintGroup/HintButton");
  TapBoxButton("YES(confirm)");
  // The explanation belongs to the new player's first hint only.
  EXPECT_FALSE(Shown("GameView/HintTutorial"));
  // Drops the crumbs of the steps so far, so the count below covers the clearing alone.
  CrashReporter::Clear();
  ClearRow(0, 5);
  EXPECT_FALSE(board().IsShowingHint());
  EXPECT_EQ(scene->view.hideHints, 1);
  const std::vector<std::string> crumbs = CrashReporter::Breadcrumbs();
  EXPECT_EQ(std::count(crumbs.begin(), crumbs.end(), "[GameCanvasManager] HideHintCells"), 1);
  Tap("GameView/HintGroup/HintButton");
  TapBoxButton("YES(confirm)");
  EXPECT_EQ(SaveManager::HintCount(), 1);
  EXPECT_EQ(board().currentShowingHintLineIndex(), 2);
}

TEST_F(HintFlowTest, HintTutorialStandsBesideTheHintedLineWhereverItIs) {
  struct Case {
    const char* name;
    int lines, height;  // the hinted (top) line is in row lines - 1
  };
  const Case cases[] = {{"bottom row", 1, 12}, {"middle", 6, 12}, {"top row", 12, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round needs an empty store: a used hint saved by the round before would keep the
    // tutorial from showing.
    PreferenceStore::Get().DeleteAll();
    PassLevels(2);
    WriteLevel(3, StackedLines(c.lines, 5, 60, c.height));
    BuildScene();
    Start(3);
    Tap("GameView/HintGroup/HintButton");
    TapBoxButton("YES(confirm)");
    ASSERT_TRUE(Shown("GameView/HintTutorial"));
    // The line's rows on screen (one layout unit a pixel here).
    const BoardScreenArea area = *scene->view.layoutArea();
    // Rows count up from the bottom while screen y grows downwards. With 6 lines in 12 rows the
    // hinted line is row 5, and its top edge lies 12 - 6 = 6 rows below the top of the area. With
    // 12 lines it is the area's own top edge.
    const float row = area.height / static_cast<float>(c.height);
    const float lineTop = area.top + static_cast<float>(c.height - c.lines) * row;
    const Rect card = Find("GameView/HintTutorial").WorldRect();
    // The card may touch the line but not overlap it: it starts at or under the line's lower edge,
    // or ends at or over its upper one.
    EXPECT_TRUE(card.y >= lineTop + row || card.y + card.h <= lineTop) << card.y << ".." << card.y + card.h;
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.y + card.h, engine.layoutHeight());
    scene.reset();
  }
}

TEST(HintTutorialPlacementTest, BelowTheLineWhenItFitsElseAboveElseTheRoomierSide) {
  const VerticalSpan band{500, 1900};
  const float gap = HintTutorialPlacement::kGap;
  struct Case {
    VerticalSpan line;
    float expectedTop;
  };
  // The card is 200 high. In the third case 150 units are free below the line and 50 above, so it
  // fits on neither side; below wins and the card is pushed up to 1900 - 200 = 1700, over the
  // line's last 50 units. The fourth case mirrors this with 150 above, and the card starts at the
  // band's top.
  const Case cases[] = {
      {{600, 700}, 700 + gap},         // room below
      {{1700, 1800}, 1700 - gap - 200},  // no room below: above
      {{550, 1750}, 1700},             // room on neither side: the roomier (below), in the band
      {{650, 1850}, 500},              // the roomier is above
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(HintTutorialPlacement::CardTop(200, c.line, band), c.expectedTop);
  EXPECT_FLOAT_EQ(HintTutorialPlacement::CardTop(300, {550, 600}, {500, 700}), 500);  // band too small: its top
}

TEST_F(HintFlowTest, HintTutorialLeavesWithTheHint) {
  OpenLevel3(0);
  Tap("GameView/HintGroup/HintButton");
  TapBoxButton("YES(confirm)");
  ASSERT_TRUE(Shown("GameView/HintTutorial"));
  ClearRow(0, 5);
  Frame();
  EXPECT_FALSE(Shown("GameView/HintTutorial"));
}

TEST_F(HintFlowTest, WithoutHintsTheDisabledLookShowsAndNothingIsSpent) {
  OpenLevel3(1, 1);
  EXPECT_TRUE(Shown("GameView/HintGroup/HintButton"));
  EXPECT_FALSE(Shown("GameView/HintGroup/DisabledHintButton"));
  Tap("GameView/HintGroup/HintButton");
  // Takes the last hint, 1 to 0, which swaps the two button nodes.
  TapBoxButton("YES(confirm)");
  EXPECT_EQ(SaveManager::HintCount(), 0);
  EXPECT_FALSE(Shown("GameView/HintGroup/HintButton"));
  EXPECT_TRUE(Shown("GameView/HintGroup/DisabledHintButton"));
  EXPECT_EQ(TextOf("GameView/HintGroup/CountBadge/Count"), "0");

  ClearRow(0, 5);  // ends the hint showing
  Tap("GameView/HintGroup/DisabledHintButton");
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(SaveManager::HintCount(), 0);
  EXPECT_EQ(SaveManager::UsedHintCount(), 2);
  // The hint shop opens over the paused level; closing it resumes play.
  EXPECT_TRUE(Shown("HintShopMenu"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Tap("HintShopMenu/CloseButton");
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
}

TEST_F(HintFlowTest, BackOverTheConfirmationClosesItAndTheOverlayKeepsTheLevelPaused) {
  OpenLevel3(0);
  ASSERT_TRUE(Shown("GameView/UseHintOnboarding/Card"));
  Tap("GameView/HintGroup/HintButton");
  ASSERT_EQ(Boxes(), 1);
  // The confirmation replaces the overlay's card instead of covering it.
  EXPECT_TRUE(Shown("GameView/UseHintOnboarding"));
  EXPECT_FALSE(Shown("GameView/UseHintOnboarding/Card"));
  EXPECT_FALSE(Shown("GameView/UseHintOnboarding/Hand"));
  // Back removes the box only. The level stays paused because the overlay is still there, and the
  // card and hand are looked for after one more frame.
  Back();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Frame();
  EXPECT_TRUE(Shown("GameView/UseHintOnboarding/Card"));
  EXPECT_TRUE(Shown("GameView/UseHintOnboarding/Hand"));

  // With one hint used the reloaded level has no overlay, so the box is all that pauses it and
  // Back resumes play.
  SaveManager::UsedHintCount(1);
  gm().ReloadCurrentLevel();
  gm().secondsForPreparing(0.001f);
  Frame();
  Tap("GameView/HintGroup/HintButton");
  ASSERT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Back();
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace quorvel::testing
