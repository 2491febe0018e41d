#include <gtest/gtest.h>

#include "levelgen/ColourRules.h"
#include "levelgen/LevelColours.h"
#include "levelgen/LevelDesigner.h"
#include "levelgen/LevelRecolour.h"

namespace quorvel {
namespace {

// Level 1's board with its time limit.
LevelGeneratingRecord FirstLevel() {
  LevelGeneratingRecord r = LevelDesigner::FirstLevel();
  r.timeLimitInSeconds = 55;
  return r;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const std::string& p : problems) {
    if (p.find(part) != std::string::npos) return true;
  }
  return false;
}

TEST(ColourRulesTest, NamesEachRuleALevelBreaks) {
  struct Case {
    const char* name;
    int line;
    IntColor color1, color2;
    const char* problem;
  };
  const Case cases[] = {
      {"pale end", 1, {77, 175, 124, 255}, {0xFF, 0xFD, 0xFB, 255}, "from the background"},
      {"fine steps", 1, {77, 175, 124, 255}, {80, 180, 128, 255}, "a step within a line"},
      // The middle column's bottom cell sits beside the bottom line's second cell,
      // (242, 171, 52) of its yellow-to-orange gradient: the same colour beside it.
      {"like neighbour", 2, {242, 171, 52, 255}, {20, 40, 160, 255}, "two touching cells of different lines"},
  };
  ASSERT_TRUE(ColourRules::Problems(LevelColours(FirstLevel()), 1).empty());
  for (const Case& c : cases) {
    LevelGeneratingRecord r = FirstLevel();
    r.lines[static_cast<size_t>(c.line)].color1 = c.color1;
    r.lines[static_cast<size_t>(c.line)].color2 = c.color2;
    EXPECT_TRUE(Mentions(ColourRules::Problems(LevelColours(r), 1), c.problem)) << c.name;
  }
}

TEST(ColourRulesTest, FloorsFallFromTheEasiestLevelToTheHardest) {
  int easiest = 1, hardest = 1;
  for (int level = 1; level <= 200; ++level) {
    if (ColourRules::Difficulty(level) < ColourRules::Difficulty(easiest)) easiest = level;
    if (ColourRules::Difficulty(level) > ColourRules::Difficulty(hardest)) hardest = level;
  }
  EXPECT_DOUBLE_EQ(ColourRules::StepFloor(easiest), ColourRules::easiestStep);
  EXPECT_DOUBLE_EQ(ColourRules::StepFloor(hardest), ColourRules::hardestStep);
  EXPECT_DOUBLE_EQ(ColourRules::ContactFloor(hardest), ColourRules::hardestContact);
}

TEST(LevelRecolourTest, MendsOnlyTheLinesThatBreakARuleAndOnlyTheirColours) {
  LevelGeneratingRecord broken = FirstLevel();
  broken.lines[1].color2 = IntColor{0xFF, 0xFD, 0xFB, 255};  // nearly the background
  ASSERT_FALSE(ColourRules::Problems(LevelColours(broken), 1).empty());
  const LevelRecolour::Result mended = LevelRecolour::Recolour(broken, 1);
  EXPECT_TRUE(ColourRules::Problems(LevelColours(mended.record), 1).empty());
  EXPECT_EQ(mended.changedLines, 1);
  for (size_t i = 0; i < broken.lines.size(); ++i) {
    const LevelGeneratingLine& a = broken.lines[i];
    const LevelGeneratingLine& b = mended.record.lines[i];
    EXPECT_EQ(std::tie(a.posX, a.posY, a.isHorizontal, a.lineLength),
              std::tie(b.posX, b.posY, b.isHorizontal, b.lineLength));
    if (i != 1) {
      EXPECT_EQ(a, b) << "line " << i;
    }
  }
  EXPECT_EQ(mended.record.timeLimitInSeconds, broken.timeLimitInSeconds);
  // Deterministic, and a level that meets the rules is left alone.
  EXPECT_EQ(LevelRecolour::Recolour(broken, 1).record, mended.record);
  EXPECT_EQ(LevelRecolour::Recolour(mended.record, 1).changedLines, 0);
}

TEST(LevelRecolourTest, ReplacesTheColourFieldsAndNoOtherByte) {
  const LevelGeneratingRecord before = FirstLevel();
  // Spacing the writer would not make, and a key order of its own: both must stay.
  std::string text = before.ToText();
  text.insert(text.find("\"lines\""), " ");
  LevelGeneratingRecord after = before;
  after.lines[2].color1 = IntColor{1, 2, 3, 255};
  after.timeLimitInSeconds = 99;  // not a colour: must not be written
  const std::optional<std::string> out = LevelRecolour::ReplaceColours(text, after);
  ASSERT_TRUE(out);
  std::string expected = text;
  const std::string old = "\"color1\":{\"r\":93,\"g\":95,\"b\":132,\"a\":255}";
  ASSERT_NE(expected.find(old), std::string::npos);
  expected.replace(expected.find(old), old.size(), "\"color1\":{\"r\":1,\"g\":2,\"b\":3,\"a\":255}");
  EXPECT_EQ(*out, expected);

  // A text whose colour objects do not match the lines is refused, not half written.
  LevelGeneratingRecord more = before;
  more.lines.push_back(more.lines.back());
  EXPECT_FALSE(LevelRecolour::ReplaceColours(text, more));
  EXPECT_FALSE(LevelRecolour::ReplaceColours(before.ToText() + "{\"color1\":{}}", before));
}

}  // namespace
}  // namespace quorvel
