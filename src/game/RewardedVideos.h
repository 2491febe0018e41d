#pragma once
// The rewarded videos the game asks for (free diamonds, a free brush, a free hint,
// extra seconds): each request notes what the video pays, and the payment comes only
// once the ad layer reports the video watched to its end. One video is awaited at a
// time; a new request replaces the pending reward. Diamonds and hints are paid
// through the wallet, each with what comes with it in one saved write.
#include "game/RewardType.h"
#include "services/ServicePorts.h"

namespace quorvel {

class Adverts;
class Wallet;

// What a paid video changes in the game around it.
class RewardedVideosGame {
 public:
  virtual ~RewardedVideosGame() = default;
  // After the wallet's write: the +N animations and the shops' video buttons.
  virtual void DiamondsEarned(int amount) = 0;
  // After the hint's write: the counter, then back to the level and its hint.
  virtual void HintEarned() = 0;
  virtual void FreeBrushEarned() = 0;
  virtual void SecondsEarned() = 0;
};

class RewardedVideos {
 public:
  RewardedVideos(RewardedVideosGame& game, Adverts& adverts, Wallet& wallet, Analytics& analytics)
      : game_(game), adverts_(adverts), wallet_(wallet), analytics_(analytics) {}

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

  RewardedVideosGame& game_;
  Adverts& adverts_;
  Wallet& wallet_;
  Analytics& analytics_;
  bool isWaitingForRewardedVideoEvent_ = false;
  RewardType currRewardedAdsRewardType_ = RewardType::None;
};

}  // namespace quorvel
