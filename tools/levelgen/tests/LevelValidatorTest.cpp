/*
 * Checks what LevelValidator::ValidateRecord reports for small hand-made layouts and for the
 * designer's first level. The tests build a record, pass it in with a level number and options,
 * then read the report's problem texts, dead-end findings and pacing result. Refused layouts are
 * recognised by a piece of the expected message, so rewording a message in the validator breaks
 * these tests.
 */
#include "levelgen/LevelValidator.h"

#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "levelgen/LevelDesigner.h"

namespace quorvel {
namespace {

using testing::At;

// Levels 1-5 leave a new player 10 s of reading and more than 30 s before the warning:
// level 1's slowest steady game takes 14.9 s with the guide.
constexpr int kFirstLevelLimit = 55;

// Matches part of any one problem, so a layout may break further rules without failing the test
// that looks for its own message.
bool Contains(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& p : problems) {
    if (p.find(text) != std::string::npos) return true;
  }
  return false;
}

// The 25 s limit is below the 55 s level 1 needs, so pacing may be reported beside the shape
// problem under test.
LevelGeneratingRecord FirstLevelWith(const std::vector<At>& lines, int width = 5, int height = 6) {
  LevelGeneratingRecord r = testing::Layout(width, height, 5, lines, 25);
  return r;
}

TEST(LevelValidatorTest, TheHandMadeFirstLevelPasses) {
  LevelGeneratingRecord first = LevelDesigner::FirstLevel();
  first.timeLimitInSeconds = kFirstLevelLimit;
  const LevelReport report = LevelValidator::ValidateRecord(first, 1, {});
  // The streamed front() is evaluated only when the expectation fails, so a passing run doesn't
  // touch an empty list.
  EXPECT_TRUE(report.ok()) << report.problems.front();
  EXPECT_TRUE(report.deadEnd.orderProof);
  ASSERT_TRUE(report.pace);
  EXPECT_EQ(report.horizontalLines, 1);
  EXPECT_EQ(report.verticalLines, 2);
}

// The name becomes the test's suffix, so it must be unique and a valid gtest name; problem is only
// a substring of the message.
struct FirstLevelCase {
  const char* name;
  LevelGeneratingRecord record;
  const char* problem;
};

class FirstLevelTest : public ::testing::TestWithParam<FirstLevelCase> {};

TEST_P(FirstLevelTest, KeepsTheGuidesLineUnderItsWindow) {
  const LevelReport report = LevelValidator::ValidateRecord(GetParam().record, 1, {});
  EXPECT_TRUE(Contains(report.problems, GetParam().problem))
      << (report.problems.empty() ? "no problem" : report.problems.front());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FirstLevelTest,
    ::testing::Values(
        // The middle line moved one column left: the window shows half of nothing.
        FirstLevelTest::ParamType{"OffTheMiddle", FirstLevelWith({{0, 0, true}, {4, 1, false}, {1, 0, false}}),
                                  "no line of 5 stands under the guide's window (column 2, rows 0 to 4)"},
        // The middle line pushed up by one: the window covers rows 0 to 4, the line 1 to 5.
        FirstLevelTest::ParamType{"Lifted", FirstLevelWith({{0, 0, true}, {2, 1, false}, {4, 1, false}}),
                                  "no line of 5 stands under the guide's window"},
        // The right line inserted last: the guide would frame it, not the middle one.
        FirstLevelTest::ParamType{"MiddleNotLast", FirstLevelWith({{0, 0, true}, {2, 0, false}, {4, 1, false}}),
                                  "the line under the guide's window is line 1, not the last one inserted"},
        FirstLevelTest::ParamType{"EvenWidth", FirstLevelWith({{0, 0, true}, {2, 0, false}}, 6, 6),
                                  "needs an odd width and an even height"},
        FirstLevelTest::ParamType{"ManyClears",
                                  FirstLevelWith({{0, 0, true}, {1, 1, false}, {3, 1, false}, {4, 1, false},
                                                  {0, 1, false}, {2, 0, false}}),
                                  "6 lines, more than the 4 clears"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelValidatorTest, ATrapIsNotShipped) {
  LevelGeneratingRecord trap = testing::TrapLayout();
  // Level 41 is announced with lines of 3, which is the trap's length. Default options suffice for
  // the search here because the order proves nothing.
  const LevelReport report = LevelValidator::ValidateRecord(trap, 41, {});
  EXPECT_FALSE(report.deadEnd.orderProof);
  EXPECT_TRUE(report.deadEnd.searched);
  EXPECT_TRUE(Contains(report.problems, "dead end: clearing lines 1 leaves 2 lines and none of them clearable"));
}

// The same record is validated twice: by default the order proof makes the search unnecessary, and
// only the deep option forces it.
TEST(LevelValidatorTest, DeepRunsTheSearchWhereTheOrderAlreadyProves) {
  LevelGeneratingRecord first = LevelDesigner::FirstLevel();
  first.timeLimitInSeconds = kFirstLevelLimit;
  LevelValidator::Options deep;
  deep.deep = true;
  EXPECT_FALSE(LevelValidator::ValidateRecord(first, 1, {}).deadEnd.searched);
  const LevelReport report = LevelValidator::ValidateRecord(first, 1, deep);
  EXPECT_TRUE(report.deadEnd.searched);
  EXPECT_TRUE(report.deadEnd.search.exhaustive);
  EXPECT_TRUE(report.ok());
}

TEST(LevelValidatorTest, PacingIsJudgedOnTheLevelOfTheFile) {
  LevelGeneratingRecord first = LevelDesigner::FirstLevel();
  first.timeLimitInSeconds = 15;
  // Three clears at one every 6 s take at least 18 s, past the 15 s limit, and a game that runs
  // out of time scores -1.
  EXPECT_TRUE(Contains(LevelValidator::ValidateRecord(first, 1, {}).problems,
                       "every 6 s scores -1, below star 1 (1500) within 15 s"));
  // Without a level there are no stars to judge.
  EXPECT_FALSE(LevelValidator::ValidateRecord(first, 0, {}).pace);
}

}  // namespace
}  // namespace quorvel
