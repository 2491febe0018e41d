#pragma once
// The honest clock: what finishing the level right now would score (the lines still
// on the board cleared without a combo, plus the bonus for the seconds the clock
// shows), the stars that earns, and the clock reading by which the last line must be
// cleared for the level to pass. Plain figures from the attempt; the game view shows
// them and the state dump carries them.
#include "game/LevelAttempt.h"

namespace quorvel {

struct PassMark {
  int projectedScore = 0;
  int projectedStars = 0;
  // Whole seconds on the clock: clearing the last line while the clock still shows at
  // least this passes. 0 when the lines alone pass, so any time before it runs out.
  int passDeadline = 0;
  // Even finishing now would not pass any more.
  bool passMissed = false;
  // The clock's seconds still to spend before the deadline (0 once it is missed).
  int secondsToPass = 0;

  static PassMark Of(const LevelAttempt& attempt);
  static int StarsFor(const LevelScoreForStars& stars, int score);
};

}  // namespace quorvel
