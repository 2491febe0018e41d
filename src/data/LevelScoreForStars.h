#pragma once
#include <array>

namespace quorvel {

// Score thresholds of one level: passing needs star1, star2 and star3 add stars.
class LevelScoreForStars {
 public:
  int star1 = 0;
  int star2 = 0;
  int star3 = 0;

  LevelScoreForStars() = default;
  // The three thresholds in star order.
  explicit LevelScoreForStars(const std::array<int, 3>& scores);

  bool operator==(const LevelScoreForStars&) const = default;
};

}  // namespace quorvel
