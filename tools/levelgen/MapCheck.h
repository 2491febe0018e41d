#pragma once
// Checks across the whole level map: every level present, a mix of horizontal and
// vertical lines, grid sizes that change, no two levels alike, and difficulty (the
// steady player's seconds) and time limits that grow within each line length with
// only small dips, and no jump of more than a third in pace between neighbours.
#include <string>
#include <vector>

#include "levelgen/LevelValidator.h"

namespace quorvel {

class MapCheck {
 public:
  static constexpr int blockSize = 10;
  // A block of levels may fall this far below the block before it.
  static constexpr double blockTolerance = 0.9;
  // The last block of a line length is at least this much above its first.
  static constexpr double minGrowth = 1.2;
  // One level may dip this far below the highest of the five before it.
  static constexpr double dipFloor = 0.6;
  static constexpr int dipLookBack = 5;
  static constexpr int maxSameGridRun = 2;
  static constexpr int minGridSizes = 12;
  static constexpr double minHorizontalShare = 0.25;
  static constexpr double maxHorizontalShare = 0.75;

  // reports[i] is level i + 1; a report without a record stands for a missing level.
  static std::vector<std::string> Problems(const std::vector<LevelReport>& reports);

  // The series checked for growth, per level: time limit, steady seconds.
  static std::vector<std::string> CurveProblems(const std::vector<double>& values, int firstLevel,
                                                const std::string& what);
};

}  // namespace quorvel
