/*
 * Predicts the score of evenly paced clearing from a level's line length, line count and time
 * limit, and derives time limits from that prediction. BonusSecondsForStar1 works backwards from
 * star 1 to the seconds that must be left, and both PassPace and TimeLimit build on it. TimeLimit
 * and Problems test the same steady and fast players against the same star scores, so a change to
 * FinalScore moves both.
 */
#include "levelgen/FairPace.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "levelgen/LevelRules.h"
#include "levelgen/PlayerModel.h"

namespace quorvel {
namespace {

std::string Seconds(double v) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << v;
  return text.str();
}

}  // namespace

int FairPace::FinalScore(const LevelShape& shape, int timeLimit, double secondsPerLine) {
  const double left = timeLimit - secondsPerLine * shape.lineCount;
  // Clearing the last line just as the clock reaches zero already counts as running out of time.
  if (left <= 0) return -1;
  const bool chains = secondsPerLine < PlayerModel::comboWindowSeconds;
  int score = 0;
  // A chaining player's combo grows by one with each line, starting at 0; a slower player has
  // every line scored at 0.
  for (int k = 0; k < shape.lineCount; ++k) score += PlayerModel::ClearPoints(shape.lineLength, chains ? k : 0);
  // A started second pays in full: with a limit of 100 s and 15 lines at 1.5 s, 77.5 s are left
  // and 78 are paid.
  return score + static_cast<int>(std::ceil(left)) * PlayerModel::secondsBonus;
}

int FairPace::BonusSecondsForStar1(const LevelShape& shape) {
  const int missing = LevelRules::StarsOf(shape.level).star1 - PlayerModel::ClearPoints(shape.lineLength, 0) * shape.lineCount;
  // The division rounds up, since a single missing point still takes a whole bonus second to earn.
  return missing > 0 ? (missing + PlayerModel::secondsBonus - 1) / PlayerModel::secondsBonus : 0;
}

double FairPace::PassPace(const LevelShape& shape, int timeLimit) {
  if (shape.lineCount <= 0) return 0;
  // The bonus is paid on the seconds left rounded up: k seconds are earned while more
  // than k - 1 are left, and without a bonus to earn the clock must not run out.
  const int k = BonusSecondsForStar1(shape);
  // With a limit of 100 s, 12 lines and k = 5 this gives (100 - 4) / 12 = 8 s. Just under that
  // pace a little more than 4 s remain, which pay for 5.
  return (timeLimit - std::max(k - 1, 0)) / static_cast<double>(shape.lineCount);
}

double FairPace::TargetPace(int level) {
  // Indexed by level - 1, so it needs an entry for each level up to lastGenerousLevel.
  static constexpr double teaching[] = {15, 12, 10.5, 9.5, 8.5};
  if (level < LevelRules::firstLevel) return teaching[0];
  if (level <= lastGenerousLevel) return teaching[level - 1];
  // Each new line length starts a little easier again, then the pace tightens slowly.
  if (level < LevelRules::firstLevelOfLength3) {
    const double share = (level - LevelRules::firstLevelOfLength4) /
                         double(LevelRules::firstLevelOfLength3 - 1 - LevelRules::firstLevelOfLength4);
    // Runs from 7.6 s at share 0 down to 7.0 s on the last level before lines of length 3.
    return 7.6 - 0.6 * share;
  }
  const double share =
      (std::min(level, LevelRules::lastLevel) - LevelRules::firstLevelOfLength3) /
      double(LevelRules::lastLevel - LevelRules::firstLevelOfLength3);
  // Runs from 7.6 s to 6.8 s; levels beyond the last are treated as the last.
  return std::max(minTargetPace, 7.6 - 0.8 * share);
}

int FairPace::TimeLimit(const LevelShape& shape) {
  const LevelScoreForStars stars = LevelRules::StarsOf(shape.level);
  const int k = BonusSecondsForStar1(shape);
  // The small subtraction stops a floating-point error from rounding a whole number of seconds up
  // by one.
  int limit = static_cast<int>(std::ceil(TargetPace(shape.level) * shape.lineCount + std::max(k - 1, 0) - 1e-9));
  if (shape.level > lastGenerousLevel) {
    // Shortens the limit until the steady player misses star 3, but stops before the pace would
    // fall to minTargetPace. The pace has priority, so star 3 can remain within reach.
    while (FinalScore(shape, limit, steadySecondsPerLine) >= stars.star3 &&
           PassPace(shape, limit - 1) > minTargetPace) {
      --limit;
    }
  }
  while (FinalScore(shape, limit, fastSecondsPerLine) < stars.star3 && limit < 10000) ++limit;
  // Lengthening the limit for the fast player comes last and so overrides the shortening above;
  // 10000 ends that search when star 3 stays out of reach.
  return limit;
}

std::vector<std::string> FairPace::Problems(const LevelShape& shape, int timeLimit) {
  std::vector<std::string> problems;
  const LevelScoreForStars stars = LevelRules::StarsOf(shape.level);
  const std::string within = " within " + std::to_string(timeLimit) + " s";
  const int steady = FinalScore(shape, timeLimit, steadySecondsPerLine);
  const int fast = FinalScore(shape, timeLimit, fastSecondsPerLine);
  if (steady < stars.star1) {
    problems.push_back("a player who clears a line every 6 s scores " + std::to_string(steady) + ", below star 1 (" +
                       std::to_string(stars.star1) + ")" + within);
  }
  if (fast < stars.star3) {
    problems.push_back("a player who clears a line every 1.5 s with combos scores " + std::to_string(fast) +
                       ", below star 3 (" + std::to_string(stars.star3) + ")" + within);
  }
  if (shape.level > lastGenerousLevel && steady >= stars.star3) {
    problems.push_back("a player who clears a line every 6 s already earns star 3 (" + std::to_string(stars.star3) +
                       ") with " + std::to_string(steady) + within);
  }
  return problems;
}

std::vector<std::string> FairPace::JumpProblems(const std::vector<double>& paces) {
  std::vector<std::string> problems;
  for (size_t i = 1; i < paces.size(); ++i) {
    const double a = paces[i - 1], b = paces[i];
    // The test works in both directions, and a pace of zero or less always counts as a jump. From
    // 6 s to 8 s is exactly a third and passes, while 8.1 s is reported.
    if (a <= 0 || b <= 0 || std::max(a, b) > maxNeighbourRatio * std::min(a, b) + 1e-9) {
      problems.push_back("level " + std::to_string(i + 1) + ": a pace of " + Seconds(b) + " s a line after " +
                         Seconds(a) + " s on level " + std::to_string(i) + ", a jump of more than a third");
    }
  }
  return problems;
}

}  // namespace quorvel
