/*
 * Runs the main shop's day, its purchases and the video buttons. InitializeMainShopMenu sends the
 * time request and starts a coroutine that polls for the answer; a good time keeps the saved
 * offers or draws new ones, and the widgets are then filled from the saved state. Update counts
 * the day down and enters the same path again at zero. A purchase goes from the click through
 * ownership and balance checks to the checkout, which receives the price, the goods and the
 * follow-up as one Purchase. The static entry points reach the widgets through the registered
 * instance.
 */
#include "shop/ShopManager.h"

#include "state/Wallet.h"

#include <cmath>
#include <exception>

#include "board/ColorText.h"
#include "data/GlobalValue.h"
#include "platform/base/CrashReporter.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/ColourAssistSetting.h"
#include "services/SoundBase.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"
#include "shop/MainShopDay.h"
#include "shop/MainShopDraw.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return TextManager::localizeText(phrase); }

// Null is accepted because the scene may leave widgets out. SetActive is called only on a change,
// as Update comes through here every frame.
void Show(Node* n, bool on) {
  if (n && n->activeSelf() != on) n->SetActive(on);
}

bool Shown(const Node* n) { return n && n->activeInHierarchy(); }

void SetText(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}

// The two bytes are the UTF-8 multiplication sign, so Times(30) gives "×30".
std::string Times(int n) { return "\xC3\x97" + std::to_string(n); }

// A palette colour as the widgets draw it; the parser falls back on bad text.
Color PaletteColor(int colorClass, int colorIndex) {
  // An index outside the pool, such as the -1 of an unknown shop position, gives the locked
  // colour. Pool colours are drawn fully opaque, with alpha 255.
  const std::vector<std::string>& pool = ShopCatalog::UserColorPool(colorClass);
  if (colorIndex < 0 || static_cast<size_t>(colorIndex) >= pool.size()) return palette::locked;
  const PackedColor c = ColorText::GetColor32FromString(pool[static_cast<size_t>(colorIndex)]);
  return ColourAssistSetting::Drawn(Color::Bytes(c.r, c.g, c.b, 255));
}

void Tint(Image* image, Color c) {
  if (image && !(image->color == c)) image->color = c;
}

}  // namespace

ShopManager::ShopManager(ShopGame& game, ShopProfiles& profiles, Checkout& checkout)
    : game_(game), profiles_(profiles), checkout_(checkout) {
  // The first shop alive stays registered; a second one does not take its place.
  if (!instance_) instance_ = this;
  // A wait cut short by an earlier shop's end must not hold the next one.
  isWaitingTimestamp = false;
}

ShopManager::~ShopManager() {
  // Only the registered shop clears the statics, so the end of another one leaves them alone.
  if (instance_ == this) {
    instance_ = nullptr;
    isWaitingTimestamp = false;
  }
}

// ---- Daily offers ----

void ShopManager::InitializeMainShopMenu() {
  // While a wait is running a second call does nothing, so the loading canvas is switched on once
  // per wait and the coroutine switches it off. The request goes before the wait because Send
  // resets the timestamp and the failure flag that the wait polls.
  ShopManager* shop = instance_;
  if (!shop || isWaitingTimestamp) return;
  shop->game_.EnableLoadingCanvas(true);
  shop->CheckTimestampFromFirebase();
  shop->waitForTimestampSync();
}

// Draws new offers at once, but leaves the saved day boundary, the countdown and the day's video
// count as they are.
void ShopManager::ForceToRefreshMainShopItems() {
  if (instance_) instance_->refreshMainShopItems();
}

void ShopManager::CheckTimestampFromFirebase() {
  showMainShopFailToConnectUI(false);
  // Send calls this lambda before it returns, so capturing this does not outlive the shop; only
  // done travels on with the request.
  request_.Send([this](std::function<void(ServerTimeRequest::Reply)> done) { game_.CallGetTimestamp(std::move(done)); });
}

void ShopManager::waitForTimestampSync() {
  if (isWaitingTimestamp) return;
  waitTask_ = StartTask(waitForTimestampCor());
}

Task ShopManager::waitForTimestampCor() {
  // Leaves the flag set, since it belongs to the wait already running.
  if (isWaitingTimestamp) co_return;
  isWaitingTimestamp = true;
  // Silence waits the whole time; a refusal or a bad answer ends the wait at once
  // (within a short look, in game time like the wait itself).
  const int looks = static_cast<int>(std::lround(kWaitSteps * kWaitStepSeconds / kFailureLookSeconds));
  // Never end inside StartTask: the task's handle is kept by the caller.
  co_await NextFrame{};
  // 16 steps of 0.5 s cut into looks of 0.1 s make 80 looks, about 8 seconds at most. The test
  // comes before the sleep, so an answer that is already there costs no further wait.
  for (int look = 0; look < looks && request_.timestamp() <= 0 && !request_.failed(); ++look) {
    co_await WaitForSeconds{kFailureLookSeconds};
  }
  // Running out of looks and a failed request both end here, as neither leaves a positive
  // timestamp.
  if (request_.timestamp() <= 0) {
    Log("[ShopManager] Cannot get timestamp");
    showMainShopFailToConnectUI(true);
  } else if (checkMainShopItemsWithCurrentTime()) {
    CheckMainShopMenuRewardedAdsButtonsStatus();
  } else {
    Log("[ShopManager] Cannot get timestamp");
    showMainShopFailToConnectUI(true);
    // Back to -1, so that Update hides the offers instead of counting down on a day that was not
    // set up.
    request_.timestamp(-1);
    request_.status("Failed to parse current time and setup shop");
  }
  Log("Checking time result: " + request_.status());
  // Every outcome above comes down to these two lines. Without them the loading canvas would stay
  // up and InitializeMainShopMenu would refuse each later call.
  game_.EnableLoadingCanvas(false);
  isWaitingTimestamp = false;
}

bool ShopManager::checkMainShopItemsWithCurrentTime() {
  try {
    const int64_t t = request_.timestamp();
    // Inside the saved day the offers are only shown again; otherwise a new day begins and the
    // saved boundary moves.
    if (MainShopDay::IsSameDay(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), t)) {
      setupMainShopItems();
    } else {
      // The count is cleared before the refresh, because the refresh sets the free diamond button
      // from it.
      SaveManager::WatchedRewardedVideoCountToday(0);
      refreshMainShopItems();
      // Saved after the draw: if drawing throws, the old boundary stays and the next check draws
      // again. For t = 1700000000000 the boundary is 1700064000000.
      SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(std::to_string(MainShopDay::NextBoundary(t)));
      const std::optional<int64_t> back =
          MainShopDay::ParseInt64(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr());
      // The boundary is read back from the save, so a value that was not kept as a readable time
      // ahead of t is reported as a failure.
      if (!back) {
        const char* line = "[ShopManager][checkMainShopItemsWithCurrentTime] Fail to parse time (twice)";
        Log(line);
        CrashReporter::Breadcrumb(line);
        return false;
      }
      if (*back < 0 || *back <= t) {
        const char* line = "[ShopManager][checkMainShopItemsWithCurrentTime] Fail to create valid time";
        Log(line);
        CrashReporter::Breadcrumb(line);
        return false;
      }
    }
    // Counted from the server time, not from the boundary. For t = 1700000000000 this gives 64000
    // seconds, shown as 17:46:40.
    countdownSecondsInFloat = MainShopDay::CountdownSeconds(t);
    shownCountdownSecond_ = -1;
    return true;
  } catch (const std::exception& e) {
    // Anything thrown while drawing, saving or filling widgets becomes false, which the waiting
    // coroutine shows as a failed connection.
    Log(std::string("[ShopManager] Failed to get shop items: ") + e.what());
    return false;
  }
}

void ShopManager::refreshMainShopItems() {
  // The offers pass through the save and setupMainShopItems reads them back, so a new day and a
  // kept day fill the widgets the same way.
  MainShopDraw::Save(MainShopDraw::Draw());
  setupMainShopItems();
}

void ShopManager::setupMainShopItems() {
  const MainShopOffers o = MainShopDraw::Saved();
  SetText(freeDiamondAmountText, Times(GlobalValue::diamondAmountOfWatchingAds));
  SetText(brush_S_PriceText, Times(GlobalValue::priceOfBrushS));
  SetText(brush_M_PriceText, Times(GlobalValue::priceOfBrushM));
  SetText(brush_L_PriceText, Times(GlobalValue::priceOfBrushL));
  // Price is -1 for an offer outside its table; the text then shows ×0, and the offer counts as
  // owned.
  SetText(profilePackPriceText, Times(std::max(0, ShopCatalog::Price(ShopProduct::ProfilePack))));
  SetText(colorPackPriceText, Times(std::max(0, ShopCatalog::Price(ShopProduct::ColorPack))));
  UpdateMainShopButtonsStatus();
  // ClassOf turns an unset type of -1 into class L, so the pool lookup always gets one of the
  // three classes.
  const int freeClass = ShopCatalog::ClassOf(o.freeBrushColorType);
  Tint(freeBrushColorImage, PaletteColor(freeClass, ShopCatalog::ShopColorAt(freeClass, o.freeBrushIndex)));
  showProfilePack(o.profilePackIndex);
  showColorPack(o.colorPackIndex);
  const std::vector<Image*>* brushes[3] = {&brush_S_BrushObjs, &brush_M_BrushObjs, &brush_L_BrushObjs};
  const int offers[3] = {o.brush_S_Index, o.brush_M_Index, o.brush_L_Index};
  // c is both the place in the two arrays and the colour class (0 S, 1 M, 2 L), so their order
  // must stay. Only the first image of a row is tinted.
  for (int c = 0; c < 3; ++c) {
    const std::vector<Image*>& row = *brushes[c];
    if (!row.empty()) Tint(row[0], PaletteColor(c, ShopCatalog::ShopColorAt(c, offers[c])));
  }
}

void ShopManager::showProfilePack(int pack) {
  const auto& pool = GlobalValue::shopProfilePackPool();
  // A position outside the pool leaves the widgets as they were.
  if (pack < 0 || static_cast<size_t>(pack) >= pool.size()) return;
  const ProfilePack& p = pool[static_cast<size_t>(pack)];
  Show(profilePack_ProfileCanvas, !p.profileIndex.empty());
  // One slot per picture: a pack with two pictures shows slots 0 and 1 and hides the rest.
  for (size_t i = 0; i < profilePack_ProfileObjs.size(); ++i) Show(profilePack_ProfileObjs[i], i < p.profileIndex.size());
  // The countdown's second drawing replaces the first instead of stacking on it.
  profiles_.DestroyMainShopProfilePackageProfiles();
  profiles_.AddProfileToMainShopProfilePackage(p.profileIndex);
  const bool bought = ShopCatalog::IsPackOwned(SaveManager::UnlockedShopProfilePack(), pack);
  fillSwatchRow(bought, 0, p.colorIndex_S, profilePack_Brush_S_Objs, profilePack_Brush_S_Canvas);
  fillSwatchRow(bought, 1, p.colorIndex_M, profilePack_Brush_M_Objs, profilePack_Brush_M_Canvas);
  fillSwatchRow(bought, 2, p.colorIndex_L, profilePack_Brush_L_Objs, profilePack_Brush_L_Canvas);
}

void ShopManager::showColorPack(int pack) {
  const auto& pool = GlobalValue::shopColorPackPool();
  if (pack < 0 || static_cast<size_t>(pack) >= pool.size()) return;
  const ShopColorPack& p = pool[static_cast<size_t>(pack)];
  const bool bought = ShopCatalog::IsPackOwned(SaveManager::UnlockedShopColorPack(), pack);
  fillSwatchRow(bought, 0, p.colorIndex_S, colorPack_Brush_S_Objs, colorPack_Brush_S_Canvas);
  fillSwatchRow(bought, 1, p.colorIndex_M, colorPack_Brush_M_Objs, colorPack_Brush_M_Canvas);
  fillSwatchRow(bought, 2, p.colorIndex_L, colorPack_Brush_L_Objs, colorPack_Brush_L_Canvas);
}

void ShopManager::fillSwatchRow(bool bought, int colorClass, const std::vector<int>& colors,
                                const std::vector<Node*>& slots, Node* row) {
  // Fills the slots from left to right with the pack's colours, leaving out owned ones until the
  // pack is bought. With colours 4, 7, 9, where 7 is owned, and three slots, an unbought pack
  // shows 4 and 9 and hides the third slot; a bought one shows all three. Colours beyond the last
  // slot are not shown, and a null slot still uses up its colour.
  size_t cursor = 0;
  bool any = false;
  for (Node* slot : slots) {
    if (!bought)
      while (cursor < colors.size() && ShopCatalog::IsColorOwned(colorClass, colors[cursor])) ++cursor;
    if (cursor < colors.size()) {
      if (slot) Tint(slot->image(), PaletteColor(colorClass, colors[cursor]));
      Show(slot, true);
      any = true;
      ++cursor;
    } else {
      Show(slot, false);
    }
  }
  // With no swatch left, for instance when the player owns each colour listed for this class, the
  // whole row is hidden.
  Show(row, any);
}

void ShopManager::showMainShopUI(bool b) {
  // Read before Show changes it: Update calls this every frame, and the breadcrumb should mark
  // only a real change.
  const bool was = mainShopBottomCanvasScrollViewObj && mainShopBottomCanvasScrollViewObj->activeSelf();
  Show(refreshTimeCanvasObj, b);
  Show(mainShopBottomCanvasScrollViewObj, b);
  if (mainShopBottomCanvasScrollViewObj && was != b)
    CrashReporter::Breadcrumb(std::string("[ShopManager] showMainShopUI = ") + (b ? "True" : "False"));
}

void ShopManager::showMainShopFailToConnectUI(bool b) {
  Show(cannotConnectToServerCanvasObj, b);
  if (b) CrashReporter::Breadcrumb("[ShopManager] showMainShopFailToConnectUI = True");
}

void ShopManager::Update() {
  if (!Shown(mainShopMenuObj)) return;
  // Negative from the moment a request is sent until a usable time arrives, so the offers stay
  // hidden meanwhile.
  if (request_.timestamp() < 0) {
    showMainShopUI(false);
    return;
  }
  Engine* engine = Engine::Current();
  countdownSecondsInFloat -= engine ? static_cast<double>(engine->deltaTime()) : 0.0;
  // The day is over, so the time is asked for again. Sending sets the timestamp to -1, and the
  // next frame stops at the check above instead of asking once more.
  if (countdownSecondsInFloat <= 0) {
    countdownSecondsInFloat = 0;
    InitializeMainShopMenu();
    return;
  }
  // The text changes once a second, so the screen is redrawn only then.
  const std::string shown = MainShopDay::FormatCountdown(countdownSecondsInFloat);
  SetText(refreshTimeText, shown);
  showMainShopUI(true);
  // The engine sleeps between frames: wake when the shown second drops, a hair late.
  const double c = countdownSecondsInFloat;
  // At c = 12.3 the clock shows 13 seconds and drops to 12 after 0.3 s; at exactly 12.0 the next
  // drop is a full second away. The extra millisecond puts the wake-up past the change, not just
  // before it.
  if (engine) engine->WakeAt(engine->time() + (c - (std::ceil(c) - 1.0)) + 1e-3);
}

// ---- Buying ----

void ShopManager::onClickBuying(ShopProduct p) {
  // Ownership comes first because an offer outside its table counts as owned and has price -1,
  // which the balance check below would let through.
  if (ShopCatalog::IsOwned(p)) {
    ToastManager::PopToast(L("You've already unlocked this item"));
    return;
  }
  // A balance equal to the price is enough.
  if (SaveManager::Diamond() < ShopCatalog::Price(p)) {
    PopDiamondNotEnoughAndAskingToDiamondShopDialog();
    return;
  }
  PopConfirmBuying(p);
}

void ShopManager::PopConfirmBuying(ShopProduct p) {
  checkout_.Ask(ShopCatalog::Price(p), [this, p](const MessageBoxInfo& b, const MessageBoxButtonInfo& pressed) {
    // An exception is logged and stops here, so it does not reach the message box code that runs
    // the callback.
    try {
      handleConfirmBuying(p, b, pressed);
    } catch (const std::exception& e) {
      Log(std::string("[ShopManager][handleConfirmBuying] ") + e.what());
    }
  });
}

void ShopManager::handleConfirmBuying(ShopProduct p, const MessageBoxInfo& boxInfo,
                                      const MessageBoxButtonInfo& buttonInfo) {
  if (ShopCatalog::IsOwned(p)) {
    // Bought meanwhile (another of the day's offers held it): nothing is charged.
    MessageBoxManager::Close(boxInfo.id);
    return;
  }
  checkout_.Answer(PurchaseOf(p), boxInfo, buttonInfo);
}

void ShopManager::buy(ShopProduct p) {
  // Buys without a confirmation box. An owned product is passed over silently, with no toast.
  if (!ShopCatalog::IsOwned(p)) checkout_.Buy(PurchaseOf(p));
}

Purchase ShopManager::PurchaseOf(ShopProduct p) {
  Purchase purchase;
  // The price and the event's index are read when the Purchase is built. The goods and the
  // follow-up are callbacks holding this, so the shop must still exist when they run.
  purchase.price = ShopCatalog::Price(p);
  purchase.goods = [this, p] {
    ShopCatalog::Unlock(p, [this](int picture) { profiles_.UnlockProfileByIndex(picture); });
  };
  purchase.event = ShopCatalog::EventName(p);
  purchase.params = {{"index", std::to_string(ShopCatalog::OfferIndex(p))}};
  purchase.bought = [this, p] { ShowBought(p); };
  return purchase;
}

void ShopManager::ShowBought(ShopProduct p) {
  // Expects the unlocks to be saved already: the buttons and the colour pack below are drawn from
  // saved ownership.
  game_.DiamondsChanged();
  UpdateMainShopButtonsStatus();
  if (p == ShopProduct::ProfilePack) profiles_.UpdateCurrentProfileColorSetting();
  profiles_.UpdateBrushColorSelectingPanel();
  // A bought pack shows every colour again.
  if (p == ShopProduct::ProfilePack || p == ShopProduct::ColorPack) {
    const MainShopOffers o = MainShopDraw::Saved();
    if (p == ShopProduct::ColorPack) showColorPack(o.colorPackIndex);
    else {
      // There is no range check here; it relies on both callers of PurchaseOf turning away owned
      // products, which includes offers outside the pool.
      const auto& pack = GlobalValue::shopProfilePackPool()[static_cast<size_t>(o.profilePackIndex)];
      // Passing true matters: the pack's colours are owned by now, and false would skip them all
      // and hide the rows. The pictures do not change, so only the swatches are redrawn.
      fillSwatchRow(true, 0, pack.colorIndex_S, profilePack_Brush_S_Objs, profilePack_Brush_S_Canvas);
      fillSwatchRow(true, 1, pack.colorIndex_M, profilePack_Brush_M_Objs, profilePack_Brush_M_Canvas);
      fillSwatchRow(true, 2, pack.colorIndex_L, profilePack_Brush_L_Objs, profilePack_Brush_L_Canvas);
    }
  }
}

void ShopManager::PopDiamondNotEnoughAndAskingToDiamondShopDialog() {
  // Both buttons share this callback; the handler tells them apart by their text.
  MessageBoxButtonCallback answer = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& pressed) {
    try {
      handleConfirmOpenDiamondShopDialog(b, pressed);
    } catch (const std::exception& e) {
      Log(std::string("[ShopManager][handleConfirmOpenDiamondShopDialog] ") + e.what());
    }
  };
  std::vector<MessageBoxButtonInfo> buttons;
  buttons.emplace_back(L("NO"), MessageBoxManager::kButtonLayout, answer);
  buttons.emplace_back(L("YES(confirm)"), MessageBoxManager::kButtonLayout, answer);
  MessageBoxManager::Show(MessageBoxInfo(TextManager::kMessageBoxId, MessageBoxManager::kBoxLayout, "",
                                         L("You don't have enough diamonds. Get some more?"), std::move(buttons)));
}

void ShopManager::handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo,
                                                     const MessageBoxButtonInfo& buttonInfo) {
  SoundBase::PlaySound("normal_click", 0, 1.0f);
  MessageBoxManager::Close(boxInfo.id);
  // Compares localized labels, so this phrase must stay the same as the one given to the button.
  // Any other answer just closes the box.
  if (buttonInfo.text == L("YES(confirm)")) game_.OpenDiamondShopMenu();
}

// ---- Videos and the free brush ----

void ShopManager::onClickFreeDiamondButton() { game_.WatchRewardedVideoForFreeDiamond(); }

void ShopManager::onClickFreeDiamondButtonOnDiamondShop() { game_.WatchRewardedVideoForFreeDiamond(); }

void ShopManager::onClickFreeHintButtonOnHintShop() { game_.WatchRewardedVideoForFreeHint(); }

void ShopManager::onClickFreeBrushButton() {
  // Checked before the video starts, so nobody watches one for a brush they already have.
  if (ShopCatalog::IsFreeBrushOwned()) {
    ToastManager::PopToast(L("You've already unlocked this item"));
    return;
  }
  game_.WatchRewardedVideoForFreeBrush();
}

void ShopManager::GetFreeBrush() {
  ShopManager* shop = instance_;
  if (!shop) return;
  // The grant is handed to the wallet along with an earning of 0 diamonds, so the balance gains
  // nothing. The refreshes come after it because they show ownership.
  shop->checkout_.wallet().Earn(0, [] { ShopCatalog::GrantFreeBrush(); });
  shop->UpdateMainShopButtonsStatus();
  shop->profiles_.UpdateBrushColorSelectingPanel();
}

// ---- Button states ----

void ShopManager::UpdateMainShopButtonsStatus() {
  // Each of these covers appears when its offer can no longer be taken. They are set from saved
  // state, so call this after a change is saved.
  Show(freeBrushDisabledFakeButton, ShopCatalog::IsFreeBrushOwned());
  Show(freeDiamondDisabledFakeButton, !UnderDailyLimit());
  Show(profilePackDisabledFakeButton, ShopCatalog::IsOwned(ShopProduct::ProfilePack));
  Show(colorPackDisabledFakeButton, ShopCatalog::IsOwned(ShopProduct::ColorPack));
  Show(brush_S_DisabledFakeButton, ShopCatalog::IsOwned(ShopProduct::BrushS));
  Show(brush_M_DisabledFakeButton, ShopCatalog::IsOwned(ShopProduct::BrushM));
  Show(brush_L_DisabledFakeButton, ShopCatalog::IsOwned(ShopProduct::BrushL));
  const int type = SaveManager::SavedMainShopFreeBrushColorType();
  // Compared exactly, unlike ClassOf: an unset type of -1 shows none of the three images.
  Show(freeBrushImage_S_obj, type == 0);
  Show(freeBrushImage_M_obj, type == 1);
  Show(freeBrushImage_L_obj, type == 2);
}

// Without a registered shop no video counts as ready.
bool ShopManager::VideoReady() { return instance_ && instance_->videoReady(); }

bool ShopManager::UnderDailyLimit() {
  return SaveManager::WatchedRewardedVideoCountToday() <= GlobalValue::dailyLimitOfWatchingRewardedVideoToGetDiamonds;
}

void ShopManager::CheckMainShopMenuRewardedAdsButtonsStatus() {
  if (!instance_) return;
  const bool ready = VideoReady();
  // Free diamonds need a ready video and room under the daily limit; the free brush needs only the
  // video.
  instance_->freeDiamondFakeWatchAdsButton.SetActive(ready && UnderDailyLimit());
  instance_->freeBrushFakeWatchAdsButton.SetActive(ready);
}

void ShopManager::CheckDiamondShopMenuRewardedAdsButtonsStatus() {
  if (!instance_) return;
  instance_->freeDiamondFakeWatchAdsButtonOnDiamondShop.SetActive(VideoReady() && UnderDailyLimit());
}

void ShopManager::CheckHintShopMenuRewardedAdsButtonsStatus() {
  if (!instance_) return;
  instance_->freeHintFakeWatchAdsButtonOnHintShop.SetActive(VideoReady());
}

void ShopManager::CheckAllShopsRewardedAdsButtonsStatus() {
  CheckMainShopMenuRewardedAdsButtonsStatus();
  CheckDiamondShopMenuRewardedAdsButtonsStatus();
  CheckHintShopMenuRewardedAdsButtonsStatus();
}

void ShopManager::SetupDiamondShop() {
  // Left before the instance check, so the trail records the attempt even when there is no shop.
  CrashReporter::Breadcrumb("Try to setup diamond shop");
  if (!instance_) return;
  const bool ready = VideoReady();
  CrashReporter::Breadcrumb(std::string("[ShopManager][SetupDiamondShop] hasRewarded = ") + (ready ? "True" : "False"));
  instance_->freeDiamondFakeWatchAdsButtonOnDiamondShop.SetActive(ready && UnderDailyLimit());
}

void ShopManager::SetupHintShop() {
  if (!instance_) return;
  // Hints are not bound by the daily limit, which applies to diamond videos only.
  instance_->freeHintFakeWatchAdsButtonOnHintShop.SetActive(VideoReady());
}

}  // namespace quorvel
