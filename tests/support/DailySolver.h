#pragma once
// A perfect player for tests: clears the day's lines in reverse insertion order (the
// generator's own proof that a board is solvable), one every stepMs.
#include "daily/DailyAttempt.h"
#include "daily/DailyBoard.h"

namespace quorvel::test {

inline DailyAttempt SolveInOrder(const DailyBoard& board, int64_t firstMs, int64_t stepMs) {
  DailyAttempt a;
  a.day = board.day;
  int64_t at = firstMs;
  for (auto it = board.record.lines.rbegin(); it != board.record.lines.rend(); ++it) {
    const IntPos from{it->posX, it->posY};
    const IntPos to = it->isHorizontal ? IntPos{it->posX + it->lineLength - 1, it->posY}
                                       : IntPos{it->posX, it->posY + it->lineLength - 1};
    a.clears.push_back(DailyClear{from, to, at});
    at += stepMs;
  }
  return a;
}

}  // namespace quorvel::test
