/*
 * Takes the out-of-time offer from its panel to an outcome. A purchase ends in
 * addGamingSecondsAndContinue, which closes the panel, adds the seconds and starts a countdown;
 * giving up closes the panel and loses the level. A purchase the checkout turns down leads to a
 * question whose YES opens the diamond shop.
 */
#include "game/ExtraSeconds.h"

#include <string>

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameDialogs.h"
#include "game/LevelAttempt.h"
#include "game/RewardedVideos.h"
#include "services/Checkout.h"

namespace quorvel {
namespace {

bool HasRewardedVideo() { return AdsCalls::HasRewardedVideo(); }

}  // namespace

void ExtraSeconds::showAddingSecondsPanel() {
  dialogs_.showAddingSecondsPanel(HasRewardedVideo(), GlobalValue::priceOfAddingSeconds);
}

void ExtraSeconds::CheckRewardedAdsButtonStatus() { dialogs_.showVideoReady(HasRewardedVideo()); }

void ExtraSeconds::onClickWatchAdsOnAddingSecondsPanel() {
  // The video went away since the panel opened: the diamonds take its place.
  if (!videos_.WatchRewardedVideoForAddingSeconds()) dialogs_.offerDiamondsInsteadOfVideo();
}

void ExtraSeconds::onClickAddingByDiamondOnAddingSecondsPanel() {
  Purchase seconds;
  seconds.price = GlobalValue::priceOfAddingSeconds;
  // The callback captures this, so this object must live for as long as the checkout may call it.
  seconds.bought = [this] {
    addGamingSecondsAndContinue(false);
    game_.DiamondsChanged();
  };
  if (!checkout_.Buy(seconds)) PopDiamondNotEnoughAndAskingToDiamondShopDialog();
}

void ExtraSeconds::onClickGiveUpOnAddingSecondsPanel() {
  dialogs_.closeAddingSecondsPanel();
  game_.lose();
}

void ExtraSeconds::addGamingSecondsAndContinue(bool /*isFromWatchingAds*/) {
  dialogs_.closeAddingSecondsPanel();
  attempt_.AddSeconds(GlobalValue::secondsOfAddingSeconds);
  // The board was veiled under the offer (and the video): a 3-2-1 to find it again
  // before the new seconds run.
  attempt_.secondsForPreparing = LevelAttempt::kPreparingSeconds;
  // The preparing seconds are set before this change, so the countdown finds its full count.
  game_.ChangeState(GameState::CountDownPreparing);
}

void ExtraSeconds::PopDiamondNotEnoughAndAskingToDiamondShopDialog() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmOpenDiamondShopDialog(b, p); };
  boxes_.Ask("", texts_.Localize("You don't have enough diamonds. Get some more?"),
             {texts_.Localize("NO"), texts_.Localize("YES(confirm)")}, handler);
}

void ExtraSeconds::handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  sounds_.Play("normal_click");
  boxes_.Close(boxInfo.id);
  // Buttons are told apart by their localized text, so the phrase must match the one given to Ask.
  // NO only closes the box; the offer's panel is not closed here.
  if (buttonInfo.text == texts_.Localize("YES(confirm)")) game_.OpenDiamondShop();
}

}  // namespace quorvel
