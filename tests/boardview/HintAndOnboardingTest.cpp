/*
 * Checks the hint strip above the board and the guide shown over the first level. Building a board
 * sizes the strip to the level's line length, asking for a hint colours it, and clearing the
 * hinted line empties it again. On level 1 the build also opens an overlay that dims the screen
 * except for a window over the line to clear first; that window lets clicks through to controls,
 * while drags reach the board from anywhere. The first clear closes the overlay and brings a line
 * of praise. The level is set in the hooks before Build, as the overlay is decided there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BoardViewFixture.h"
#include "boardview/HintCellsStrip.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "services/SystemEventManager.h"
#include "services/SystemHintManager.h"

namespace quorvel::testing {
namespace {

Color Bytes(PackedColor c) { return Color::Bytes(c.r, c.g, c.b, c.a); }

TEST_F(BoardViewTest, TheHintStripShowsOneEmptyCellPerLineCellAndNamesTheLength) {
  int hintButtonUpdates = 0;
  view().onUpdateHintCount([&](bool isShow) {
    EXPECT_TRUE(isShow);
    ++hintButtonUpdates;
  });
  HintCellsStrip& strip = view().hintCells();
  struct Case {
    int lineLength;
    std::string caption;
  };
  // The lengths grow to 8 and then drop to 4, so the last case proves that cells left over from a
  // longer line are switched off.
  const Case cases[] = {{3, "3-in-a-row"}, {5, "5-in-a-row"}, {8, "8-in-a-row"}, {4, "4-in-a-row"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Build(LevelGeneratingRecord(8, 8, c.lineLength, 60, std::vector<LevelGeneratingLine>{H(0, 0, c.lineLength)}));
    // The strip may own more cells than the line needs; the loop below expects the surplus to be
    // inactive.
    EXPECT_GE(strip.cellCount(), c.lineLength);
    for (int i = 0; i < strip.cellCount(); ++i) {
      EXPECT_EQ(strip.hintCell(i).activeSelf(), i < c.lineLength) << i;
      EXPECT_FALSE(strip.gamingViewHintCellFillsObj(i).activeSelf()) << i;
    }
    EXPECT_EQ(strip.gamingViewHintCellsText().text, c.caption);
    // The row stays on screen and between the top bar and the board.
    const Rect first = strip.hintCell(0).WorldRect();
    const Rect last = strip.hintCell(c.lineLength - 1).WorldRect();
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(last.x + last.w, 1080.0f);
    EXPECT_GE(first.y, view().topBarHeight());
    // World y grows downwards, so the strip's lower edge must not pass the top of the game view.
    EXPECT_LE(first.y + first.h, view().gamingViewRt().WorldRect().y);
  }
  // One update for each of the four builds.
  EXPECT_EQ(hintButtonUpdates, 4);
}

TEST_F(BoardViewTest, AHintFillsTheStripWithTheLinesColoursTopDownAndClearingItHidesThem) {
  // The last line is vertical (column 1, rows 1 to 3 above the horizontal one).
  Build(LevelGeneratingRecord(4, 5, 3, 60,
                              std::vector<LevelGeneratingLine>{H(0, 0, 3), V(1, 1, 3, Rgb(10, 20, 30), Rgb(210, 220, 230))}));
  ASSERT_TRUE(board().findHintCellsToShow());
  HintCellsStrip& strip = view().hintCells();
  for (int j = 0; j < 3; ++j) {
    EXPECT_TRUE(strip.gamingViewHintCellFillsObj(j).activeSelf()) << j;
    // Row 0 is the lowest row, so strip cell 0 takes row 3, the line's top end, and strip cell 2
    // takes row 1. That is why cell 0 has the line's end colour, 210, 220, 230.
    EXPECT_EQ(strip.gamingViewHintCellFillsImage(j).color, Bytes(board().colorCellObj().at(1, 3 - j).cellInfo.color));
  }
  EXPECT_EQ(strip.gamingViewHintCellFillsImage(0).color, Bytes(PackedColor{210, 220, 230, 255}));
  Drag(1, 1, 1, 3);
  for (int j = 0; j < strip.cellCount(); ++j) EXPECT_FALSE(strip.gamingViewHintCellFillsObj(j).activeSelf()) << j;
  // This call shows the fill of every strip cell, without regard to the line's length or to a hint
  // being found.
  view().ShowHintCellFills();
  for (int j = 0; j < strip.cellCount(); ++j) EXPECT_TRUE(strip.gamingViewHintCellFillsObj(j).activeSelf()) << j;
  strip.SetHintCellFillColor(-1, PackedColor{1, 2, 3, 255});  // outside the strip: ignored
  strip.SetHintCellFillColor(strip.cellCount(), PackedColor{1, 2, 3, 255});
}

// Level 1: five columns, the line to clear first stands in column 2, rows 1 to 5.
LevelGeneratingRecord FirstLevel() {
  return LevelGeneratingRecord(5, 6, 5, 60, std::vector<LevelGeneratingLine>{H(0, 0, 5), V(2, 1, 5)});
}

// Sets level 1 before any test builds a board, and owns the hint manager and the scene overlay
// whose text the praise appears in.
struct OnboardingTest : BoardViewTest {
  SystemHintManager systemHints;
  SystemEventManager sceneOverlays;
  OnboardingTest() { hooks.level = 1; }
  bool hintShowing() const { return sceneOverlays.SystemHintCanvas->activeInHierarchy(); }
  std::string hintText() const { return sceneOverlays.SystemHintText->text()->text; }
  FirstLevelOnboardingOverlay& overlay() { return view().firstLevelOnboarding(); }
};

TEST_F(OnboardingTest, TheOverlayOpensAWindowOverTheFirstLineAndDimsTheRest) {
  Build(FirstLevel());
  ASSERT_TRUE(overlay().shown());
  const float c = view().colorCellCanvasWidth() / 5;
  const Rect window = overlay().firstLevelOnboardingFirstLineHoleCanvasRt().WorldRect();
  // Edges land on whole pixels (here one pixel a unit).
  EXPECT_NEAR(window.w, c, 1.0f);
  // Rounding can shift each edge by half a unit, so a length between two edges may be off by a
  // whole one.
  EXPECT_NEAR(window.h, 5 * c, 1.0f);
  // Rows count upwards while world y grows downwards, so the cell of row 5 gives the window's top
  // edge and that of row 1 its bottom edge.
  const Rect bottom = CellAt(2, 1).node().WorldRect();
  const Rect top = CellAt(2, 5).node().WorldRect();
  EXPECT_NEAR(window.x, bottom.x, 0.5f);
  EXPECT_NEAR(window.y, top.y, 0.5f);
  EXPECT_NEAR(window.y + window.h, bottom.y + bottom.h, 0.5f);
  EXPECT_EQ(window.x, std::round(window.x));
  EXPECT_EQ(window.y + window.h, std::round(window.y + window.h));
  EXPECT_EQ(overlay().firstLevelOnboardingFirstLinePointingCanvasRt().WorldRect(), window);
  // The dim covers the screen but the window: four panels that, with the window,
  // tile the screen without overlapping.
  std::vector<Rect> tiles{window};
  for (const char* name : {"DimTop", "DimBottom", "DimLeft", "DimRight"}) {
    const Node* panel = view().firstLevelOnboardingCanvasObj().Find(name);
    ASSERT_NE(panel, nullptr);
    tiles.push_back(panel->WorldRect());
  }
  // Gives the area two rectangles share, and 0 when they only touch along an edge.
  const auto overlap = [](const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
  };
  float covered = 0;
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_GE(tiles[i].w, 0.0f) << i;
    EXPECT_GE(tiles[i].h, 0.0f) << i;
    covered += tiles[i].w * tiles[i].h;
    for (size_t j = i + 1; j < tiles.size(); ++j) EXPECT_NEAR(overlap(tiles[i], tiles[j]), 0.0f, 0.01f) << i << "," << j;
  }
  // With no two tiles overlapping, a sum equal to the screen's area leaves no room for a gap
  // between them.
  EXPECT_NEAR(covered, 1080 * engine.layoutHeight(), 1.0f);
  // The hand moves along the line.
  const Vec2 handAt = overlay().hand().WorldRect().Center();
  Seconds(0.9f);
  // The hand sweeps along the vertical line, so only y is compared; it has to be more than half a
  // cell away from where it was.
  EXPECT_GT(std::abs(overlay().hand().WorldRect().Center().y - handAt.y), c * 0.5f);
}

TEST_F(OnboardingTest, ControlsUnderTheDimGetNoClickWhileTheWindowLetsThemThrough) {
  Build(FirstLevel());
  int underDim = 0, underWindow = 0;
  const Rect window = overlay().firstLevelOnboardingFirstLineHoleCanvasRt().WorldRect();
  Node& dimmedButton = gameView->AddChild("DimmedButton");
  // The button spans 60 to 180 both ways, which puts the tap at (120, 120) in its middle.
  dimmedButton.At({0, 0}, {60, 60}, {120, 120}, {0, 0});
  dimmedButton.AddButton([&] { ++underDim; });
  Node& windowButton = gameView->AddChild("WindowButton");
  // A square as wide as the window, so it covers the window's top cell and the second tap hits its
  // centre.
  windowButton.At({0, 0}, {window.x, window.y}, {window.w, window.w}, {0, 0});
  windowButton.AddButton([&] { ++underWindow; });
  // Children added later lie on top. Without this step the two new buttons would cover the overlay
  // and the dim could not block anything.
  overlay().firstLevelOnboardingCanvasObj().SetAsLastSibling();
  const auto tap = [&](Vec2 layout) {
    engine.input().QueuePointerDown(engine.LayoutToScreen(layout));
    engine.RunFrame(kDt);
    engine.input().QueuePointerUp(engine.LayoutToScreen(layout));
    engine.RunFrame(kDt);
  };
  hooks.state = GameState::Pausing;  // taps here are for the buttons, not the board
  tap({120, 120});
  tap({window.x + window.w / 2, window.y + window.w / 2});
  EXPECT_EQ(underDim, 0);
  EXPECT_EQ(underWindow, 1);
  view().hideFirstLevelOnboarding();
  // The same tap as before now gets through, so it was the dim that held it back and not the
  // button's place.
  tap({120, 120});
  EXPECT_EQ(underDim, 1);
}

TEST_F(OnboardingTest, TheBoardSelectsThroughTheOverlayAndTheFirstClearClosesIt) {
  Build(FirstLevel());
  ASSERT_TRUE(overlay().shown());
  // A drag starting outside the window still reaches the board.
  Press(0, 0);
  MoveTo(1, 0);
  EXPECT_TRUE(CellAt(1, 0).lineSelectingObj().activeSelf());
  Release(1, 0);
  // Two of the five cells make no line, so nothing is cleared and no praise appears.
  EXPECT_FALSE(hintShowing());
  Drag(2, 5, 2, 1);
  // One clear of five cells gives one score entry of 5.
  EXPECT_EQ(hooks.scores, std::vector<int>{5});
  EXPECT_FALSE(overlay().shown());
  EXPECT_TRUE(view().hasClearedLineForFirstLevel());
  // Praise for the first clear; the next clear takes it away again.
  EXPECT_TRUE(hintShowing());
  EXPECT_EQ(hintText(), "Well done! Try to clear all of them!");
  Seconds(0.5f);
  Drag(0, 0, 4, 0);
  EXPECT_EQ(hooks.scores.size(), 2u);
  EXPECT_FALSE(overlay().shown());
  EXPECT_TRUE(view().hasClearedLineForFirstLevel());
  EXPECT_FALSE(hintShowing());
}

TEST_F(OnboardingTest, LosingTheLevelHidesTheOverlayWhileABoardExists) {
  Build(FirstLevel());
  ASSERT_TRUE(overlay().shown());
  view().hideFirstLevelOnboarding();
  EXPECT_FALSE(overlay().shown());
  hooks.level = 2;
  Build(FirstLevel());
  EXPECT_FALSE(overlay().shown());  // only level 1 shows it
}

TEST_F(OnboardingTest, TheGuideBelongsToLevelOnesBoardAndItsPraiseComesOncePerRun) {
  Build(FirstLevel());
  ASSERT_TRUE(overlay().shown());
  // Left before the first clear: the next level's board must not keep the guide.
  hooks.level = 3;
  Build(FirstLevel());
  EXPECT_FALSE(overlay().shown());
  Drag(2, 5, 2, 1);
  // This clear must not use up the praise either: the level 1 clear further down still gets it.
  EXPECT_FALSE(hintShowing());  // a clear off level 1 is not praised

  hooks.level = 1;
  Build(FirstLevel());
  ASSERT_TRUE(overlay().shown());
  Drag(2, 5, 2, 1);
  EXPECT_TRUE(hintShowing());
  // Takes the first praise off the screen, so that a hint seen after the next clear could only be
  // a new one.
  SystemHintManager::ForceStopSystemHint();
  // A second attempt at level 1 in the same run: guided again, praised no more.
  Build(FirstLevel());
  EXPECT_TRUE(overlay().shown());
  Drag(2, 5, 2, 1);
  EXPECT_FALSE(overlay().shown());
  EXPECT_FALSE(hintShowing());
}

}  // namespace
}  // namespace quorvel::testing
