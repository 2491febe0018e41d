/*
 * Answers the Back key in one pass: ReadScreen gathers what is showing into a snapshot,
 * BackKeyRules picks an action from that snapshot alone, and Carry dispatches on it. Anything new
 * that Back must respect therefore has to be read into the snapshot and given a rule.
 */
#include "game/BackKey.h"

#include "game/AdsCalls.h"
#include "game/GameManager.h"
#include "game/ServiceCalls.h"
#include "game/ShopMenus.h"
#include "platform/base/Log.h"
#include "profile/ProfileManager.h"
#include "services/SystemEventManager.h"

namespace quorvel {

// Works without a profile or shop part: a null profile_ reads as no open panel, and a null
// shopMenus_ leaves the shop's fields at their initial values.
BackKeyScreen BackKey::ReadScreen() const {
  const GameManager& g = game_;
  BackKeyScreen screen;
  screen.advertShown = AdsCalls::FullScreenAdShown();
  screen.sharing = g.mainMenu_.isSharingGame;
  screen.loadingShown = SystemEventManager::isLoadingCanvasActive();
  screen.messageBoxOpen = ServiceCalls::OpenMessageBoxCount() > 0;
  screen.giftBoxShown = g.gift_.shown();
  screen.mainMenuShown = g.mainMenu_.mainMenuShown();
  screen.gameViewShown = GameDialogs::IsShown(g.view_.gameView);
  screen.profilePanelOpen = g.profile_ && g.profile_->IsAnyPanelOpen();
  screen.useHintOnboardingShown = g.hints_.useHintOnboardingShown();
  screen.state = g.attempt_.state;
  g.dialogs_.ReadBackKeyScreen(screen);
  if (g.shopMenus_) g.shopMenus_->ReadBackKeyScreen(screen);
  return screen;
}

void BackKey::AndroidOnBack() { Carry(BackKeyRules::Choose(ReadScreen())); }

void BackKey::Carry(BackKeyAction action) {
  GameManager& g = game_;
  switch (action) {
    case BackKeyAction::Nothing: return;
    case BackKeyAction::AdvertBack: AdsCalls::OnBackOverFullScreenAd(); return;
    case BackKeyAction::BlockWhileLoading: Log("[GameManager][AndroidOnBack] Blocking back function"); return;
    case BackKeyAction::CloseMessageBoxes: ServiceCalls::CloseAllMessageBoxes(); return;
    // Chosen when the box alone held play. With the pause menu also up, the plain
    // CloseMessageBoxes case runs instead and the level stays paused.
    case BackKeyAction::CloseMessageBoxesAndResume:
      ServiceCalls::CloseAllMessageBoxes();
      g.ChangeState(GameState::Playing);
      return;
    case BackKeyAction::CancelAllLevelFinishedDialog: g.onClickCancelToShowMoreGamesOnAllLevelFinishedDialog(); return;
    case BackKeyAction::CloseDiamondShopMenu: g.shopMenus_->CloseDiamondShopMenu(); return;
    case BackKeyAction::CloseHintShopMenu: g.shopMenus_->CloseHintShopMenu(); return;
    case BackKeyAction::CloseMainShopMenu: g.shopMenus_->CloseMainShopMenu(); return;
    case BackKeyAction::CloseMainMenu: g.CloseMainMenu(); return;
    case BackKeyAction::PopQuitMessageBox: g.PopQuitMessageBox(); return;
    // Needs no null test: the rule requires profilePanelOpen, which ReadScreen sets only when
    // profile_ exists.
    case BackKeyAction::ProfilePanelBack: g.profile_->AndroidOnBack(); return;
    case BackKeyAction::AnswerLengthChangeDialog: g.onClickGotItOnLengthChangingWarningDialog(); return;
    case BackKeyAction::ContinueFromPause: g.continueFromPauseMenu(); return;
    case BackKeyAction::Pause: g.onClickPauseButtonOnGameView(); return;
    case BackKeyAction::LeaveLevelCompletedPanel: g.onClickBackOnLevelCompletedPanel(); return;
    case BackKeyAction::LeaveLevelFailedPanel: g.onClickBackOnLevelFailedPanel(); return;
  }
}

}  // namespace quorvel
