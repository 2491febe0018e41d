#pragma once
// What the game promises about each level: the line length its announcements tell
// the player (5 cells up to level 5, 4 from level 6, 3 from level 41) and the star
// thresholds of the data tables.
#include "data/LevelScoreForStars.h"

namespace quorvel {

class LevelRules {
 public:
  static constexpr int firstLevel = 1;
  static constexpr int lastLevel = 200;
  static constexpr int firstLevelOfLength4 = 6;
  static constexpr int firstLevelOfLength3 = 41;

  static bool IsLevel(int level) { return level >= firstLevel && level <= lastLevel; }
  // 0 outside 1..200.
  static int LineLengthOf(int level);
  // 0/0/0 outside 1..200.
  static LevelScoreForStars StarsOf(int level);
  // The number of stars a final score earns on level.
  static int StarCount(int level, int score);
};

}  // namespace quorvel
