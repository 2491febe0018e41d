/*
 * Turns a level's measured colour distances into a list of broken rules. The floors for steps and
 * contacts slide linearly between an easiest and a hardest value, placed by the level's target
 * hardness relative to the range over all levels. Problems measures normal vision first, because
 * each assisted deficiency is then judged against that measurement.
 */
#include "levelgen/ColourRules.h"

#include <algorithm>
#include <cstdio>

#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

// Only the messages are rounded, not the comparisons: a step of 4.96 against a floor of 5 is
// reported as 5.0.
std::string Fixed1(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

struct HardnessRange {
  double lowest = 0, highest = 0;
};

// Every level is scanned, so the lowest and highest hardness need not lie at the first and last
// level.
HardnessRange Range() {
  HardnessRange r{LevelDesigner::TargetHardness(1), LevelDesigner::TargetHardness(1)};
  for (int level = LevelRules::firstLevel; level <= LevelRules::lastLevel; ++level) {
    r.lowest = std::min(r.lowest, LevelDesigner::TargetHardness(level));
    r.highest = std::max(r.highest, LevelDesigner::TargetHardness(level));
  }
  return r;
}

}  // namespace

double ColourRules::Difficulty(int level) {
  // Computed on the first call only. C++ makes this initialisation thread-safe, which matters
  // because Prove reaches it from parallel jobs.
  static const HardnessRange range = Range();
  // A flat range would divide by zero; 0 selects the floors of the easiest level.
  if (range.highest <= range.lowest) return 0;
  return std::clamp((LevelDesigner::TargetHardness(level) - range.lowest) / (range.highest - range.lowest), 0.0, 1.0);
}

// At difficulty 0.5 the floor is 5 + (3 - 5) * 0.5 = 4; the contact floor there is 6.5.
double ColourRules::StepFloor(int level) { return easiestStep + (hardestStep - easiestStep) * Difficulty(level); }

double ColourRules::ContactFloor(int level) {
  return easiestContact + (hardestContact - easiestContact) * Difficulty(level);
}

std::vector<std::string> ColourRules::Problems(const LevelColours& colours, int level) {
  std::vector<std::string> problems;
  const Distinctions normal = colours.Measure(Vision::Normal, Vision::Normal);
  if (normal.background < minBackground) {
    problems.push_back("a cell is only ΔE00 " + Fixed1(normal.background) + " from the background (at least " +
                       Fixed1(minBackground) + ")");
  }
  if (normal.step < StepFloor(level)) {
    problems.push_back("a step within a line is only ΔE00 " + Fixed1(normal.step) + " (at least " +
                       Fixed1(StepFloor(level)) + " on this level)");
  }
  if (normal.contact < ContactFloor(level)) {
    problems.push_back("two touching cells of different lines are only ΔE00 " + Fixed1(normal.contact) +
                       " apart (at least " + Fixed1(ContactFloor(level)) + " on this level)");
  }
  if (normal.outOfOrder > 0) {
    problems.push_back(std::to_string(normal.outOfOrder) + " middle cell(s) not between their neighbours");
  }
  for (Vision v : kAssisted) {
    const Distinctions seen = colours.Measure(v, v);
    const std::string name = VisionSimulation::Name(v);
    // If normal vision has a smallest distinction of 5, the assisted view needs 4. The 80 % in the
    // message is fixed text and has to be edited together with assistShare.
    if (seen.smallest() < assistShare * normal.smallest()) {
      problems.push_back(name + " with the assist: the smallest distinction is ΔE00 " + Fixed1(seen.smallest()) +
                         ", under 80 % of " + Fixed1(normal.smallest()) + " for normal vision");
    }
    if (seen.outOfOrder > 0) {
      problems.push_back(name + " with the assist: " + std::to_string(seen.outOfOrder) +
                         " middle cell(s) not between their neighbours");
    }
  }
  return problems;
}

}  // namespace quorvel
