#pragma once
// Replays an attempt on the board of its day under the game's rules and counts its
// score from the moves alone: whoever replays it (the server proving a submission, the
// game showing its result) gets the same figures, and a claimed score is never needed.
#include <cstdint>
#include <string>

#include "daily/DailyAttempt.h"
#include "daily/DailyBoard.h"

namespace quorvel {

struct DailyResult {
  bool accepted = false;
  std::string reason;  // why not, when refused
  int score = 0;       // lines plus the time bonus
  int timeBonus = 0;
  int maxCombo = 0;
  int linesCleared = 0;
  bool solved = false;
  int64_t finishMs = 0;  // the last clear
  int stars = 0;
};

class DailyReplay {
 public:
  // No hand clears a line faster than this after the previous one (or the start).
  static constexpr int64_t kMinMsBetweenClears = 120;

  static DailyResult Replay(const DailyBoard& board, const DailyAttempt& attempt);
};

}  // namespace quorvel
