#include "game/ExtraSeconds.h"

#include <string>

#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameDialogs.h"
#include "game/GameManager.h"
#include "game/LevelAttempt.h"
#include "game/RewardedVideos.h"
#include "game/ServiceCalls.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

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
  // The board was veiled under the offer (and the video): a 3-2-1 to find it again
  // before the new seconds run.
  attempt_.secondsForPreparing = LevelAttempt::preparingSecondsDefault;
  game_.ChangeState(GameState::CountDownPreparing);
}

void ExtraSeconds::PopDiamondNotEnoughAndAskingToDiamondShopDialog() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmOpenDiamondShopDialog(b, p); };
  ServiceCalls::PopMessageBox("", L("You don't have enough diamonds. Get some more?"), {L("NO"), L("YES(confirm)")},
                              handler);
}

void ExtraSeconds::handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text == L("YES(confirm)")) GameManager::OpenDiamondShopMenu();
}

}  // namespace quorvel
