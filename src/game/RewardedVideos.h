#pragma once
// The rewarded videos the game asks for (free diamonds, a free brush, a free hint,
// extra seconds): each request notes what the video pays, and the payment comes only
// once the ad layer reports the video watched to its end. One video is awaited at a
// time; a new request replaces the pending reward.
#include "game/RewardType.h"

namespace quorvel {

class GameManager;

class RewardedVideos {
 public:
  explicit RewardedVideos(GameManager& game) : game_(game) {}

  // Each does nothing without a ready video; diamonds also stop at the day's limit.
  void WatchRewardedVideoForFreeDiamond();
  void WatchRewardedVideoForFreeBrush();
  void WatchRewardedVideoForFreeHint();
  // False when no video was ready, so the caller can offer something else.
  bool WatchRewardedVideoForAddingSeconds();

  // Per frame: a video watched to the end pays, one closed early ends the wait.
  void watchRewardedVideo();
  // Pays what currRewardedAdsRewardType names.
  void getRewardedVideoReward();

  bool isWaitingForRewardedVideoEvent() const { return isWaitingForRewardedVideoEvent_; }
  RewardType currRewardedAdsRewardType() const { return currRewardedAdsRewardType_; }

 private:
  bool Watch(RewardType type, const char* watchAdsFor, const char* breadcrumb);

  GameManager& game_;
  bool isWaitingForRewardedVideoEvent_ = false;
  RewardType currRewardedAdsRewardType_ = RewardType::None;
};

}  // namespace quorvel
