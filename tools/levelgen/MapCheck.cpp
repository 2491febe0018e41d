/*
 * Judges the level set as a whole and returns its findings as sentences, an empty list meaning
 * that nothing was found. Problems first walks the reports for what concerns single levels and
 * their neighbours, then goes through blocks of ten for the mix of directions, and finally cuts
 * the map into runs of equal line length. CurveProblems gets the time limits and the steady
 * seconds of such a run and looks for dips, weak blocks and too little growth. Nothing is kept
 * between calls.
 */
#include "levelgen/MapCheck.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "levelgen/FairPace.h"
#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

std::string LevelName(int level) { return "level " + std::to_string(level); }

std::string Fixed(double v) {
  std::ostringstream text;
  text.precision(1);
  text << std::fixed << v;
  return text.str();
}

// Averages the half-open range [from, to), which must not be empty because its size is the
// divisor. The 0.0 keeps the sum in double.
double Mean(const std::vector<double>& v, size_t from, size_t to) {
  return std::accumulate(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to), 0.0) /
         static_cast<double>(to - from);
}

}  // namespace

std::vector<std::string> MapCheck::CurveProblems(const std::vector<double>& values, int firstLevel,
                                                 const std::string& what) {
  std::vector<std::string> problems;
  for (size_t i = 1; i < values.size(); ++i) {
    // The window starts at 0 until more than five values lie behind; the test comes first because
    // the unsigned subtraction would wrap. For i = 8 the window is 3 to 7, and it holds at least
    // one value since i starts at 1.
    const size_t from = i > static_cast<size_t>(dipLookBack) ? i - dipLookBack : 0;
    const double recent = *std::max_element(values.begin() + static_cast<long>(from), values.begin() + static_cast<long>(i));
    // With a recent high of 100, a value of 59 is reported and 61 passes.
    if (values[i] < dipFloor * recent) {
      problems.push_back(LevelName(firstLevel + static_cast<int>(i)) + ": " + what + " " + Fixed(values[i]) +
                         " dips below " + Fixed(dipFloor * 100) + "% of the recent " + Fixed(recent));
    }
  }
  // Whole blocks only: 35 values give three, and the last five count in the dip check alone.
  const size_t blocks = values.size() / blockSize;
  for (size_t b = 1; b < blocks; ++b) {
    const double before = Mean(values, (b - 1) * blockSize, b * blockSize);
    const double now = Mean(values, b * blockSize, (b + 1) * blockSize);
    if (now < blockTolerance * before) {
      // For firstLevel 6 and b = 1 this names levels 16-25.
      problems.push_back("levels " + std::to_string(firstLevel + static_cast<int>(b * blockSize)) + "-" +
                         std::to_string(firstLevel + static_cast<int>((b + 1) * blockSize) - 1) + ": mean " + what +
                         " " + Fixed(now) + " falls from " + Fixed(before));
    }
  }
  // A single block would be compared with itself and could not show growth, so short series skip
  // this.
  if (blocks >= 2) {
    const double first = Mean(values, 0, blockSize);
    const double last = Mean(values, (blocks - 1) * blockSize, blocks * blockSize);
    if (last < minGrowth * first) {
      problems.push_back("levels " + std::to_string(firstLevel) + "-" +
                         std::to_string(firstLevel + static_cast<int>(values.size()) - 1) + ": " + what +
                         " grows only from " + Fixed(first) + " to " + Fixed(last));
    }
  }
  return problems;
}

std::vector<std::string> MapCheck::Problems(const std::vector<LevelReport>& reports) {
  std::vector<std::string> problems;
  if (reports.size() != static_cast<size_t>(LevelRules::lastLevel)) {
    problems.push_back("the map has " + std::to_string(reports.size()) + " levels, not " +
                       std::to_string(LevelRules::lastLevel));
  }
  std::map<std::string, int> signatures;
  std::set<std::pair<int, int>> grids;
  int sameGridRun = 0;
  for (size_t i = 0; i < reports.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    const LevelReport& r = reports[i];
    if (!r.record) {
      problems.push_back(LevelName(level) + ": no layout");
      continue;
    }
    if (r.horizontalLines == 0 || r.verticalLines == 0) {
      problems.push_back(LevelName(level) + ": only " + (r.verticalLines == 0 ? "horizontal" : "vertical") + " lines");
    }
    if (!r.signature.empty()) {
      // emplace keeps the first level of a signature, so if levels 3, 8 and 20 match, both later
      // ones are reported against 3.
      auto [it, added] = signatures.emplace(r.signature, level);
      if (!added) problems.push_back(LevelName(it->second) + " and " + LevelName(level) + " are alike");
    }
    const std::pair<int, int> grid{r.record->puzzleWidth, r.record->puzzleHeight};
    grids.insert(grid);
    // A missing level before this one breaks the run, so the count starts again at 1.
    const bool same = i > 0 && reports[i - 1].record &&
                      grid == std::pair<int, int>{reports[i - 1].record->puzzleWidth, reports[i - 1].record->puzzleHeight};
    sameGridRun = same ? sameGridRun + 1 : 1;
    // Equality reports a long run once, at its third level, and stays silent on the fourth and
    // later.
    if (sameGridRun == maxSameGridRun + 1) {
      problems.push_back(LevelName(level) + ": grid " + std::to_string(grid.first) + " x " + std::to_string(grid.second) +
                         " for more than " + std::to_string(maxSameGridRun) + " levels in a row");
    }
  }
  if (static_cast<int>(grids.size()) < minGridSizes) {
    problems.push_back("only " + std::to_string(grids.size()) + " grid sizes across the map, fewer than " +
                       std::to_string(minGridSizes));
  }
  for (size_t from = 0; from + blockSize <= reports.size(); from += blockSize) {
    int horizontal = 0, all = 0;
    for (size_t i = from; i < from + blockSize; ++i) {
      horizontal += reports[i].horizontalLines;
      all += reports[i].horizontalLines + reports[i].verticalLines;
    }
    // A block without lines gets share 0 and is reported as below the minimum.
    const double share = all ? double(horizontal) / all : 0;
    if (share < minHorizontalShare || share > maxHorizontalShare) {
      problems.push_back("levels " + std::to_string(from + 1) + "-" + std::to_string(from + blockSize) + ": " +
                         Fixed(share * 100) + "% of the lines are horizontal");
    }
  }
  // Paces across line lengths too; a level that was not played reports its own problem.
  std::vector<double> paces;
  for (const LevelReport& r : reports) paces.push_back(r.fairPace);
  if (std::all_of(paces.begin(), paces.end(), [](double p) { return p > 0; })) {
    for (std::string& p : FairPace::JumpProblems(paces)) problems.push_back(std::move(p));
  }
  // Growth, within the levels of one line length.
  for (size_t start = 0; start < reports.size();) {
    size_t end = start;
    const int length = LevelRules::LineLengthOf(static_cast<int>(start) + 1);
    std::vector<double> limits, seconds;
    bool complete = true;
    while (end < reports.size() && LevelRules::LineLengthOf(static_cast<int>(end) + 1) == length) {
      const LevelReport& r = reports[end];
      // Once false, complete stays false: one missing or unplayed level drops the growth checks
      // for its whole line length, while end still moves on to the next length.
      complete = complete && r.record && r.pace;
      if (complete) {
        limits.push_back(r.record->timeLimitInSeconds);
        seconds.push_back(r.pace->steadySeconds);
      }
      ++end;
    }
    if (complete) {
      for (std::string& p : CurveProblems(limits, static_cast<int>(start) + 1, "time limit")) problems.push_back(p);
      for (std::string& p : CurveProblems(seconds, static_cast<int>(start) + 1, "steady seconds")) problems.push_back(p);
    }
    start = end;
  }
  return problems;
}

}  // namespace quorvel
