#pragma once
// The score rules of one attempt, on plain numbers: a cleared line scores
// (combo x 10 + 100) per cell, a clear within the combo window of the previous one
// extends the combo, and a solved board adds 15 points for every second left, rounded
// up. The level attempt and the daily replay both count with these.
#include <array>
#include <cstdint>

#include "board/LevelGeneratingRecord.h"

namespace quorvel {

class DailyScore {
 public:
  static constexpr int64_t kComboWindowMs = 2000;
  static constexpr int kScorePerSecondLeft = 15;

  static constexpr int LineScore(int combo, int cells) { return (combo * 10 + 100) * cells; }
  // Ceil of the seconds left at finishMs of a limit of limitSeconds, times the rate.
  static constexpr int TimeBonus(int limitSeconds, int64_t finishMs) {
    const int64_t leftMs = int64_t{limitSeconds} * 1000 - finishMs;
    if (leftMs <= 0) return 0;
    return static_cast<int>((leftMs + 999) / 1000) * kScorePerSecondLeft;
  }
  // Star 1 is every line cleared without a combo (the board solved in time); stars 2
  // and 3 ask for combos or time to spare.
  static std::array<int, 3> StarScores(const LevelGeneratingRecord& record) {
    const int base = static_cast<int>(record.lines.size()) * record.lineLength * 100;
    return {base, base * 115 / 100, base * 135 / 100};
  }
};

}  // namespace quorvel
