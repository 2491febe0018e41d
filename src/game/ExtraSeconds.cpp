/*
 * Runs the offer of more time from its panel to its payment. Diamonds add the seconds at once; a
 * video only sets a waiting flag, and watchRewardedVideo adds the seconds once the global flags
 * report the video complete. Both ways meet in addGamingSecondsAndContinue, which closes the
 * panel, extends the attempt and resumes play.
 */
#include "game/ExtraSeconds.h"

#include <string>

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameDialogs.h"
#include "game/GameManager.h"
#include "game/LevelAttempt.h"
#include "game/ServiceCalls.h"
#include "platform/CrashReporter.h"
#include "platform/Log.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

bool HasRewardedVideo() { return AdsCalls::HasRewardedVideo(); }

}  // namespace

void ExtraSeconds::showAddingSecondsPanel() {
  dialogs_.showAddingSecondsPanel(HasRewardedVideo(), GlobalValue::priceOfAddingSeconds);
}

void ExtraSeconds::onClickWatchAdsOnAddingSecondsPanel() {
  // A video that was ready when the panel opened may be gone by now, so readiness is asked again
  // and diamonds take over.
  if (!HasRewardedVideo()) {
    dialogs_.offerDiamondsInsteadOfVideo();
    return;
  }
  currRewardedAdsRewardType_ = RewardType::AddSeconds;
  AdsCalls::ShowRewardedVideo();
  isWaitingForRewardedVideoEvent_ = true;
  game_.LogEvent("WatchAds", {{"for", "30 seconds gaming time"}});
  CrashReporter::Breadcrumb("Try to show rewarded video for adding seconds");
}

void ExtraSeconds::onClickAddingByDiamondOnAddingSecondsPanel() {
  // A balance equal to the price is enough and leaves zero.
  if (SaveManager::Diamond() < GlobalValue::priceOfAddingSeconds) {
    PopDiamondNotEnoughAndAskingToDiamondShopDialog();
    return;
  }
  addGamingSecondsAndContinue(false);
  GameManager::AddDiamond(-GlobalValue::priceOfAddingSeconds);
}

void ExtraSeconds::onClickGiveUpOnAddingSecondsPanel() {
  dialogs_.closeAddingSecondsPanel();
  game_.lose();
}

void ExtraSeconds::addGamingSecondsAndContinue(bool /*isFromWatchingAds*/) {
  dialogs_.closeAddingSecondsPanel();
  attempt_.AddSeconds(GlobalValue::secondsOfAddingSeconds);
  game_.ChangeState(GameState::Playing);
}

void ExtraSeconds::PopDiamondNotEnoughAndAskingToDiamondShopDialog() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmOpenDiamondShopDialog(b, p); };
  ServiceCalls::PopMessageBox("", L("You don't have enough diamonds. Get some more?"), {L("NO"), L("YES(confirm)")},
                              handler);
}

void ExtraSeconds::handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  // The button is known by its localized text, so this phrase must match the one given to
  // PopMessageBox.
  if (buttonInfo.text == L("YES(confirm)")) GameManager::OpenDiamondShopMenu();
}

void ExtraSeconds::watchRewardedVideo() {
  if (!isWaitingForRewardedVideoEvent_) return;
  // Completion is tested first, because the other branch ends the wait without paying.
  if (GlobalValue::isRewardedVideoShownComplete.load()) {
    // Cleared once used, so that it cannot pay for a later video.
    GlobalValue::isRewardedVideoShownComplete = false;
    isWaitingForRewardedVideoEvent_ = false;
    if (currRewardedAdsRewardType_ == RewardType::AddSeconds) addGamingSecondsAndContinue(true);
  } else if (!GlobalValue::isRewardedVideoPlaying.load()) {
    isWaitingForRewardedVideoEvent_ = false;
    Log("[GameManager] Not played complete rewarded video!");
  }
}

}  // namespace quorvel
