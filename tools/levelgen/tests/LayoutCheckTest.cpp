/*
 * Tests the checks on a level's text, from empty input and broken JSON through missing or mistyped
 * keys to the geometry of the board. Many of the bad cases take one good head and one good line
 * and alter a single piece of text, so the expected problem can be traced to that change. The
 * other tests cover a record written and read back, the level number in a file name, and a file
 * that cannot be read.
 */
#include "levelgen/LayoutCheck.h"

#include <gtest/gtest.h>

#include "TestLayouts.h"
#include "levelgen/LevelDesigner.h"

namespace quorvel {
namespace {

// A line of 3 lying on the floor from column 0. LineWith searches this text literally, so changing
// its spacing, key order or values can break the cases that replace parts of it.
const char* kGoodLine =
    R"({"posX":0,"posY":0,"isHorizontal":true,"lineLength":3,"color1":{"r":1,"g":2,"b":3,"a":255},"color2":{"r":4,"g":5,"b":6,"a":255}})";

// The head is a list of keys without braces and without a closing comma, since the comma before
// "lines" is added here. Empty lines give an empty array, as NoLine needs.
std::string Layout(const std::string& head, const std::string& lines) {
  return "{" + head + R"(,"lines":[)" + lines + "]}";
}

const std::string kHead = R"("puzzleWidth":4,"puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":60)";

// Replaces the first match only, so "r":1 changes color1 and leaves color2 alone. The searched
// text must occur in the line: otherwise find gives npos and replace throws.
std::string LineWith(const std::string& from, const std::string& to) {
  std::string line = kGoodLine;
  line.replace(line.find(from), from.size(), to);
  return line;
}

std::string WithLine(const std::string& from, const std::string& to) { return Layout(kHead, LineWith(from, to)); }

struct BadCase {
  const char* name;
  std::string text;
  // Level 40 calls for lines of 4, so kHead's lines of 3 are tried with 41 where the length is not
  // the point. 0 means no particular level.
  int level;
  const char* problem;
};

class BadLayoutTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLayoutTest, IsRejectedWithTheProblem) {
  const LayoutCheckResult result = LayoutCheck::CheckText(GetParam().text, GetParam().level);
  EXPECT_FALSE(result.ok());
  // One change can raise several problems, so a match in any of them is enough, and the whole list
  // is kept for the failure message.
  bool found = false;
  std::string all;
  for (const std::string& p : result.problems) {
    found = found || p.find(GetParam().problem) != std::string::npos;
    all += p + "; ";
  }
  EXPECT_TRUE(found) << "got: " << all;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayoutTest,
    ::testing::Values(
        BadCase{"Empty", "", 41, "is empty"}, BadCase{"NotJson", "{\"puzzleWidth\":4,", 41, "is not JSON"},
        BadCase{"NotObject", "[1,2]", 41, "is not a JSON object"},
        BadCase{"MissingKey", R"({"puzzleWidth":4,"puzzleHeight":4,"lineLength":3,"lines":[]})", 41,
                "no \"timeLimitInSeconds\""},
        BadCase{"TextForNumber", Layout(R"("puzzleWidth":"4","puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":60)", kGoodLine),
                41, "\"puzzleWidth\" is not a 32-bit integer"},
        BadCase{"RealNumber", Layout(R"("puzzleWidth":4.5,"puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":60)", kGoodLine),
                41, "\"puzzleWidth\" is not a 32-bit integer"},
        BadCase{"HugeNumber", Layout(R"("puzzleWidth":4,"puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":9999999999)", kGoodLine),
                41, "\"timeLimitInSeconds\" is not a 32-bit integer"},
        BadCase{"UnknownKey", Layout(kHead + R"(,"timeLimit":60)", kGoodLine), 41, "unknown key \"timeLimit\""},
        BadCase{"LinesNotArray", "{" + kHead + R"(,"lines":{}})", 41, "\"lines\" is not an array"},
        BadCase{"LineNotObject", Layout(kHead, "3"), 41, "line 0: is not an object"},
        BadCase{"LineMissingKey", WithLine(R"("posY":0,)", ""), 41, "line 0: no \"posY\""},
        BadCase{"OrientationNotBool", WithLine("true", "1"), 41, "line 0: \"isHorizontal\" is not true or false"},
        BadCase{"ChannelOutOfRange", WithLine(R"("r":1)", R"("r":300)"), 41, "\"color1\" \"r\" is not an integer of 0 to 255"},
        BadCase{"ChannelMissing", WithLine(R"("g":2,)", ""), 41, "\"color1\" has no \"g\""},
        BadCase{"ColourNotObject", WithLine(R"({"r":4,"g":5,"b":6,"a":255})", "\"#FFFFFF\""), 41,
                "\"color2\" is not a colour object"},
        BadCase{"NoLine", Layout(kHead, ""), 41, "has no line"},
        BadCase{"ShortLines", Layout(R"("puzzleWidth":4,"puzzleHeight":4,"lineLength":2,"timeLimitInSeconds":60)",
                                     LineWith(R"("lineLength":3)", R"("lineLength":2)")),
                0, "lineLength 2 is below 3"},
        BadCase{"LengthOfTheLevel", Layout(kHead, kGoodLine), 40, "level 40 is announced with lines of 4"},
        BadCase{"LineLengthDiffers", WithLine(R"("lineLength":3)", R"("lineLength":4)"), 41,
                "line 0 has lineLength 4, not the layout's 3"},
        BadCase{"NoTime", Layout(R"("puzzleWidth":4,"puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":0)", kGoodLine),
                41, "timeLimitInSeconds 0 is not positive"},
        BadCase{"OutsideTheGrid", WithLine(R"("posX":0)", R"("posX":2)"), 41, "invalid insertion: line 0"},
        BadCase{"Floating", WithLine(R"("posY":0)", R"("posY":1)"), 41, "floats above column 0"},
        BadCase{"TooTall", Layout(R"("puzzleWidth":4,"puzzleHeight":14,"lineLength":3,"timeLimitInSeconds":60)", kGoodLine),
                41, "gives cells of 87 units, below 90"},
        BadCase{"TooWide", Layout(R"("puzzleWidth":13,"puzzleHeight":4,"lineLength":3,"timeLimitInSeconds":60)", kGoodLine),
                41, "gives cells of 83 units, below 90"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCheckTest, PassesTheLayoutsItWrites) {
  const LayoutCheckResult first = LayoutCheck::CheckText(LevelDesigner::FirstLevel().ToText(), 0);
  // No time limit yet: that alone is found.
  ASSERT_EQ(first.problems.size(), 1u);
  EXPECT_NE(first.problems.front().find("timeLimitInSeconds 0"), std::string::npos);
  LevelGeneratingRecord timed = LevelDesigner::FirstLevel();
  // Any positive limit satisfies this check. The same 25 s is too short for level 1 once
  // LevelValidator judges the pacing.
  timed.timeLimitInSeconds = 25;
  const LayoutCheckResult ok = LayoutCheck::CheckText(timed.ToText(), 1);
  EXPECT_TRUE(ok.ok());
  ASSERT_TRUE(ok.record);
  // Equality with the source record shows that writing and parsing lose no field the comparison
  // covers.
  EXPECT_EQ(*ok.record, timed);
}

// The directory is ignored and 0 stands for "not a level file". Accepted numbers end at 200 and
// carry no leading zero, so 07.json is not taken for level 7.
TEST(LayoutCheckTest, ReadsTheLevelFromTheFileName) {
  EXPECT_EQ(LayoutCheck::LevelOfFile("resources/Levels/7.json"), 7);
  EXPECT_EQ(LayoutCheck::LevelOfFile("200.json"), 200);
  EXPECT_EQ(LayoutCheck::LevelOfFile("201.json"), 0);
  EXPECT_EQ(LayoutCheck::LevelOfFile("0.json"), 0);
  EXPECT_EQ(LayoutCheck::LevelOfFile("07.json"), 0);
  EXPECT_EQ(LayoutCheck::LevelOfFile("7.txt"), 0);
  EXPECT_EQ(LayoutCheck::LevelOfFile("seven.json"), 0);
}

// A failed read ends the check with this single problem; it is not passed on as empty text, which
// would be reported as "is empty".
TEST(LayoutCheckTest, AMissingFileCannotBeRead) {
  const LayoutCheckResult result = LayoutCheck::CheckFile("/nonexistent/7.json", 7);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems.front(), "cannot be read");
}

}  // namespace
}  // namespace quorvel
