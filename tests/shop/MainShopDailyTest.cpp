/*
 * Opens the main shop against a scripted server time and checks how a shop day behaves: when
 * offers are drawn or kept, how the countdown runs and what shows if no usable time arrives.
 * OpenAt supplies a time and runs frames until the wait ends; the outcome is then read from
 * SaveManager and the shop's widgets. Tests of silence, bad replies, worker threads and late
 * replies control the callback themselves. The draw rules are tested by seeding ThreadSafeRandom
 * and calling MainShopDraw::Draw. Saved values carry over between openings in one test, so their
 * order matters.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <set>
#include <thread>

#include "board/ThreadSafeRandom.h"
#include "platform/base/CrashReporter.h"
#include "shop/MainShopDraw.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopFixture.h"

namespace quorvel::testing {
namespace {

using Daily = ShopFixture;

// Reads the saved offers and draws nothing, so comparing two results tells whether an opening in
// between replaced them.
MainShopOffers Offers() { return MainShopDraw::Saved(); }
// The free brush needs both its type and its index to match, because the index is a position in
// the pool chosen by the type.
bool Same(const MainShopOffers& a, const MainShopOffers& b) {
  return a.freeBrushColorType == b.freeBrushColorType && a.freeBrushIndex == b.freeBrushIndex &&
         a.profilePackIndex == b.profilePackIndex && a.colorPackIndex == b.colorPackIndex &&
         a.brush_S_Index == b.brush_S_Index && a.brush_M_Index == b.brush_M_Index && a.brush_L_Index == b.brush_L_Index;
}

TEST_F(Daily, FreshInstallDrawsResetsTheVideoCountAndSavesTheNextMidnight) {
  // A leftover count from an earlier day; reading 0 after the opening shows that the new day
  // cleared it.
  SaveManager::WatchedRewardedVideoCountToday(12);
  OpenAt(kMidnight + 1);
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay));
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0);
  EXPECT_FALSE(loading);
  EXPECT_FALSE(ShopManager::isWaitingTimestamp);
  EXPECT_FALSE(shop->cannotConnectToServerCanvasObj->activeSelf());
  Frame();
  EXPECT_TRUE(shop->mainShopBottomCanvasScrollViewObj->activeSelf());
  // With 86,399.999 s left, the display rounds up to the full 24 hours.
  EXPECT_EQ(shop->refreshTimeText->text, "24:00:00");
  // Between the countdown's seconds the engine may sleep, but not past the next one.
  const double wait = engine.NextWakeTime() - engine.time();
  // The text changes about one second after it was set. A much shorter wait would wake the engine
  // for nothing, and one past 1.01 s would show the new second late.
  EXPECT_GT(wait, 0.5);
  EXPECT_LE(wait, 1.01);
  // One frame as long as the announced wait must be enough to reach the next second.
  Frame(static_cast<float>(wait));
  EXPECT_EQ(shop->refreshTimeText->text, "23:59:59");
}

TEST_F(Daily, SameServerDayKeepsTheOffersAndTheBoundaryStartsANewDay) {
  OpenAt(kMidnight + 5000);
  const MainShopOffers first = Offers();
  // A new draw would put this back to 0, so finding 7 after the reopenings proves that the day was
  // kept.
  SaveManager::WatchedRewardedVideoCountToday(7);
  // Whatever the draw would give, a kept day shows what was saved.
  for (int i = 0; i < 5; ++i) {
    // The last millisecond of the saved day, since the first opening stored kMidnight + kDay as
    // the boundary.
    OpenAt(kMidnight + kDay - 1);
    EXPECT_TRUE(Same(Offers(), first));
  }
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 7);
  // One millisecond is left, but the countdown starts from whole seconds rounded up, so it reads
  // 1. The tolerance covers a frame of 1/60 s, about 0.017.
  EXPECT_NEAR(shop->countdownSecondsInFloat, 1, 0.02);

  bool changed = false;
  // A fresh draw can repeat the old offers by chance, so up to four new days are tried and the
  // loop stops at the first difference.
  for (int day = 1; day <= 4 && !changed; ++day) {
    OpenAt(kMidnight + day * kDay);  // exactly the saved boundary
    EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0);
    EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + (day + 1) * kDay));
    changed = !Same(Offers(), first);
  }
  EXPECT_TRUE(changed) << "four new days drew the same seven offers";
}

TEST_F(Daily, UnreadableSavedBoundaryDrawsNewOffers) {
  // Covers a word, a negative number and 2^64, which is one more than an unsigned 64-bit integer
  // can hold.
  for (const char* saved : {"soon", "", "-5", "18446744073709551616"}) {
    // Set again in each pass, because the opening in the pass before replaced it with a valid
    // boundary.
    SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(saved);
    SaveManager::WatchedRewardedVideoCountToday(3);
    OpenAt(kMidnight + 1500);
    EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0) << saved;
    EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay)) << saved;
    // 1.5 s into the day leaves 86,398.5 s, which rounds up to 86,399.
    EXPECT_NEAR(shop->countdownSecondsInFloat, 86399, 0.02) << saved;
  }
}

// Opens twice at the same server time under different local time zones and expects identical
// results, so the day must come from the server time alone.
TEST_F(Daily, TheDeviceClockAndTimeZonePlayNoPart) {
  const char* old = getenv("TZ");
  // Copied before setenv runs, because the text getenv points to may change with the environment.
  // The pointer itself still tells later whether TZ was set at all.
  const std::string saved = old ? old : "";
  OpenAt(kMidnight + 3600000);
  const MainShopOffers first = Offers();
  const double countdown = shop->countdownSecondsInFloat;
  setenv("TZ", "America/Los_Angeles", 1);
  // Makes the C library read the changed TZ; setting the variable alone need not affect its local
  // time functions.
  tzset();
  OpenAt(kMidnight + 3600000);
  EXPECT_TRUE(Same(Offers(), first));
  EXPECT_DOUBLE_EQ(shop->countdownSecondsInFloat, countdown);
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay));
  // The environment belongs to the whole process, so the old state is restored for the tests that
  // follow, including the case where TZ was not set.
  if (old) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(Daily, NoReplyWithinEightSecondsShowsTheNotice) {
  // With no answer the fixture keeps the callback and the shop hears nothing. OpenAt cannot be
  // used here because it supplies an answer.
  answer.reset();
  shop->mainShopMenuObj->SetActive(true);
  ShopManager::InitializeMainShopMenu();
  EXPECT_TRUE(loading);
  // Stops just short of the 8 s limit; the 0.15 s further down brings the total to 8.05 s and
  // crosses it.
  Seconds(7.9f);
  EXPECT_TRUE(ShopManager::isWaitingTimestamp);
  EXPECT_FALSE(shop->cannotConnectToServerCanvasObj->activeSelf());
  // A second opening while waiting sends nothing.
  ShopManager::InitializeMainShopMenu();
  EXPECT_EQ(requests, 1);
  Seconds(0.15f);
  EXPECT_TRUE(shop->cannotConnectToServerCanvasObj->activeSelf());
  EXPECT_FALSE(ShopManager::isWaitingTimestamp);
  EXPECT_FALSE(loading);
  Frame();
  EXPECT_FALSE(shop->mainShopBottomCanvasScrollViewObj->activeSelf());
  // The next opening tries again and can succeed.
  OpenAt(kMidnight + 10);
  // The timed-out wait must not block a new request: the first opening sent one and this one sends
  // the second.
  EXPECT_EQ(requests, 2);
  EXPECT_FALSE(shop->cannotConnectToServerCanvasObj->activeSelf());
}

TEST_F(Daily, RefusalsAndBadRepliesShowTheNoticeAtOnceWithTheirReason) {
  // A reply of nullopt stands for a request that failed; status is the exact text the shop must
  // report for that reply.
  struct Case {
    std::optional<Json> reply;
    std::string status;
  } cases[] = {{std::nullopt, ServerTimeRequest::kRequestFailed},
               {Json{{"time", "later"}}, ServerTimeRequest::kParseFailed},
               {Json{{"other", 5}}, ServerTimeRequest::kParseFailed},
               // Not a whole number, or not a time a working clock shows.
               {Json{{"time", std::to_string(kMidnight)}}, ServerTimeRequest::kParseFailed},
               {Json{{"time", 1.5e12}}, ServerTimeRequest::kParseFailed},
               {Json{{"time", int64_t{32503680000000}}}, ServerTimeRequest::kParseFailed},  // the year 3000
               {Json{{"time", int64_t{1000000000000000000}}}, ServerTimeRequest::kParseFailed},
               {Json{{"time", kMidnight - 400 * kDay}}, ServerTimeRequest::kParseFailed},  // before the build
               {Json{{"time", 0}}, ServerTimeRequest::kParseFailed},
               {Json::array({1, 2}), "reply data is not a map"}};
  for (const Case& c : cases) {
    answer = c.reply;
    // Calls back from inside the request, so the refusal is known before the request returns. It
    // refers to the current case and is therefore replaced in each pass.
    server = [&c](std::function<void(ServerTimeRequest::Reply)> done) { done(c.reply); };
    shop->mainShopMenuObj->SetActive(true);
    ShopManager::InitializeMainShopMenu();
    // A refusal is known at once: the notice does not wait out the silence's 8 s.
    Seconds(0.1f);
    EXPECT_TRUE(shop->cannotConnectToServerCanvasObj->activeSelf()) << c.status;
    EXPECT_FALSE(ShopManager::isWaitingTimestamp) << c.status;
    EXPECT_EQ(shop->logString_CheckTimestampFromFirebase(), c.status);
    // A refused reply leaves no usable time behind, not even when it held a number.
    EXPECT_EQ(shop->lastTimestampInMilliSeconds(), -1);
  }
  // No refused reply may start a day, so the boundary still has the value of a fresh store.
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), "-1");
}

TEST_F(Daily, ReplyFromAWorkerThreadIsSeenByTheWait) {
  // Declared outside the callback so that the test can join it; destroying a thread that is still
  // joinable ends the program.
  std::thread worker;
  server = [&worker](std::function<void(ServerTimeRequest::Reply)> done) {
    // The callback is moved into the thread because it has to outlive the call that received it.
    worker = std::thread([done = std::move(done)] { done(Json{{"time", kMidnight + 42}}); });
  };
  shop->mainShopMenuObj->SetActive(true);
  ShopManager::InitializeMainShopMenu();
  // Joining first guarantees that the reply was delivered before the frames run, so the result
  // does not depend on thread timing.
  worker.join();
  // The wait runs with the engine's frames, so the delivered reply takes effect while these pass.
  Seconds(0.6f);
  EXPECT_EQ(shop->lastTimestampInMilliSeconds(), kMidnight + 42);
  EXPECT_EQ(shop->logString_CheckTimestampFromFirebase(), "Successed!");
  EXPECT_FALSE(shop->cannotConnectToServerCanvasObj->activeSelf());
}

// A boundary saved from a bad answer (the year 3000) is dropped at the next good one:
// a new day is drawn and the day's count reset, instead of the same day for ever.
TEST_F(Daily, ABoundaryFarAheadOfTheServerTimeStartsANewDay) {
  OpenAt(kMidnight + 5000);
  // Replaces the good boundary that the first opening saved.
  SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr("32503680000000");
  SaveManager::WatchedRewardedVideoCountToday(30);
  // Only one second after the first opening, so the unreasonable boundary is the sole cause of the
  // new day.
  OpenAt(kMidnight + 6000);
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay));
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0);
  EXPECT_FALSE(shop->cannotConnectToServerCanvasObj->activeSelf());
  // The year 3000 itself is refused before it can be saved.
  OpenAt(32503680000000);
  // The refused opening leaves the boundary of the last good one untouched.
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay));
  EXPECT_EQ(shop->logString_CheckTimestampFromFirebase(), ServerTimeRequest::kParseFailed);
}

TEST_F(Daily, ReplyAfterTheShopIsGoneIsHarmless) {
  answer.reset();
  shop->mainShopMenuObj->SetActive(true);
  ShopManager::InitializeMainShopMenu();
  // Destroys the shop while the fixture still holds the callback of its unanswered request.
  shop.reset();
  // Calling an empty std::function would throw, so the test stops here if no request was kept.
  ASSERT_TRUE(pending);
  pending(Json{{"time", kMidnight}});
  // The waiting flag is static and outlives a shop, so a second shop is built to see that nothing
  // stale blocks it.
  shop = std::make_unique<ShopManager>(*this, *this, checkout);
  EXPECT_FALSE(ShopManager::isWaitingTimestamp) << "the new shop can ask again";
}

TEST_F(Daily, CountdownTicksOnlyWhileOpenAndAsksAgainWhenItRunsOut) {
  OpenAt(kMidnight - 3000);  // three seconds before a midnight
  Frame();
  EXPECT_EQ(shop->refreshTimeText->text, "00:00:03");
  const double open = shop->countdownSecondsInFloat;
  EXPECT_NEAR(open, 3, 0.05);
  // Closing the menu must freeze the countdown, so ten seconds of frames leave the value exactly
  // equal.
  shop->mainShopMenuObj->SetActive(false);
  Seconds(10);
  EXPECT_DOUBLE_EQ(shop->countdownSecondsInFloat, open) << "closed: the countdown waits";
  shop->mainShopMenuObj->SetActive(true);
  // Set before the countdown ends, because the shop asks by itself. The old answer would put it
  // back to three seconds before midnight.
  answer = Json{{"time", kMidnight + 2}};
  // 2.5 of the 3 seconds pass without a request; the next 0.6 s brings the total to 3.1 and
  // triggers one.
  Seconds(2.5f);
  EXPECT_EQ(requests, 1);
  Seconds(0.6f);
  EXPECT_EQ(requests, 2) << "the end of the countdown asks the server again";
  // Gives the new wait time to take in the answer and start the next day.
  Seconds(0.6f);
  EXPECT_EQ(shop->refreshTimeText->text, "24:00:00");
  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), std::to_string(kMidnight + kDay));
}

// Ten minutes of 1/60 s frames with 86,000 s to go end at 85,400 s: in single
// precision the steps round away and the clock falls half a minute behind.
TEST_F(Daily, TheCountdownKeepsTimeFarFromMidnight) {
  OpenAt(kMidnight - 86000 * 1000LL);
  const double start = shop->countdownSecondsInFloat;
  ASSERT_NEAR(start, 86000, 0.1);
  // 600 s at 60 frames each makes 36,000 small subtractions, enough for rounding errors to add up
  // visibly.
  for (int frame = 0; frame < 600 * 60; ++frame) Frame();
  EXPECT_NEAR(shop->countdownSecondsInFloat, start - 600, 0.01);
  // 85,400 s is 23 hours (82,800), 43 minutes (2,580) and 20 seconds.
  EXPECT_EQ(shop->refreshTimeText->text, "23:43:20");
}

// With nothing left to sell, the draw must still return valid positions, and the opened shop must
// cover those offers as owned.
TEST_F(Daily, OwnedEverythingStillOffersSomethingThatShowsAsTaken) {
  SaveManager::UnlockedColor_S(std::vector<bool>(GlobalValue::userColorPool_S().size(), true));
  SaveManager::UnlockedColor_M(std::vector<bool>(GlobalValue::userColorPool_M().size(), true));
  SaveManager::UnlockedColor_L(std::vector<bool>(GlobalValue::userColorPool_L().size(), true));
  SaveManager::UnlockedShopColorPack(std::vector<bool>(GlobalValue::shopColorPackPool().size(), true));
  SaveManager::UnlockedShopProfilePack(std::vector<bool>(GlobalValue::shopProfilePackPool().size(), true));
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    ThreadSafeRandom::Seed(seed);
    const MainShopOffers o = MainShopDraw::Draw();
    // Asserted rather than expected, because the next check uses the type to choose a pool.
    ASSERT_GE(o.freeBrushColorType, 0);
    ASSERT_LE(o.freeBrushColorType, 2);
    EXPECT_LT(o.freeBrushIndex, static_cast<int>(ShopCatalog::ShopColorPool(o.freeBrushColorType).size()));
    EXPECT_LT(o.profilePackIndex, static_cast<int>(GlobalValue::shopProfilePackPool().size()));
    EXPECT_LT(o.colorPackIndex, static_cast<int>(GlobalValue::shopColorPackPool().size()));
    // Rules out negative positions, which the upper bounds above would let through.
    for (int i : {o.freeBrushIndex, o.profilePackIndex, o.colorPackIndex, o.brush_S_Index, o.brush_M_Index, o.brush_L_Index})
      EXPECT_GE(i, 0);
  }
  OpenAt(kMidnight);
  // The free diamond overlay is left out because it depends on the day's video count, not on
  // ownership.
  for (Node* overlay : {shop->brush_S_DisabledFakeButton, shop->brush_M_DisabledFakeButton, shop->brush_L_DisabledFakeButton,
                        shop->colorPackDisabledFakeButton, shop->profilePackDisabledFakeButton, shop->freeBrushDisabledFakeButton})
    EXPECT_TRUE(overlay->activeSelf());
  // A bought pack shows all its colours (up to the slots).
  const ShopColorPack& pack = GlobalValue::shopColorPackPool()[static_cast<size_t>(Offers().colorPackIndex)];
  size_t shown = 0;
  for (Node* slot : shop->colorPack_Brush_S_Objs) shown += slot->activeSelf() ? 1 : 0;
  // The fixture builds three S slots, so a pack with five S colours would light three and a pack
  // with two would light two.
  EXPECT_EQ(shown, std::min<size_t>(pack.colorIndex_S.size(), 3));
}

TEST_F(Daily, FreeBrushIsNeverTheColourOnSale) {
  // S has exactly one unowned shop colour: it is on sale and cannot be the free brush.
  std::vector<bool> s(GlobalValue::userColorPool_S().size(), true);
  // The pool maps a shop position to a colour number. Ownership is stored by colour number while
  // offers hold positions, so the draw is expected to return 5 and not this value.
  const int only = GlobalValue::shopColorPool_S()[5];
  s[static_cast<size_t>(only)] = false;
  SaveManager::UnlockedColor_S(s);
  std::set<int> classes;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    ThreadSafeRandom::Seed(seed);
    const MainShopOffers o = MainShopDraw::Draw();
    EXPECT_EQ(o.brush_S_Index, 5);
    // The last unowned S colour is taken by the sale, which leaves the free brush nothing to pick
    // in that class.
    EXPECT_NE(o.freeBrushColorType, 0) << seed;
    // Type 0 is ruled out above, so 1 means M and otherwise L.
    const int sale = o.freeBrushColorType == 1 ? o.brush_M_Index : o.brush_L_Index;
    EXPECT_NE(o.freeBrushIndex, sale) << seed;
    EXPECT_FALSE(ShopCatalog::IsColorOwned(o.freeBrushColorType,
                                           ShopCatalog::ShopColorAt(o.freeBrushColorType, o.freeBrushIndex)));
    classes.insert(o.freeBrushColorType);
  }
  // Both remaining classes must turn up over the 200 seeds; a draw that fell back to one fixed
  // class would fail here.
  EXPECT_EQ(classes, (std::set<int>{1, 2}));
}

TEST_F(Daily, UnownedPacksArePreferred) {
  std::vector<bool> packs(GlobalValue::shopColorPackPool().size(), true);
  // Leaves a single unowned pack, so the result must be 6 for any seed. The pool needs at least
  // seven packs for this position to exist.
  packs[6] = false;
  SaveManager::UnlockedShopColorPack(packs);
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    ThreadSafeRandom::Seed(seed);
    EXPECT_EQ(MainShopDraw::Draw().colorPackIndex, 6);
  }
}

TEST_F(Daily, PackNotBoughtShowsOnlyTheColoursThePlayerLacks) {
  // Chooses the pack directly, with no draw and no server time; setupMainShopItems then works from
  // the saved index.
  SaveManager::SavedMainShopColorPackIndex(0);
  const ShopColorPack& pack = GlobalValue::shopColorPackPool()[0];
  // The test relies on pack 0 having one S colour, so that owning it empties the whole row.
  ASSERT_EQ(pack.colorIndex_S.size(), 1u);
  ShopCatalog::UnlockColors(0, pack.colorIndex_S);
  shop->setupMainShopItems();
  EXPECT_FALSE(shop->colorPack_Brush_S_Canvas->activeSelf()) << "its only S colour is owned";
  EXPECT_TRUE(shop->colorPack_Brush_L_Canvas->activeSelf());
  EXPECT_TRUE(shop->colorPack_Brush_L_Objs[0]->activeSelf());
  // Slots beyond the colours to show must be switched off, not left as they were.
  EXPECT_FALSE(shop->colorPack_Brush_L_Objs[1]->activeSelf());
  // Bought, it shows the owned colour too.
  SaveManager::UnlockedShopColorPack({true});
  // Saving the purchase does not redraw the widgets, so the setup runs again to show it.
  shop->setupMainShopItems();
  EXPECT_TRUE(shop->colorPack_Brush_S_Canvas->activeSelf());
}

}  // namespace
}  // namespace quorvel::testing
