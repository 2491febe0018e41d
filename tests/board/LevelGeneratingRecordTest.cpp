/*
 * Checks the text form of a stored layout and the ways to build one in memory. Parsing returns no
 * record for malformed or out-of-range values and logs once, while absent keys fall back to
 * defaults. A parsed record written out again must give the same text.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>

#include "board/LevelGeneratingRecord.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

// Compact and in the writer's key order, since the round trip compares the whole text; an added
// space or a swapped key would fail it.
const char* kLayout = R"({"puzzleWidth":3,"puzzleHeight":3,"lineLength":3,"timeLimitInSeconds":45,"lines":[)"
                      R"({"posX":0,"posY":0,"isHorizontal":true,"lineLength":3,)"
                      R"("color1":{"r":255,"g":0,"b":0,"a":255},"color2":{"r":0,"g":0,"b":255,"a":255}}]})";

TEST(LevelGeneratingRecordTest, TextKeepsTheFieldOrderBothWays) {
  const std::optional<LevelGeneratingRecord> r = LevelGeneratingRecord::Parse(kLayout);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->puzzleWidth, 3);
  EXPECT_EQ(r->timeLimitInSeconds, 45);
  ASSERT_EQ(r->lines.size(), 1u);
  EXPECT_EQ(r->lines[0], LevelGeneratingLine(0, 0, true, 3, IntColor{255, 0, 0, 255}, IntColor{0, 0, 255, 255}));
  EXPECT_EQ(r->ToText(), kLayout);
}

// An array and a list hold the same two lines, so the constructor may not rely on contiguous
// storage, and it must keep their order.
TEST(LevelGeneratingRecordTest, BuildsFromAnySequenceOfLines) {
  const LevelGeneratingLine a(1, 2, false, 4, IntColor{1, 2, 3, 4}, IntColor{5, 6, 7, 8});
  const LevelGeneratingLine b(0, 0, true, 4, IntColor{9, 9, 9, 9}, IntColor{0, 0, 0, 0});
  const std::array<LevelGeneratingLine, 2> array{a, b};
  const std::list<LevelGeneratingLine> list{a, b};
  const LevelGeneratingRecord fromArray(5, 6, 4, 30, array);
  const LevelGeneratingRecord fromList(5, 6, 4, 30, list);
  EXPECT_EQ(fromArray, fromList);
  EXPECT_EQ(fromArray.lines, (std::vector<LevelGeneratingLine>{a, b}));
  EXPECT_EQ(fromArray.puzzleHeight, 6);
}

// Defaults apply inside a line as well as at the top level: 0 for numbers, false for the
// orientation.
TEST(LevelGeneratingRecordTest, MissingKeysKeepTheirDefaults) {
  const auto r = LevelGeneratingRecord::Parse(R"({"puzzleWidth":4,"lines":[{"posX":2}]})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->puzzleWidth, 4);
  EXPECT_EQ(r->puzzleHeight, 0);
  ASSERT_EQ(r->lines.size(), 1u);
  EXPECT_EQ(r->lines[0].posX, 2);
  EXPECT_FALSE(r->lines[0].isHorizontal);
}

class BadLayoutTextTest : public ::testing::TestWithParam<const char*> {};

// Exactly one log line is expected, however deep in the text the bad value sits.
TEST_P(BadLayoutTextTest, IsRefusedWithALogLine) {
  LogCapture log;
  EXPECT_FALSE(LevelGeneratingRecord::Parse(GetParam()));
  EXPECT_EQ(log.Count("[LevelGeneratingRecord][Parse]"), 1);
}

// Numbers must be whole and fit in an int; none is rounded or wrapped. 4294967296 is 2^32, which
// would turn into 0 if cut to 32 bits, and 3.5 would turn into 3. Type mismatches are refused too,
// such as 1 for a boolean or an array for a colour.
INSTANTIATE_TEST_SUITE_P(Texts, BadLayoutTextTest,
                         ::testing::Values("", "{", "[1,2]", "null",                //
                                           R"({"puzzleWidth":1e300})",              // no in-range integer
                                           R"({"puzzleWidth":3.5})",                //
                                           R"({"puzzleWidth":4294967296})",         //
                                           R"({"puzzleWidth":"3"})",                //
                                           R"({"lines":{"posX":1}})",               //
                                           R"({"lines":[5]})",                      //
                                           R"({"lines":[{"posY":-1e20}]})",         //
                                           R"({"lines":[{"isHorizontal":1}]})",     //
                                           R"({"lines":[{"color1":{"r":1e40}}]})",  //
                                           R"({"lines":[{"color2":[1,2,3,4]}]})"));

}  // namespace
}  // namespace quorvel
