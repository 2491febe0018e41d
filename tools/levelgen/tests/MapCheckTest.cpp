/*
 * Checks the rules that span a whole map of levels, as opposed to a single layout. The fixture
 * builds a map of reports that breaks none of them; a test then spoils one aspect and looks for
 * the matching problem text. Some tests also mend or reshape the map and expect an empty list,
 * which pins the rule from its other side. The growth rules are tested a second time on bare
 * number series, without building a map.
 */
#include "levelgen/MapCheck.h"

#include <gtest/gtest.h>

#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

// Matches part of a message, so a test can quote just the beginning, and other problems in the
// list do no harm.
bool Contains(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

std::string All(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

// A map that passes: 13 grid sizes in turn, half the lines horizontal, every level its
// own shape, time limits and steady seconds growing.
class MapCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int level = 1; level <= LevelRules::lastLevel; ++level) {
      LevelReport r;
      r.level = level;
      LevelGeneratingRecord record;
      record.puzzleWidth = 3 + level % 13;
      record.puzzleHeight = 5;
      record.timeLimitInSeconds = 20 + 2 * level;
      r.record = record;
      r.horizontalLines = 5;
      r.verticalLines = 5;
      r.signature = "shape " + std::to_string(level);
      PaceResult pace;
      pace.steadySeconds = 10 + level;
      r.pace = pace;
      map.push_back(r);
    }
  }
  // Levels count from 1 and the vector from 0; this holds as long as reports are only removed from
  // the end.
  LevelReport& Level(int level) { return map[static_cast<size_t>(level - 1)]; }
  std::vector<LevelReport> map;
};

TEST_F(MapCheckTest, AGoodMapPasses) { EXPECT_TRUE(MapCheck::Problems(map).empty()) << All(MapCheck::Problems(map)); }

TEST_F(MapCheckTest, FindsAMissingLevel) {
  Level(17).record.reset();
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "level 17: no layout"));
  map.pop_back();
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "the map has 199 levels, not 200"));
}

TEST_F(MapCheckTest, FindsALevelOfOneOrientation) {
  Level(30).verticalLines = 0;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "level 30: only horizontal lines"));
}

// Ten levels with 1 horizontal and 5 vertical lines each give 10 of 60, or 16.7%.
TEST_F(MapCheckTest, FindsTooFewHorizontalLinesInTenLevels) {
  for (int level = 51; level <= 60; ++level) Level(level).horizontalLines = 1;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "levels 51-60: 16.7% of the lines are horizontal"));
}

// Width 8 on both sides keeps the run of width 9 at exactly three levels. Setting level 72 to 10
// cuts it to two, which is allowed.
TEST_F(MapCheckTest, FindsOneGridForThreeLevelsInARow) {
  for (int level = 70; level <= 72; ++level) Level(level).record->puzzleWidth = 9;
  Level(69).record->puzzleWidth = 8;
  Level(73).record->puzzleWidth = 8;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "level 72: grid 9 x 5 for more than 2 levels in a row"));
  Level(72).record->puzzleWidth = 10;
  EXPECT_TRUE(MapCheck::Problems(map).empty()) << All(MapCheck::Problems(map));
}

// Widths cycle through 3 to 7 at height 5: neighbours still differ, but only five sizes remain.
TEST_F(MapCheckTest, FindsTooFewGridSizes) {
  for (LevelReport& r : map) r.record->puzzleWidth = 3 + r.level % 5;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "only 5 grid sizes across the map"));
}

TEST_F(MapCheckTest, FindsTwoLevelsAlike) {
  Level(150).signature = Level(12).signature;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "level 12 and level 150 are alike"));
}

// The new limits run from 22 s at level 41 to 340 s at level 200, while level 40 keeps 100 s.
// Level 119 has 178 s, and 60% of that is 106.8 s, so 80 s at level 120 is a dip.
TEST_F(MapCheckTest, JudgesGrowthWithinEachLineLength) {
  // Level 41 starts the 3-cell lines: a drop there is a fresh start, not a dip.
  for (int level = 41; level <= 200; ++level) Level(level).record->timeLimitInSeconds = 2 * level - 60;
  EXPECT_TRUE(MapCheck::Problems(map).empty()) << All(MapCheck::Problems(map));
  Level(120).record->timeLimitInSeconds = 80;
  EXPECT_TRUE(Contains(MapCheck::Problems(map), "level 120: time limit 80.0 dips below 60.0% of the recent 178.0"));
}

struct CurveCase {
  const char* name;
  std::vector<double> values;
  const char* problem;  // nullptr: none
};

// The start value is included: Ramp(10, 200, 1) runs from 200 to 209.
std::vector<double> Ramp(int count, double from, double step) {
  std::vector<double> v;
  for (int i = 0; i < count; ++i) v.push_back(from + step * i);
  return v;
}

std::vector<double> Concat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CurveTest : public ::testing::TestWithParam<CurveCase> {};

// The series starts at level 41, so the value at index 10 is reported as level 51.
TEST_P(CurveTest, AllowsOnlySmallDips) {
  const std::vector<std::string> problems = MapCheck::CurveProblems(GetParam().values, 41, "steady seconds");
  if (!GetParam().problem) {
    EXPECT_TRUE(problems.empty()) << All(problems);
  } else {
    EXPECT_TRUE(Contains(problems, GetParam().problem)) << All(problems);
  }
}

// DeepDip drops to 50 after 118, below 60% of it (70.8). BlockFalls drops from 209 to 150, still
// above 60% (125.4), so it is the mean of ten levels that gives it away. Flat has 30 values and is
// judged for growth; 15 equal values are too few for that. The case names become test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Series, CurveTest,
    ::testing::Values(
        CurveCase{"Growing", Ramp(40, 100, 2), nullptr},
        // A breather of 30% every tenth level is small.
        CurveCase{"Breathers", [] { auto v = Ramp(40, 100, 2); for (size_t i = 6; i < v.size(); i += 10) v[i] *= 0.7; return v; }(),
                  nullptr},
        CurveCase{"DeepDip", Concat(Ramp(10, 100, 2), {50, 122, 124}), "level 51: steady seconds 50.0 dips below"},
        CurveCase{"BlockFalls", Concat(Ramp(10, 200, 1), Ramp(10, 150, 1)), "levels 51-60: mean steady seconds 154.5 falls from 204.5"},
        CurveCase{"Flat", Ramp(30, 100, 0), "levels 41-70: steady seconds grows only from 100.0 to 100.0"},
        CurveCase{"TooShortToJudgeGrowth", Ramp(15, 100, 0), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
