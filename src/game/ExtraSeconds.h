#pragma once
// The offer when time runs out: thirty more seconds, for a rewarded video when one
// is ready or else for diamonds, once a try; giving up ends the level.
#include "game/RewardType.h"
#include "platform/MessageBoxInfo.h"

namespace quorvel {

class GameManager;
class LevelAttempt;
class GameDialogs;

class ExtraSeconds {
 public:
  ExtraSeconds(GameManager& game, LevelAttempt& attempt, GameDialogs& dialogs)
      : game_(game), attempt_(attempt), dialogs_(dialogs) {}

  void showAddingSecondsPanel();
  void onClickWatchAdsOnAddingSecondsPanel();
  void onClickAddingByDiamondOnAddingSecondsPanel();
  void onClickGiveUpOnAddingSecondsPanel();
  void addGamingSecondsAndContinue(bool isFromWatchingAds);
  void PopDiamondNotEnoughAndAskingToDiamondShopDialog();
  void handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  // Per frame: the end of a rewarded video pays its seconds.
  void watchRewardedVideo();

  bool isWaitingForRewardedVideoEvent() const { return isWaitingForRewardedVideoEvent_; }
  RewardType currRewardedAdsRewardType() const { return currRewardedAdsRewardType_; }

 private:
  GameManager& game_;
  LevelAttempt& attempt_;
  GameDialogs& dialogs_;
  bool isWaitingForRewardedVideoEvent_ = false;
  RewardType currRewardedAdsRewardType_ = RewardType::None;
};

}  // namespace quorvel
