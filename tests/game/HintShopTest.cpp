// The hint shop's purchase in the game scene, as its wiring: five hints for five
// diamonds through the real confirmation and the way back to the level with the
// use-hint question (the purchase's rules are PurchasePartsTest's).
#include <gtest/gtest.h>

#include <algorithm>

#include "GameFixture.h"
#include "services/CommonFunctions.h"
#include "support/CloudDoubles.h"

namespace quorvel::testing {
namespace {

constexpr const char* kUseHintBody = "Use hints now? We'll show you a gradient row, try to find and clear it.";
constexpr const char* kBuyButton = "HintShopMenu/BuyHints/BuyButton";

class HintShopTest : public CommonFunctionsGameFixture {
 protected:
  // Level 3 in play without hints, the hint shop opened from the hint button.
  void OpenHintShop(int diamonds) {
    PassLevels(2);
    SaveManager::UsedHintCount(1);
    SaveManager::HintCount(0);
    SaveManager::Diamond(diamonds);
    WriteLevel(3, StackedLines(4, 5, 60));
    BuildScene();
    Start(3);
    gm().secondsForPreparing(0.001f);
    Frame();
    ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
    Tap("GameView/HintGroup/DisabledHintButton");
    ASSERT_TRUE(Shown("HintShopMenu"));
    ASSERT_EQ(TextOf("HintShopMenu/Diamonds/Text"), std::to_string(diamonds));
  }
  int Bought() const {
    return static_cast<int>(std::count_if(cloud->events.begin(), cloud->events.end(),
                                          [](const auto& e) { return e.first == "BuyHintsByDiamonds"; }));
  }
  std::string Toast() const {
    const Node* text = ToastManager::ToastText();
    return text && text->activeInHierarchy() && text->text() ? text->text()->text : "";
  }

  CloudInstall cloud;
};

// Exactly the price: Cancel buys nothing, YES buys, closes the shop and asks at once
// whether to use one of the new hints.
TEST_F(HintShopTest, FiveDiamondsBuyFiveHintsAndTheUseHintQuestionFollows) {
  OpenHintShop(5);
  Tap(kBuyButton);
  ASSERT_EQ(BoxBody(), "Get this item for 5 diamonds?");
  TapBoxButton("Cancel");
  Frame();
  EXPECT_EQ(SaveManager::HintCount(), 0);
  EXPECT_EQ(SaveManager::Diamond(), 5);
  EXPECT_TRUE(Shown("HintShopMenu"));
  EXPECT_EQ(Bought(), 0);

  audio.effects.clear();
  Tap(kBuyButton);
  TapBoxButton("YES(confirm)");
  Frame();  // the event goes out on the next frame
  EXPECT_EQ(SaveManager::HintCount(), 5);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_EQ(TextOf("GameView/HintGroup/CountBadge/Count"), "5");
  EXPECT_TRUE(Shown("GameView/HintGroup/HintButton"));
  EXPECT_NE(std::find(audio.effects.begin(), audio.effects.end(), "shopping"), audio.effects.end());
  EXPECT_FALSE(Shown("HintShopMenu"));
  ASSERT_EQ(Bought(), 1);
  EXPECT_EQ(cloud->events.back(), (std::pair<std::string, EventParameters>{"BuyHintsByDiamonds", {{"level", "3"}}}));
  EXPECT_EQ(BoxBody(), kUseHintBody);
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);

  TapBoxButton("YES(confirm)");
  EXPECT_EQ(SaveManager::HintCount(), 4);
  EXPECT_TRUE(board().IsShowingHint());
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace quorvel::testing
