#pragma once
// What the game's buttons do: the layouts wire each button to one of these, so
// they need not know the controller behind them.
#include "game/GameMode.h"

namespace quorvel {

class GameActions {
 public:
  virtual ~GameActions() = default;
  // A level button of the map.
  virtual void StartGame(GameMode gMode, int level) = 0;
  // The map and its menu.
  virtual void OpenMainMenu() = 0;
  virtual void CloseMainMenu() = 0;
  virtual void onToggleSound() = 0;
  virtual void onClickColourAssist() = 0;
  virtual void onClickGiveUs5Stars() = 0;
  virtual void onClickShareThisGame() = 0;
  virtual void onClickMoreGames() = 0;
  virtual void onClickPrivacyPolicy() = 0;
  // The game view.
  virtual void onClickPauseButtonOnGameView() = 0;
  virtual void onClickHintButtonOnGameView() = 0;
  // A tap beside the bulb while the use-hint lesson is up.
  virtual void DismissUseHintLesson() = 0;
  // The pause menu.
  virtual void onClickContinueOnPauseMenu() = 0;
  virtual void onClickCloseOnPauseMenu() = 0;
  virtual void onClickRestartOnPauseMenu() = 0;
  virtual void onClickExitOnPauseMenu() = 0;
  // The extra seconds' offer.
  virtual void onClickAddingByDiamondOnAddingSecondsPanel() = 0;
  virtual void onClickWatchAdsOnAddingSecondsPanel() = 0;
  virtual void onClickGiveUpOnAddingSecondsPanel() = 0;
  // The ends of a level.
  virtual void onClickNextOnLevelCompletedPanel() = 0;
  virtual void onClickBackOnLevelCompletedPanel() = 0;
  virtual void onClickRestartOnLevelCompletedPanel() = 0;
  virtual void onClickBackOnLevelFailedPanel() = 0;
  virtual void onClickRestartOnLevelFailedPanel() = 0;
  virtual void onClickGotItOnLengthChangingWarningDialog() = 0;
  // The gift and the last level.
  virtual void onClickGiftBox() = 0;
  virtual void onClickClaimOnGiftCanvasRewardPanel() = 0;
  virtual void onClickOkToShowMoreGamesOnAllLevelFinishedDialog() = 0;
  virtual void onClickCancelToShowMoreGamesOnAllLevelFinishedDialog() = 0;
};

}  // namespace quorvel
