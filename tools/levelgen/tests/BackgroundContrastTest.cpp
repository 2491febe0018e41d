/*
 * Checks that a line is refused when one of its cells is too close in colour to the board's
 * background. The table feeds single-line records straight to the contrast check and compares
 * whole messages, which pins the line, cell, shade and rounded distance. The last test sends such
 * a line through the level validator, which must report it in the same words.
 */
#include "levelgen/BackgroundContrast.h"

#include <gtest/gtest.h>

#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelValidator.h"

namespace quorvel {
namespace {

TEST(BackgroundContrastTest, TheBackgroundIsNoDistanceFromItself) {
  EXPECT_DOUBLE_EQ(BackgroundContrast::DeltaE(BackgroundContrast::background, BackgroundContrast::background), 0);
}

struct LineCase {
  const char* name;
  int length;
  IntColor color1, color2;
  const char* problem;  // nullptr: the line stands out
};

class LineContrastTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineContrastTest, MeasuresEveryCellAsTheBoardShadesIt) {
  const LineCase& c = GetParam();
  const LevelGeneratingRecord record(5, 5, c.length, 60,
                                     std::vector<LevelGeneratingLine>{LevelGeneratingLine(0, 0, true, c.length, c.color1, c.color2)});
  const std::vector<std::string> problems = BackgroundContrast::Problems(record);
  if (!c.problem) {
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems.front(), c.problem);
}

// Shades run from color1 in cell 0 to color2 in the last cell. In LightMiddle, cell 1 is halfway:
// red (221 + 227) / 2 = 224, green (237 + 224) / 2 = 230.5 cut to 230, blue (244 + 180) / 2 = 212,
// giving #E0E6D4.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineContrastTest,
    ::testing::Values(
        LineCase{"Clear", 5, {244, 192, 47, 255}, {93, 95, 132, 255}, nullptr},
        // #F3F0E5 is one of the pool's colours, nearly the background itself.
        LineCase{"LightEnd", 5, {93, 95, 132, 255}, {0xF3, 0xF0, 0xE5, 255},
                 "line 0, cell 4: #F3F0E5 is only ΔE 2.5 from the background #FFF8EC (CIEDE2000, at least 12.0)"},
        // Both ends stand out (pool colour #DDEDF4, 12.05, and #E3E0B4, 12.5), the shade between them does not.
        LineCase{"LightMiddle", 3, {0xDD, 0xED, 0xF4, 255}, {0xE3, 0xE0, 0xB4, 255},
                 "line 0, cell 1: #E0E6D4 is only ΔE 8.3 from the background #FFF8EC (CIEDE2000, at least 12.0)"},
        // Just under the bar: 11.94, rounded down so that no refused cell reads as 12.0.
        LineCase{"JustUnder", 3, {0xF2, 0xE6, 0xB6, 255}, {93, 95, 132, 255},
                 "line 0, cell 0: #F2E6B6 is only ΔE 11.9 from the background #FFF8EC (CIEDE2000, at least 12.0)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BackgroundContrastTest, ALevelWithATooLightCellIsRefused) {
  LevelGeneratingRecord first = LevelDesigner::FirstLevel();
  first.timeLimitInSeconds = 55;
  // The level must pass first, so that the refusal below can only come from the changed colour.
  ASSERT_TRUE(LevelValidator::ValidateRecord(first, 1, {}).ok());
  first.lines[1].color2 = IntColor{0xFF, 0xFD, 0xFB, 255};
  const LevelReport report = LevelValidator::ValidateRecord(first, 1, {});
  ASSERT_FALSE(report.ok());
  EXPECT_EQ(report.problems.front(),
            "line 1, cell 4: #FFFDFB is only ΔE 4.6 from the background #FFF8EC (CIEDE2000, at least 12.0)");
  ASSERT_TRUE(report.closestToBackground);
  EXPECT_EQ(report.closestToBackground->line, 1);
  EXPECT_EQ(report.closestToBackground->cell, 4);
}

}  // namespace
}  // namespace quorvel
