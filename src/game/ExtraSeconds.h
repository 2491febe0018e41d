#pragma once
// The offer when time runs out: thirty more seconds, for a rewarded video when one
// is ready or else for diamonds, once a try; giving up ends the level.
#include "platform/MessageBoxInfo.h"

namespace quorvel {

class GameManager;
class LevelAttempt;
class GameDialogs;
class RewardedVideos;

class ExtraSeconds {
 public:
  ExtraSeconds(GameManager& game, LevelAttempt& attempt, GameDialogs& dialogs, RewardedVideos& videos)
      : game_(game), attempt_(attempt), dialogs_(dialogs), videos_(videos) {}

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
  GameManager& game_;
  LevelAttempt& attempt_;
  GameDialogs& dialogs_;
  RewardedVideos& videos_;
};

}  // namespace quorvel
