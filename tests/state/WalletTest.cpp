// The wallet: a purchase is checked first and then written whole, once; a refused one
// and a failing one change nothing.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "data/GlobalValue.h"
#include "state/FreshDataFolder.h"
#include "state/SaveManager.h"
#include "state/Wallet.h"

namespace quorvel::testing {
namespace {

class WalletTest : public FreshDataFolder {
 protected:
  // OnDisk loads a second store from the file, so changes not yet flushed stay invisible to these
  // two.
  int DiskDiamonds() const { return OnDisk().GetInt(GlobalValue::diamondCount, 0); }
  // The fallback 3 is a count no test here stores, so a missing key cannot look like a match.
  int DiskHints() const { return OnDisk().GetInt(GlobalValue::hintCount, 3); }
};

TEST_F(WalletTest, SpendChecksTheBalanceThenDebitsAndGrantsInOneWrite) {
  struct Case {
    int balance, price;
    std::optional<std::string> refusal;
  } cases[] = {{10, 5, std::nullopt}, {5, 5, std::nullopt}, {4, 5, "not enough diamonds"},
               {10, 0, std::nullopt}, {10, -1, "not for sale"}};
  // Price equal to balance is the boundary: 5 - 5 leaves 0 and is still a purchase, while a price
  // of 0 is free and -1 is refused.
  for (const Case& c : cases) {
    ResetStore();
    Wallet wallet(Store());
    SaveManager::Diamond(c.balance);
    SaveManager::HintCount(0);
    // Shows whether the goods ran at all; a refusal must come before them.
    bool granted = false;
    // Inside the purchase nothing reaches the disk, though the hint count's setter flushes.
    const auto result = wallet.Spend(c.price, [&] {
      granted = true;
      SaveManager::HintCount(5);
      EXPECT_EQ(DiskHints(), 0) << c.balance << "/" << c.price;
      EXPECT_EQ(DiskDiamonds(), c.balance) << c.balance << "/" << c.price;
    });
    EXPECT_EQ(result, c.refusal) << c.balance << "/" << c.price;
    const bool bought = !c.refusal;
    EXPECT_EQ(granted, bought);
    EXPECT_EQ(wallet.Balance(), bought ? c.balance - c.price : c.balance);
    EXPECT_EQ(DiskDiamonds(), wallet.Balance()) << "written together once done";
    EXPECT_EQ(DiskHints(), bought ? 5 : 0);
  }
}

TEST_F(WalletTest, GoodsThatFailUndoTheDebitAndFlushesResumeAfterwards) {
  Wallet wallet(Store());
  SaveManager::Diamond(10);
  SaveManager::HintCount(1);
  const auto result = wallet.Spend(5, [] {
    // Changed before the throw, so there is a grant to undo as well as the debit: hints go 1, 6, 1
    // and diamonds return to 10.
    SaveManager::HintCount(6);
    throw std::runtime_error("no room");
  });
  // The exception ends inside Spend and comes out as a refusal text.
  EXPECT_EQ(result, "the purchase failed");
  EXPECT_EQ(wallet.Balance(), 10);
  EXPECT_EQ(SaveManager::HintCount(), 1);
  EXPECT_EQ(DiskDiamonds(), 10);
  EXPECT_EQ(DiskHints(), 1);
  SaveManager::HintCount(2);  // flushes on its own again
  EXPECT_EQ(DiskHints(), 2);
}

TEST_F(WalletTest, EarnAddsWithItsGoodsAndHoldsAtTheIntRange) {
  Wallet wallet(Store());
  SaveManager::Diamond(3);
  SaveManager::WatchedRewardedVideoCountToday(0);
  wallet.Earn(5, [] { SaveManager::WatchedRewardedVideoCountToday(1); });
  EXPECT_EQ(DiskDiamonds(), 8);
  EXPECT_EQ(OnDisk().GetInt(GlobalValue::watchedRewardedVideoCountToday, 0), 1);
  // 8 plus the largest int would overflow, so the balance stops at the maximum; this call brings
  // no goods.
  wallet.Earn(std::numeric_limits<int>::max());
  EXPECT_EQ(wallet.Balance(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace quorvel::testing
