#pragma once
// What a level's colours must meet, in CIEDE2000 (LevelColours measures them):
// - every cell at least 12 from the cream background, for normal vision;
// - the steps within a line at least StepFloor and two touching cells of different
//   lines at least ContactFloor. Both floors fall with the level's difficulty (the
//   hardness its pacing asks for, 0 at the easiest level and 1 at the hardest): a
//   hard level may shade its lines more finely and set like colours side by side, an
//   easy one may not;
// - every middle cell of a line between its neighbours (the gradient reads in order);
// - with the colour-vision assist on, under the matching simulation: the level's
//   smallest distinction (step, contact or background) at least 80 % of the smallest
//   one under normal vision without the assist, and every gradient still in order.
#include <string>
#include <vector>

#include "levelgen/LevelColours.h"

namespace quorvel {

class ColourRules {
 public:
  static constexpr double minBackground = 12;
  static constexpr double assistShare = 0.8;
  static constexpr double easiestStep = 5, hardestStep = 3;
  static constexpr double easiestContact = 8, hardestContact = 5;
  static constexpr Vision kAssisted[] = {Vision::Protan, Vision::Deutan, Vision::Tritan};

  // 0 at the easiest level, 1 at the hardest.
  static double Difficulty(int level);
  static double StepFloor(int level);
  static double ContactFloor(int level);

  // One text a broken rule; empty when the level's colours meet them all.
  static std::vector<std::string> Problems(const LevelColours& colours, int level);
};

}  // namespace quorvel
