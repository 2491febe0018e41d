// The board view draws its cells and the hint strip in the colour-vision assist's
// palette while the assist is on, and the cells keep their own colours for the rules.
#include <gtest/gtest.h>

#include <algorithm>

#include "boardview/BoardViewFixture.h"
#include "boardview/HintCellsStrip.h"
#include "colour/VisionSimulation.h"
#include "platform/Image.h"
#include "services/ColourAssistSetting.h"

namespace quorvel::testing {
namespace {

Srgb ToSrgb(Color c) {
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b)};
}

class ColourAssistViewTest : public BoardViewTest {
 protected:
  ~ColourAssistViewTest() override { ColourAssistSetting::ClearOverride(); }

  // Two rows of one shade each way, red to olive of about one lightness: a deuteranope
  // without the assist hardly tells the rows, or the steps, apart.
  void BuildRedGreen() {
    Build(LevelGeneratingRecord(4, 3, 4, 60,
                                std::vector<LevelGeneratingLine>{H(0, 0, 4, Rgb(200, 70, 40), Rgb(120, 130, 40)),
                                                                 H(0, 1, 4, Rgb(175, 90, 40), Rgb(95, 150, 40))}));
  }

  // The smallest difference between neighbouring cells of the two rows, as viewer
  // sees the colours colourOf gives.
  template <class ColourOf>
  double Smallest(Vision viewer, ColourOf colourOf) {
    double smallest = 1e9;
    auto seen = [&](int x, int y) { return VisionSimulation::SeenLab(viewer, colourOf(CellAt(x, y))); };
    for (int x = 0; x < 4; ++x) {
      for (int y = 0; y < 2; ++y) {
        if (x + 1 < 4) smallest = std::min(smallest, ColourMaths::DeltaE2000(seen(x, y), seen(x + 1, y)));
        if (y == 0) smallest = std::min(smallest, ColourMaths::DeltaE2000(seen(x, 0), seen(x, 1)));
      }
    }
    return smallest;
  }
};

Srgb Own(ColorCell& c) { return {c.cellInfo().color.r, c.cellInfo().color.g, c.cellInfo().color.b}; }
Srgb Drawn(ColorCell& c) { return ToSrgb(c.cellImage().color); }

TEST_F(ColourAssistViewTest, OffDrawsTheCellsOwnColours) {
  ColourAssistSetting::Override(Vision::Normal);
  BuildRedGreen();
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) EXPECT_EQ(Drawn(CellAt(x, y)), Own(CellAt(x, y)));
  }
}

TEST_F(ColourAssistViewTest, OnDrawsCellsAndHintStripInThePaletteThatKeepsTheBoardApart) {
  ColourAssistSetting::Override(Vision::Deutan);
  BuildRedGreen();
  const double normal = Smallest(Vision::Normal, Own);
  EXPECT_LT(Smallest(Vision::Deutan, Own), 0.8 * normal);
  EXPECT_GE(Smallest(Vision::Deutan, Drawn), 0.8 * normal);
  // The rules still see the level's colours.
  EXPECT_EQ(Own(CellAt(0, 0)), (Srgb{200, 70, 40}));

  ASSERT_TRUE(board().findHintCellsToShow());
  const int line = board().currentShowingHintLineIndex();
  std::vector<uint32_t> cells, own, strip;
  auto key = [](Srgb c) { return uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; };
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 2; ++y) {
      if (CellAt(x, y).cellInfo().innerIndex != line) continue;
      cells.push_back(key(Drawn(CellAt(x, y))));
      own.push_back(key(Own(CellAt(x, y))));
    }
  }
  HintCellsStrip& hints = view().hintCells();
  for (int j = 0; j < 4; ++j) strip.push_back(key(ToSrgb(hints.gamingViewHintCellFillsImage(j).color)));
  std::sort(cells.begin(), cells.end());
  std::sort(own.begin(), own.end());
  std::sort(strip.begin(), strip.end());
  EXPECT_EQ(strip, cells);
  EXPECT_NE(strip, own);
}

}  // namespace
}  // namespace quorvel::testing
