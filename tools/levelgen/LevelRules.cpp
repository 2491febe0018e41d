/*
 * Maps a level number to its line length and star thresholds, and a final score to the number of
 * stars it earns.
 */
#include "levelgen/LevelRules.h"

#include "data/GlobalValue.h"

namespace quorvel {

int LevelRules::LineLengthOf(int level) {
  if (!IsLevel(level)) return 0;
  if (level < firstLevelOfLength4) return 5;
  if (level < firstLevelOfLength3) return 4;
  return 3;
}

LevelScoreForStars LevelRules::StarsOf(int level) {
  const auto& table = GlobalValue::levelScoreForStars();
  // The table is indexed by the level itself, so its entry 0 belongs to no level.
  if (!IsLevel(level) || static_cast<size_t>(level) >= table.size()) return LevelScoreForStars{};
  return table[static_cast<size_t>(level)];
}

int LevelRules::StarCount(int level, int score) {
  const LevelScoreForStars stars = StarsOf(level);
  if (score >= stars.star3) return 3;
  if (score >= stars.star2) return 2;
  if (score >= stars.star1) return 1;
  return 0;
}

}  // namespace quorvel
