#pragma once
// What follows a cleared board: the seconds left paid as points, the win recorded,
// then a beat on the cleared board, the tally of the seconds, a look at the result
// and the level completed panel. Leaving or restarting meanwhile ends it.
#include "platform/Task.h"
#include "services/ServicePorts.h"

namespace quorvel {

class LevelAttempt;
class GameViewDisplay;
class GameDialogs;
class MusicCheck;
class Wallet;

// What the win needs of the game around it.
class WinSequenceGame {
 public:
  virtual ~WinSequenceGame() = default;
  // Runs the tally; its end ends the tally.
  virtual TaskOwner& taskOwner() = 0;
  virtual void checkAllLevelButtonsStatus() = 0;
  virtual bool needSendCurrentBasicLevelEventToFlurry(int level) const = 0;
  // Unlocks the level's pack; whether a gift box is due.
  virtual bool getRewardsAfterWin() = 0;
  virtual void DiamondsChanged() = 0;
  virtual void updateScoreUI() = 0;
  virtual void SetupRewardsPanel() = 0;
  virtual void OpenGiftPanel() = 0;
  virtual void CloseGiftPanel() = 0;
  virtual void openLevelCompletedPanel() = 0;
};

class WinSequence {
 public:
  static constexpr float kBoardClearedBeatSeconds = 0.6f;
  static constexpr float kWinResultHoldSeconds = 0.8f;

  WinSequence(WinSequenceGame& game, LevelAttempt& attempt, GameViewDisplay& display, GameDialogs& dialogs,
              MusicCheck& music, Wallet& wallet, Analytics& analytics)
      : game_(game), attempt_(attempt), display_(display), dialogs_(dialogs), music_(music), wallet_(wallet),
        analytics_(analytics) {}

  // The game controller's win: the tally in the basic mode, a breadcrumb always.
  void win(bool basicMode);
  void postWinActions();
  // Nothing of a running tally stays.
  void End();

 private:
  // Whether a gift is due.
  bool recordWinResult();
  Task postWinActionsCor(int originalScore, bool gettingGift);

  WinSequenceGame& game_;
  LevelAttempt& attempt_;
  GameViewDisplay& display_;
  GameDialogs& dialogs_;
  MusicCheck& music_;
  Wallet& wallet_;
  Analytics& analytics_;
  TaskHandle task_;
};

}  // namespace quorvel
