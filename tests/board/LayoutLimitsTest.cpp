/*
 * Tests that LayoutLimits::FindProblem accepts or refuses a record for the right reason. A table
 * of small edits to one valid record probes the bounds: an empty result means accepted, otherwise
 * the text must contain the listed phrase. The numbered level files are then parsed and put
 * through the same check.
 */
#include "board/LayoutLimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace quorvel {
namespace {

// Passes as it stands, so a problem found in a case comes from that case's edit. Its line has
// length 5 like the record, since the two must agree.
LevelGeneratingRecord Good() {
  return LevelGeneratingRecord(5, 6, 5, 60,
                               std::vector<LevelGeneratingLine>{{0, 0, true, 5, {1, 2, 3, 255}, {4, 5, 6, 255}}});
}

TEST(LayoutLimits, EveryFieldIsBoundedByWhatTheGameCanShow) {
  constexpr int kIntMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    std::function<void(LevelGeneratingRecord&)> change;
    const char* problem;  // nullptr: accepted
  };
  // 157 lines is one more than the 12 x 13 = 156 cells of the largest board. Changing the record's
  // lineLength leaves its line at 5, yet the text must still name the record's own value.
  const Case cases[] = {
      {"as made", [](auto&) {}, nullptr},
      {"largest board", [](auto& r) { r.puzzleWidth = 12, r.puzzleHeight = 13; }, nullptr},
      {"too wide", [](auto& r) { r.puzzleWidth = 13; }, "puzzleWidth 13 is not within 1 to 12"},
      {"1024 high", [](auto& r) { r.puzzleHeight = 1024; }, "puzzleHeight 1024 is not within 1 to 13"},
      {"no width", [](auto& r) { r.puzzleWidth = 0; }, "puzzleWidth 0"},
      {"huge line length", [](auto& r) { r.lineLength = 200000; }, "lineLength 200000 is not within 3 to 13"},
      {"line length 2", [](auto& r) { r.lineLength = 2; }, "lineLength 2"},
      {"countdown of 68 years", [=](auto& r) { r.timeLimitInSeconds = kIntMax; }, "timeLimitInSeconds 2147483647"},
      {"an hour", [](auto& r) { r.timeLimitInSeconds = 3600; }, nullptr},
      {"no time", [](auto& r) { r.timeLimitInSeconds = 0; }, "timeLimitInSeconds 0"},
      {"no line", [](auto& r) { r.lines.clear(); }, "number of lines 0"},
      {"more lines than cells", [](auto& r) { r.lines.resize(157, r.lines[0]); }, "number of lines 157"},
      {"a shorter line", [](auto& r) { r.lines[0].lineLength = 4; }, "line 0 has lineLength 4, not the layout's 5"},
      {"colour above 255", [](auto& r) { r.lines[0].color2.g = 256; }, "line 0 color2.g 256"},
      {"negative colour", [](auto& r) { r.lines[0].color1.a = -1; }, "line 0 color1.a -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelGeneratingRecord r = Good();
    c.change(r);
    const auto problem = LayoutLimits::FindProblem(r);
    if (!c.problem) {
      EXPECT_EQ(problem, std::nullopt);
    } else {
      ASSERT_TRUE(problem.has_value());
      // A substring search, so a case may give just the start of a message.
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
}

TEST(LayoutLimits, EveryShippedLevelIsWithinThem) {
  for (int level = 1; level <= 200; ++level) {
    // A file that cannot be opened leaves the text empty, which Parse refuses, so the assertion
    // below stops at that level.
    std::ifstream in(std::string(QUORVEL_DEFAULT_RESOURCES) + "/Levels/" + std::to_string(level) + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const auto record = LevelGeneratingRecord::Parse(text.str());
    ASSERT_TRUE(record.has_value()) << level;
    EXPECT_EQ(LayoutLimits::FindProblem(*record), std::nullopt) << "level " << level;
  }
}

}  // namespace
}  // namespace quorvel
