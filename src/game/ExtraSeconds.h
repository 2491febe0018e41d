#pragma once
// The offer when time runs out: thirty more seconds, for a rewarded video when one
// is ready or else for diamonds, once a try; giving up ends the level.
#include "board/GameState.h"
#include "platform/MessageBoxInfo.h"
#include "services/ServicePorts.h"

namespace quorvel {

class Checkout;
class LevelAttempt;
class GameDialogs;
class RewardedVideos;

// What the offer needs of the game.
class ExtraSecondsGame {
 public:
  virtual ~ExtraSecondsGame() = default;
  virtual void ChangeState(GameState value) = 0;
  // Giving up: the level is lost.
  virtual void lose() = 0;
  virtual void OpenDiamondShop() = 0;
  // The diamond counters follow the saved balance.
  virtual void DiamondsChanged() = 0;
};

class ExtraSeconds {
 public:
  ExtraSeconds(ExtraSecondsGame& game, LevelAttempt& attempt, GameDialogs& dialogs, RewardedVideos& videos,
               Checkout& checkout, Dialogs& boxes, Sounds& sounds, Texts& texts)
      : game_(game), attempt_(attempt), dialogs_(dialogs), videos_(videos), checkout_(checkout), boxes_(boxes),
        sounds_(sounds), texts_(texts) {}

  void showAddingSecondsPanel();
  void onClickWatchAdsOnAddingSecondsPanel();
  void onClickAddingByDiamondOnAddingSecondsPanel();
  void onClickGiveUpOnAddingSecondsPanel();
  void addGamingSecondsAndContinue(bool isFromWatchingAds);
  void PopDiamondNotEnoughAndAskingToDiamondShopDialog();
  void handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  // The ad layer's readiness changed: the video option's look follows it.
  void CheckRewardedAdsButtonStatus();

 private:
  ExtraSecondsGame& game_;
  LevelAttempt& attempt_;
  GameDialogs& dialogs_;
  RewardedVideos& videos_;
  Checkout& checkout_;
  Dialogs& boxes_;
  Sounds& sounds_;
  Texts& texts_;
};

}  // namespace quorvel
