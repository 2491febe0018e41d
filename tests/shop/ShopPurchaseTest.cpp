/*
 * Buys the shop's offers as a player would and checks the diamonds, ownership, logged events and
 * sounds that result. Click presses a product's button, Answer replies to the dialog, and the
 * outcome is read from SaveManager, ShopCatalog and the fixture's records. Some tests call the buy
 * methods directly to skip the dialog. The last two tests cover rewards earned with videos, where
 * GetFreeBrush stands for the payout after a video.
 */
#include <gtest/gtest.h>

#include "shop/ShopCatalog.h"
#include "shop/ShopFixture.h"

namespace quorvel::testing {
namespace {

// Fixes the offers by saving their positions, so no draw or server time is involved and the tests
// know what is on sale.
class ShopPurchaseTest : public ShopFixture {
 protected:
  // Offers: profile pack 2, colour pack 3, shop pool position 4 of each class.
  void SetUp() override {
    // Runs first because it opens the store that receives the positions below.
    ShopFixture::SetUp();
    SaveManager::SavedMainShopProfilePackIndex(2);
    SaveManager::SavedMainShopColorPackIndex(3);
    SaveManager::SavedMainShopBrush_S_Index(4);
    SaveManager::SavedMainShopBrush_M_Index(4);
    SaveManager::SavedMainShopBrush_L_Index(4);
  }
  void Click(ShopProduct p) {
    switch (p) {
      case ShopProduct::ProfilePack: return shop->onClickProfilePackBuyingButton();
      case ShopProduct::ColorPack: return shop->onClickColorPackBuyingButton();
      case ShopProduct::BrushS: return shop->onClickBrush_S_BuyingButton();
      case ShopProduct::BrushM: return shop->onClickBrush_M_BuyingButton();
      case ShopProduct::BrushL: return shop->onClickBrush_L_BuyingButton();
    }
  }
  // Grants the product without a purchase, so no diamonds are needed, and confirms that before the
  // test relies on it.
  static void MarkOwned(ShopProduct p) {
    ShopCatalog::Unlock(p, nullptr);
    ASSERT_TRUE(ShopCatalog::IsOwned(p));
  }
};

// Serves as the label in failure messages and as the event name a purchase is expected to log.
const char* Name(ShopProduct p) { return ShopCatalog::EventName(p); }

TEST_F(ShopPurchaseTest, ExactlyEnoughDiamondsBuysAndLeavesNone) {
  // Brushes first: a pack may hold the colour on sale.
  for (ShopProduct p : {ShopProduct::BrushS, ShopProduct::BrushM, ShopProduct::BrushL, ShopProduct::ColorPack,
                        ShopProduct::ProfilePack}) {
    const int price = ShopCatalog::Price(p);
    // A price of 0 would make the later check for an empty balance meaningless.
    ASSERT_GT(price, 0) << Name(p);
    SaveManager::Diamond(price);
    // Cleared for each product, so the count of one below belongs to this purchase alone.
    events.clear();
    Click(p);
    // The click must only ask; the purchase itself waits for the answer.
    ASSERT_EQ(Boxes(), 1) << Name(p);
    EXPECT_EQ(BoxBody(), "Get this item for " + std::to_string(price) + " diamonds?") << Name(p);
    Answer("YES(confirm)");
    EXPECT_EQ(Boxes(), 0) << Name(p);
    EXPECT_EQ(SaveManager::Diamond(), 0) << Name(p);
    EXPECT_TRUE(ShopCatalog::IsOwned(p)) << Name(p);
    ASSERT_EQ(events.size(), 1u) << Name(p);
    EXPECT_EQ(events[0].first, Name(p));
    // The event must report the position that was on offer, in the name=value form the fixture
    // records.
    EXPECT_EQ(events[0].second, "index=" + std::to_string(ShopCatalog::OfferIndex(p)));
    EXPECT_EQ(audio.effects.back(), "shopping");
  }
  EXPECT_TRUE(shop->brush_S_DisabledFakeButton->activeSelf()) << "the owned overlay covers a bought brush";
}

// One diamond below the price is the closest case that must fail. It must leave the balance
// untouched and lead to the diamond shop.
TEST_F(ShopPurchaseTest, OneDiamondShortAsksToOpenTheDiamondShop) {
  for (ShopProduct p : ShopCatalog::allProducts) {
    SaveManager::Diamond(ShopCatalog::Price(p) - 1);
    Click(p);
    ASSERT_EQ(Boxes(), 1) << Name(p);
    EXPECT_EQ(BoxBody(), "You don't have enough diamonds. Get some more?");
    Answer("YES(confirm)");
    EXPECT_EQ(Boxes(), 0);
    EXPECT_FALSE(ShopCatalog::IsOwned(p)) << Name(p);
    EXPECT_EQ(SaveManager::Diamond(), ShopCatalog::Price(p) - 1);
  }
  // One opening for each of the five products, all answered with yes.
  EXPECT_EQ(diamondShopOpened, 5);
  SaveManager::Diamond(0);
  Click(ShopProduct::BrushS);
  Answer("NO");
  // Declining must leave the count where the loop left it.
  EXPECT_EQ(diamondShopOpened, 5);
  EXPECT_EQ(audio.effects.back(), "normal_click");
}

TEST_F(ShopPurchaseTest, AlreadyOwnedOnlyToasts) {
  for (ShopProduct p : ShopCatalog::allProducts) {
    MarkOwned(p);
    // Plenty of diamonds, so ownership is the one thing that can stop the purchase.
    SaveManager::Diamond(1000);
    Click(p);
    // Ownership is checked before any dialog appears, so an owned item cannot be paid for twice.
    EXPECT_EQ(Boxes(), 0) << Name(p);
    EXPECT_EQ(LastToast(), "You've already unlocked this item") << Name(p);
    EXPECT_EQ(SaveManager::Diamond(), 1000);
  }
}

TEST_F(ShopPurchaseTest, CancelAndChangesBeforeTheAnswerChangeNothing) {
  SaveManager::Diamond(100);
  Click(ShopProduct::ColorPack);
  Answer("Cancel");
  EXPECT_EQ(audio.effects.back(), "normal_click");
  EXPECT_FALSE(ShopCatalog::IsOwned(ShopProduct::ColorPack));
  // The diamonds went elsewhere while the dialog was up.
  Click(ShopProduct::ColorPack);
  // The balance was enough when the dialog opened, so the confirmation has to check it again.
  // Relying on the earlier check would hand out the pack unpaid or push the balance below zero.
  SaveManager::Diamond(0);
  Answer("YES(confirm)");
  EXPECT_FALSE(ShopCatalog::IsOwned(ShopProduct::ColorPack));
  EXPECT_EQ(SaveManager::Diamond(), 0);
  // Neither the cancelled nor the failed attempt may be logged as a purchase.
  EXPECT_TRUE(events.empty());
}

TEST_F(ShopPurchaseTest, ProfilePackUnlocksPicturesThenColoursThenItsFlag) {
  const ProfilePack& pack = GlobalValue::shopProfilePackPool()[2];
  SaveManager::Diamond(pack.price);
  // Called directly, so no dialog needs an answer, and the balance matches the price exactly.
  shop->buyProfilePack();
  EXPECT_EQ(unlockedPictures, pack.profileIndex);
  for (int c : pack.colorIndex_S) EXPECT_TRUE(ShopCatalog::IsColorOwned(0, c));
  for (int c : pack.colorIndex_M) EXPECT_TRUE(ShopCatalog::IsColorOwned(1, c));
  for (int c : pack.colorIndex_L) EXPECT_TRUE(ShopCatalog::IsColorOwned(2, c));
  EXPECT_TRUE(SaveManager::UnlockedShopProfilePack()[2]);
  // The neighbouring flag shows that just the bought pack was marked.
  EXPECT_FALSE(SaveManager::UnlockedShopProfilePack()[1]);
}

TEST_F(ShopPurchaseTest, ColourPackWhoseColoursAreOwnedStillCostsItsPrice) {
  const ShopColorPack& pack = GlobalValue::shopColorPackPool()[3];
  ShopCatalog::UnlockColors(0, pack.colorIndex_S);
  ShopCatalog::UnlockColors(1, pack.colorIndex_M);
  ShopCatalog::UnlockColors(2, pack.colorIndex_L);
  // One diamond more than the price: the 1 left over proves that the full price was charged, with
  // no discount for owned colours.
  SaveManager::Diamond(pack.price + 1);
  shop->buyColorPack();
  EXPECT_EQ(SaveManager::Diamond(), 1);
  EXPECT_TRUE(SaveManager::UnlockedShopColorPack()[3]);
}

TEST_F(ShopPurchaseTest, ColourZeroIsOwnedWhateverIsStored) {
  // Stores colour 0 as locked too, so the check below shows that the stored flag is not what
  // decides.
  SaveManager::UnlockedColor_S(std::vector<bool>(GlobalValue::userColorPool_S().size(), false));
  EXPECT_TRUE(ShopCatalog::IsColorOwned(0, 0));
  ShopCatalog::UnlockColors(0, {5});
  // Reads the stored flags back: unlocking colour 5 also saved colour 0 as owned, while its
  // neighbour 6 stayed locked.
  const std::vector<bool> s = SaveManager::UnlockedColor_S();
  EXPECT_TRUE(s[0]);
  EXPECT_TRUE(s[5]);
  EXPECT_FALSE(s[6]);
}

TEST_F(ShopPurchaseTest, OffersOutsideTheirTablesCannotBeBought) {
  // One position lies past the end of its table and the other below zero, so both ends of the
  // range are covered.
  SaveManager::SavedMainShopColorPackIndex(99);
  SaveManager::SavedMainShopBrush_S_Index(-3);
  // Enough to pay, so the invalid position must be what stops the purchase.
  SaveManager::Diamond(1000);
  shop->buyColorPack();
  shop->buyColorBrush_S();
  EXPECT_EQ(SaveManager::Diamond(), 1000);
  EXPECT_TRUE(events.empty());
}

TEST_F(ShopPurchaseTest, FreeBrushNeedsAVideoAndIsGrantedWithoutCost) {
  SaveManager::SavedMainShopFreeBrushColorType(1);
  SaveManager::SavedMainShopFreeBrushIndex(7);
  // The saved free brush index is a position in the shop pool, while ownership is tracked by
  // colour number.
  const int colour = GlobalValue::shopColorPool_M()[7];
  shop->onClickFreeBrushButton();
  // The click asks for a video and grants nothing yet; the brush comes with GetFreeBrush below.
  EXPECT_EQ(brushVideos, 1);
  SaveManager::Diamond(3);
  ShopManager::GetFreeBrush();
  EXPECT_TRUE(ShopCatalog::IsColorOwned(1, colour));
  EXPECT_EQ(SaveManager::Diamond(), 3);
  // A free brush is not a purchase, so it leaves no purchase event.
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(shop->freeBrushDisabledFakeButton->activeSelf());
  shop->onClickFreeBrushButton();
  // Still 1: an owned free brush gives a toast instead of starting another video.
  EXPECT_EQ(brushVideos, 1);
  EXPECT_EQ(LastToast(), "You've already unlocked this item");
  // A video that pays out after the shop is gone grants nothing.
  SaveManager::SavedMainShopFreeBrushIndex(8);
  // GetFreeBrush is static, so a late payout can still call it when no shop exists.
  shop.reset();
  ShopManager::GetFreeBrush();
  EXPECT_FALSE(ShopCatalog::IsColorOwned(1, GlobalValue::shopColorPool_M()[8]));
}

// Thirty-one diamond videos a day (allowed while the count is at most 30): once the
// thirty-first is watched the buttons dim and say so.
TEST_F(ShopPurchaseTest, FreeDiamondsDimOnceTheDaysThirtyOneVideosAreWatched) {
  // A video is available throughout the loop, so the count alone decides whether the buttons dim.
  videoReady = true;
  // Tests both sides of the limit: 30 watched still allows the thirty-first, and 31 does not.
  for (int watched : {0, 30, 31, 32}) {
    SaveManager::WatchedRewardedVideoCountToday(watched);
    ShopManager::CheckMainShopMenuRewardedAdsButtonsStatus();
    shop->UpdateMainShopButtonsStatus();
    const bool over = watched > 30;
    EXPECT_FLOAT_EQ(watchImage->image()->color.a, over ? 0.5f : 1.0f) << watched;
    EXPECT_EQ(shop->freeDiamondDisabledFakeButton->activeSelf(), over) << watched;
  }
  videoReady = false;
  // The count is back at 0, so the dimming checked next comes from having no video ready.
  SaveManager::WatchedRewardedVideoCountToday(0);
  ShopManager::CheckAllShopsRewardedAdsButtonsStatus();
  EXPECT_FLOAT_EQ(watchImage->image()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(watchImage->image()->color.r, palette::panel.r) << "only the alpha changes";
}

}  // namespace
}  // namespace quorvel::testing
