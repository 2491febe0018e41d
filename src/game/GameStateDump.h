#pragma once
// The "game" section of the state dump: the attempt's state and numbers, and the
// board's cells with where the board is on screen.
#include "platform/base/Json.h"

namespace quorvel {

class LevelAttempt;
class BoardView;

class GameStateDump {
 public:
  // remoteSettings stands after the attempt's numbers, before the board.
  static Json Dump(const LevelAttempt& attempt, const BoardView* view, Json remoteSettings);
};

}  // namespace quorvel
