#include <gtest/gtest.h>

#include "colour/AssistPalette.h"

namespace quorvel {
namespace {

// Two lines side by side that differ for normal vision mostly in red-green: each
// shades from a red to an olive of about the same lightness, the second line a step
// behind the first, so that every cell touches one of the other line.
PaletteBoard RedGreenBoard() {
  PaletteBoard board;
  board.lines.push_back(AssistPalette::Gradient({200, 70, 40}, {120, 130, 40}, 4));
  board.lines.push_back(AssistPalette::Gradient({175, 90, 40}, {95, 150, 40}, 4));
  for (int p = 0; p < 4; ++p) board.contacts.push_back({0, p, 1, p});
  return board;
}

bool InOrder(Vision viewer, const std::vector<Srgb>& line) {
  for (size_t p = 0; p + 2 < line.size(); ++p) {
    if (!AssistPalette::Between(VisionSimulation::SeenLab(viewer, line[p]),
                                VisionSimulation::SeenLab(viewer, line[p + 1]),
                                VisionSimulation::SeenLab(viewer, line[p + 2]))) {
      return false;
    }
  }
  return true;
}

TEST(AssistPaletteTest, RedrawsABoardSoEachDichromatKeepsItsDistinctionsInOrder) {
  const PaletteBoard board = RedGreenBoard();
  const double normal = AssistPalette::Smallest(Vision::Normal, board, board.lines);
  for (Vision v : {Vision::Protan, Vision::Deutan}) {
    // The fault the assist is for: without it the lines melt together.
    EXPECT_LT(AssistPalette::Smallest(v, board, board.lines), AssistPalette::kShare * normal)
        << VisionSimulation::Name(v);
    const std::vector<std::vector<Srgb>> drawn = AssistPalette::Search(v, board);
    ASSERT_EQ(drawn.size(), board.lines.size());
    EXPECT_GE(AssistPalette::Smallest(v, board, drawn), AssistPalette::kShare * normal) << VisionSimulation::Name(v);
    for (const std::vector<Srgb>& line : drawn) {
      EXPECT_EQ(line.size(), 4u);
      EXPECT_TRUE(InOrder(v, line)) << VisionSimulation::Name(v);
    }
    // The same board always gets the same palette.
    EXPECT_EQ(AssistPalette::Search(v, board), drawn);
  }
}

TEST(AssistPaletteTest, NormalVisionAndBoardsThatNeedNothingKeepTheirColours) {
  const PaletteBoard board = RedGreenBoard();
  EXPECT_EQ(AssistPalette::Search(Vision::Normal, board), board.lines);
  // A dark and a light grey line: as clear to a tritanope as to anyone.
  PaletteBoard greys;
  greys.lines.push_back(AssistPalette::Gradient({30, 30, 30}, {90, 90, 90}, 3));
  greys.lines.push_back(AssistPalette::Gradient({140, 140, 140}, {200, 200, 200}, 3));
  greys.contacts.push_back({0, 2, 1, 0});
  EXPECT_EQ(AssistPalette::Search(Vision::Tritan, greys), greys.lines);
}

TEST(AssistPaletteTest, GradientFollowsTheBoardsIntegerRule) {
  const std::vector<Srgb> g = AssistPalette::Gradient({0, 10, 0}, {255, 0, 255}, 4);
  const std::vector<Srgb> want = {{0, 10, 0}, {85, 6, 85}, {170, 3, 170}, {255, 0, 255}};
  EXPECT_EQ(g, want);
  const std::vector<Srgb> single = {{1, 2, 3}};
  EXPECT_EQ(AssistPalette::Gradient({1, 2, 3}, {9, 9, 9}, 1), single);
}

}  // namespace
}  // namespace quorvel
