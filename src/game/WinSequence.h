#pragma once
// What follows a cleared board: the seconds left paid as points, the win recorded,
// then a beat on the cleared board, the tally of the seconds, a look at the result
// and the level completed panel. Leaving or restarting meanwhile ends it.
#include "platform/Task.h"

namespace quorvel {

class GameManager;
class LevelAttempt;
class GameViewDisplay;
class GameDialogs;

class WinSequence {
 public:
  static constexpr float kBoardClearedBeatSeconds = 0.6f;
  static constexpr float kWinResultHoldSeconds = 0.8f;

  WinSequence(GameManager& game, LevelAttempt& attempt, GameViewDisplay& display, GameDialogs& dialogs)
      : game_(game), attempt_(attempt), display_(display), dialogs_(dialogs) {}

  // The game controller's win: the tally in the basic mode, a breadcrumb always.
  void win(bool basicMode);
  void postWinActions();
  // Nothing of a running tally stays.
  void End();

 private:
  // Whether a gift is due.
  bool recordWinResult();
  Task postWinActionsCor(int originalScore, bool gettingGift);

  GameManager& game_;
  LevelAttempt& attempt_;
  GameViewDisplay& display_;
  GameDialogs& dialogs_;
  TaskHandle task_;
};

}  // namespace quorvel
