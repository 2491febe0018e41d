#pragma once
// The score rules of one attempt, on plain numbers: a cleared line scores
// (combo x 10 + 100) per cell, a clear within the combo window of the previous one
// extends the combo, and a solved board adds 15 points for every second left, rounded
// up. The level attempt and the daily replay both count with these.
#include <cstdint>

namespace quorvel {

class ScoreRules {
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
};

}  // namespace quorvel
