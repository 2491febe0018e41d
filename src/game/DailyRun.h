#pragma once
// What the game controller asks of the daily challenge while its board is played:
// the board, where each cleared line lay and when, the stars' scores, and the end.
#include <array>
#include <cstdint>
#include <string>

#include "board/CheckedLayout.h"
#include "board/IntPos.h"

namespace quorvel {

class DailyRun {
 public:
  virtual ~DailyRun() = default;
  // Today's board, or nullptr when it cannot be made.
  virtual const CheckedLayout* DailyLayout() = 0;
  virtual std::array<int, 3> DailyStarScores() const = 0;
  // What the top bar shows where a level's number goes.
  virtual std::string DailyLabel() const = 0;
  // A new attempt is about to start on the board.
  virtual void DailyAttemptStarted() = 0;
  // atMs: milliseconds of play since the countdown started.
  virtual void DailyLineCleared(IntPos from, IntPos to, int64_t atMs) = 0;
  enum class End { Won, TimeUp, Left };
  virtual void DailyAttemptEnded(End how) = 0;
  // The result panel, for the Back key.
  virtual bool DailyResultShown() const = 0;
  virtual void LeaveDailyResult() = 0;
};

}  // namespace quorvel
