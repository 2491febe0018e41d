// The shop screens in the game scene: opened from the main view's shop button, the
// main shop's diamond balance and the hint button without hints; the server's time
// answered by the test; purchases through the real dialog; the Back key closes them.
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "ads/AdsManager.h"
#include "game/ShopMenus.h"
#include "platform/Image.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopManager.h"
#include "support/CloudDoubles.h"
#include "support/ShopClock.h"

namespace quorvel::testing {
namespace {

const int64_t kMidnight = ::quorvel::support::SaneShopMidnight();  // 00:00 UTC+8

class ShopScreensTest : public GameFixture {
 protected:
  void BuildShopScene() {
    // The hint shop test starts this level, so it is written before the scene is built: three
    // lines of five cells and 60 seconds.
    WriteLevel(3, StackedLines(3, 5, 60));
    // The answer reads serverMs when the request arrives, so a test may change the time after the
    // scene is built. With 0 the callback is never called, which plays a server that stays silent
    // instead of one that reports an error.
    cloud->answerFunction = [this](const std::string&, std::function<void(std::optional<Json>)> done) {
      ++requests;
      if (serverMs > 0) done(Json{{"time", serverMs}});
    };
    BuildScene();
  }
  void OpenMainShop() {
    Tap("MainView/TopBar/ShopButton");
    Seconds(0.6f);
  }
  CloudInstall cloud;
  // Counts requests when they arrive, so the ones left without an answer are included.
  int requests = 0;
  int64_t serverMs = kMidnight + 1000;
};

TEST_F(ShopScreensTest, MainShopShowsTheDaysOffersAndBackClosesIt) {
  BuildShopScene();
  OpenMainShop();
  EXPECT_TRUE(Shown("MainShopMenu"));
  EXPECT_EQ(requests, 1);
  EXPECT_TRUE(Shown("MainShopMenu/Offers"));
  EXPECT_FALSE(Shown("MainShopMenu/CannotConnect"));
  // serverMs stands 1000 ms past midnight, so of the 24 hours until the next one 23:59:59 is left.
  EXPECT_EQ(TextOf("MainShopMenu/RefreshTime/Time"), "23:59:59");
  EXPECT_EQ(TextOf("MainShopMenu/Offers/Content/BrushS/BuyButton/Price"), "\xC3\x97" "5");
  Back();
  EXPECT_FALSE(Shown("MainShopMenu"));
  EXPECT_EQ(Boxes(), 0) << "Back closed the shop, it did not ask to quit";
}

TEST_F(ShopScreensTest, NoServerShowsTheNoticeAndTryAgainAsksAgain) {
  serverMs = 0;
  BuildShopScene();
  OpenMainShop();
  // At 0.6 s the screen would still be waiting; these further eight seconds outlast the wait and
  // bring the notice.
  Seconds(8);
  EXPECT_TRUE(Shown("MainShopMenu/CannotConnect"));
  EXPECT_FALSE(Shown("MainShopMenu/Offers"));
  serverMs = kMidnight + 5;
  Tap("MainShopMenu/CannotConnect/RetryButton");
  Seconds(0.6f);
  // One request came from opening the shop and one from the retry button.
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(Shown("MainShopMenu/CannotConnect"));
  EXPECT_TRUE(Shown("MainShopMenu/Offers"));
}

TEST_F(ShopScreensTest, BuyingABrushThroughTheDialogTakesTheDiamondsEverywhere) {
  BuildShopScene();
  // The balance is exactly the price, so a completed purchase must leave 0 on both counters.
  SaveManager::Diamond(GlobalValue::priceOfBrushM);
  OpenMainShop();
  ASSERT_FALSE(ShopCatalog::IsOwned(ShopProduct::BrushM));
  Tap("MainShopMenu/Offers/Content/BrushM/BuyButton");
  ASSERT_EQ(Boxes(), 1);
  TapBoxButton(ServiceCalls::Localize("YES(confirm)"));
  EXPECT_TRUE(ShopCatalog::IsOwned(ShopProduct::BrushM));
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_EQ(TextOf("MainShopMenu/Diamonds/Text"), "0");
  EXPECT_EQ(TextOf("MainView/TopBar/DiamondCounter/Text"), "0");
  EXPECT_TRUE(Shown("MainShopMenu/Offers/Content/BrushM/Owned"));
}

TEST_F(ShopScreensTest, NotEnoughDiamondsLeadsToTheDiamondShop) {
  BuildShopScene();
  OpenMainShop();
  Tap("MainShopMenu/Offers/Content/BrushL/BuyButton");
  ASSERT_EQ(Boxes(), 1);
  TapBoxButton(ServiceCalls::Localize("YES(confirm)"));
  EXPECT_TRUE(Shown("DiamondShopMenu"));
  EXPECT_EQ(TextOf("DiamondShopMenu/FreeDiamonds/Amount"), "\xC3\x97" "2");
  Back();
  EXPECT_FALSE(Shown("DiamondShopMenu"));
  EXPECT_TRUE(Shown("MainShopMenu"));
  Tap("MainShopMenu/Diamonds");
  EXPECT_TRUE(Shown("DiamondShopMenu"));
}

TEST_F(ShopScreensTest, HintShopOpensWithoutHintsAndClosingItResumesPlay) {
  BuildShopScene();
  PassLevels(2);
  // One used hint keeps level 3 from opening paused under the use-hint overlay, and none left
  // brings up the disabled button that leads to the shop.
  SaveManager::UsedHintCount(1);
  SaveManager::HintCount(0);
  Start(3);
  // Level 3 starts with the 3-2-1, so four seconds are enough to reach play.
  Seconds(4);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  Tap("GameView/HintGroup/DisabledHintButton");
  EXPECT_TRUE(Shown("HintShopMenu"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::Pausing);
  Back();
  EXPECT_FALSE(Shown("HintShopMenu"));
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace quorvel::testing
