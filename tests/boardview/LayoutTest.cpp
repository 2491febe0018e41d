/*
 * Checks the sizes the board view works out for the screen and the way back from a pointer
 * position to a cell. The banner, the top bar and the hint strip leave a game view, the largest
 * area with the grid's proportions is fitted into it, and the cells divide that area into squares.
 * The static helpers are tested with plain numbers first, then the whole view is laid out on
 * several screens and grids. World rectangles measure y downwards, while rows and the pointer's
 * layout units count upwards from the lower left corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "BoardViewFixture.h"
#include "boardview/HintCellsStrip.h"
#include "platform/base/Log.h"

namespace quorvel::testing {
namespace {

TEST(FitLayoutAreaTest, TakesTheGridsProportionsAndFillsTheWidthOrTheHeight) {
  struct Case {
    Vec2 gameView;
    int w, h;
    Vec2 expected;
  };
  // The cell edge is the smaller of width per column and height per row. For 6 x 8 in 1080 x 1200
  // these are 180 and 150, so the area is 6 x 150 by 8 x 150, or 900 x 1200.
  const Case cases[] = {
      {{1080, 2160}, 6, 8, {1080, 1440}},   // taller view than grid: full width
      {{1080, 2160}, 6, 12, {1080, 2160}},  // same proportions: both
      {{1080, 1200}, 6, 8, {900, 1200}},    // wider view: full height
      {{1080, 1350}, 12, 15, {1080, 1350}},
      {{1080, 900}, 8, 6, {1080, 810}},
      {{960, 1600}, 6, 8, {960, 1280}},     // a view narrower than the screen keeps its margins
      {{960, 1000}, 6, 8, {750, 1000}},
  };
  for (const Case& c : cases) {
    const std::optional<Vec2> size = GameCanvasView::FitLayoutArea(c.gameView, c.w, c.h);
    ASSERT_TRUE(size.has_value());
    ExpectNear(*size, c.expected, 0.01f);
  }
  EXPECT_FALSE(GameCanvasView::FitLayoutArea({1080, 1920}, 0, 8));
  // Two negative counts would still give a positive ratio, so the signs have to be checked and not
  // just the proportions.
  EXPECT_FALSE(GameCanvasView::FitLayoutArea({1080, 1920}, -1, -1));
  EXPECT_FALSE(GameCanvasView::FitLayoutArea({0, 0}, 6, 8));
}

TEST(BannerHeightTest, ABannerAcrossTheReferenceWidthAtLeastFiftyDensityPixelsHigh) {
  struct Case {
    const char* name;
    Vec2 reference;
    float dpi, screenH;
    float expected;
  };
  // The proportional height is 1080 x 50 / 320 = 168.75. In the third case 50 dp are 200 pixels at
  // 640 dpi, and 1920 units on 1280 pixels make that 300. This is more than 15 % of 1920, which is
  // 288, so the limit holds back the proportional height but not the 50 dp minimum.
  const Case cases[] = {
      {"320 x 50 across 1080 is higher than 50 dp", {1080, 1920}, 160, 1920, 168.75f},
      {"dense phone, still the proportional banner", {1080, 1920}, 480, 1920, 168.75f},
      {"50 dp higher than the proportional banner", {1080, 1920}, 640, 1280, 300},
      {"short layout: at most 15 % of its height", {1080, 1000}, 160, 1000, 150},
  };
  LogCapture log;
  for (const Case& c : cases) {
    EXPECT_NEAR(GameCanvasView::BannerHeight(c.reference, c.dpi, c.screenH, false), c.expected, 0.01f) << c.name;
  }
  EXPECT_EQ(log.Count("[GameCanvasManager][getBannerHeight] Exception occurred!"), 0);
}

TEST(BannerHeightTest, UnusableMeasuresFallBackToNinetyOrOneTwentyDensityPixels) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  LogCapture log;
  // At 320 dpi a density pixel is two pixels, so 90 gives 180, and with the flag set 120 gives
  // 240.
  EXPECT_NEAR(GameCanvasView::BannerHeight({nan, 1920}, 320, 1920, false), 180, 0.01f);
  EXPECT_NEAR(GameCanvasView::BannerHeight({nan, 1920}, 320, 1920, true), 240, 0.01f);
  EXPECT_NEAR(GameCanvasView::BannerHeight({1080, 1920}, 320, 0, false), 0, 0.01f);  // nothing to scale by
  // Each of the three calls logs the message once, the one that returns 0 included.
  EXPECT_EQ(log.Count("[GameCanvasManager][getBannerHeight] Exception occurred!"), 3);
}

TEST_F(BoardViewTest, TheBannerHeightFollowsTheScreensDensity) {
  engine.SetScreenSize(1080, 1920, 640);
  EXPECT_NEAR(view().getBannerHeight(), 200, 0.01f);  // 4 x 50 dp at one unit a pixel
  engine.SetScreenSize(540, 960, 160);
  // Here 50 dp are 50 pixels, or 100 units on a screen half the layout's width, so the
  // proportional height wins.
  EXPECT_NEAR(view().getBannerHeight(), 168.75f, 0.01f);
}

struct Screen {
  int w, h;
  float dpi;
};
struct GridSize {
  int w, h;
};

TEST_F(BoardViewTest, TheLayoutAreaFitsSquareCellsInsideTheGameViewAboveTheBanner) {
  // 1536 x 2048 and 700 x 960 are wider than 9:16: letterboxed.
  const Screen screens[] = {{1080, 1920, 160}, {1080, 2400, 420}, {1536, 2048, 264},
                            {720, 1280, 320},  {1440, 3200, 560}, {700, 960, 96}};
  const GridSize grids[] = {{6, 8}, {5, 6}, {12, 15}, {8, 6}, {6, 12}, {3, 3}};
  for (const Screen& s : screens) {
    engine.SetScreenSize(s.w, s.h, s.dpi);
    engine.RunFrame(kDt);  // the view notices the new screen
    const float layoutH = engine.layoutHeight();
    const Rect game = view().gamingViewRt().WorldRect();
    EXPECT_NEAR(game.y + game.h, layoutH - view().getBannerHeight(), 0.01f);
    EXPECT_NEAR(game.y, view().topBarHeight() + HintCellsStrip::kHeight, 0.01f);
    // Clear of the screen's edges (and of the time warning's frame).
    EXPECT_EQ(game.x, GameCanvasView::kDefaultSideMargin);
    EXPECT_EQ(game.w, 1080.0f - 2 * GameCanvasView::kDefaultSideMargin);
    for (const GridSize& g : grids) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " grid " + std::to_string(g.w) + "x" +
                   std::to_string(g.h));
      // A line of three fits every grid in the list, down to 3 x 3.
      Build(LevelGeneratingRecord(g.w, g.h, 3, 60, std::vector<LevelGeneratingLine>{H(0, 0, 3)}));
      const Rect area = view().gamingViewLayoutAreaRt().WorldRect();
      EXPECT_GE(area.x, game.x - 0.01f);
      EXPECT_LE(area.x + area.w, game.x + game.w + 0.01f);
      EXPECT_GE(area.y, game.y - 0.01f);
      EXPECT_LE(area.y + area.h, game.y + game.h + 0.01f);
      // The area must touch the game view's limit in at least one direction; otherwise a larger
      // one would fit.
      EXPECT_TRUE(std::abs(area.w - game.w) < 0.01f || std::abs(area.h - game.h) < 0.01f);
      const Vec2 cell = view().CellSize();
      EXPECT_NEAR(cell.x, cell.y, 0.01f);
      EXPECT_NEAR(cell.x * static_cast<float>(g.w), area.w, 0.01f);
      EXPECT_NEAR(view().colorCellCanvasWidth(), area.w, 0.01f);
      EXPECT_NEAR(view().colorCellCanvasHeight(), area.h, 0.01f);
      // What the pointer sees is the same area, in pixels.
      const std::optional<BoardScreenArea> px = view().layoutArea();
      ASSERT_TRUE(px.has_value());
      // A letterboxed canvas does not begin at the window's left edge, so its own offset is part
      // of the pixel position.
      EXPECT_NEAR(px->left, engine.canvas().canvasPx.x + area.x * engine.pixelsPerUnit(), 0.01f);
      EXPECT_NEAR(px->height, area.h * engine.pixelsPerUnit(), 0.01f);
      EXPECT_NEAR(px->layoutWidth, area.w, 0.01f);
      // The screen width used for pointer mapping is the canvas's, not the window's, or the scale
      // would be wrong beside letterbox bars.
      EXPECT_EQ(px->screenWidth, engine.canvas().canvasPx.w);
      EXPECT_EQ(px->screenWidth, Engine::kLayoutWidth * engine.pixelsPerUnit());
      // And the corner cells: a press on either names that cell.
      ExpectNear(CellAt(0, 0).node().WorldRect().Center(), {area.x + cell.x / 2, area.y + area.h - cell.y / 2});
      ExpectNear(CellAt(g.w - 1, g.h - 1).node().WorldRect().Center(),
                 {area.x + area.w - cell.x / 2, area.y + cell.y / 2});
      // A round trip: the pixel at the cell's centre goes to layout units and from there back to
      // the cell.
      const IntPos corner = board().GetCellIndexFromGamingLayoutAreaPos(
          board().TransSelectionPosToGamingLayoutAreaPos(CellPixel(g.w - 1, g.h - 1)));
      EXPECT_EQ(corner, (IntPos{g.w - 1, g.h - 1}));
    }
  }
}

// The wide layout's room: the board as high as the room allows, the pointer still
// naming the cell under it, and standing cells following a new room at once.
TEST_F(BoardViewTest, InTheWideRoomTheBoardTakesTheHeightAndCellsFollowARoomChange) {
  engine.SetScreenSize(1280, 720, 96);
  engine.RunFrame(kDt);
  ASSERT_TRUE(engine.wideLayout());
  const GameCanvasView::BoardRoom room{24, 24, 648, 150};
  view().wideRoom(room);
  Build(LevelGeneratingRecord(11, 13, 3, 60, std::vector<LevelGeneratingLine>{H(0, 0, 3)}));
  const Rect area = view().gamingViewLayoutAreaRt().WorldRect();
  EXPECT_NEAR(area.y, room.top, 0.01f);
  EXPECT_NEAR(area.h, engine.layoutHeight() - room.top - room.bottom, 0.01f);
  // At least 576 of the 720 pixels go to the board's height.
  EXPECT_GE(area.h * engine.pixelsPerUnit(), 0.8f * 720);
  EXPECT_LE(area.x + area.w, engine.layoutWidth() - room.right + 0.01f);
  for (const IntPos c : {IntPos{0, 0}, IntPos{10, 12}, IntPos{5, 7}}) {
    // Two opposite corners and one inner cell, so a flipped axis or a wrong offset would show.
    EXPECT_EQ(board().GetCellIndexFromGamingLayoutAreaPos(board().TransSelectionPosToGamingLayoutAreaPos(CellPixel(c.x, c.y))), c);
  }
  // A narrower window: the room is given again and the standing cells are re-placed.
  engine.SetScreenSize(1024, 768, 96);
  engine.RunFrame(kDt);
  view().wideRoom(room);
  const Rect smaller = view().gamingViewLayoutAreaRt().WorldRect();
  const Vec2 cell = view().CellSize();
  // There was no Build since the resize, so these are the same cells, moved by the new room alone.
  ExpectNear(CellAt(10, 12).node().WorldRect().Center(), {smaller.x + smaller.w - cell.x / 2, smaller.y + cell.y / 2});
  EXPECT_EQ(board().GetCellIndexFromGamingLayoutAreaPos(board().TransSelectionPosToGamingLayoutAreaPos(CellPixel(10, 12))),
            (IntPos{10, 12}));
  // Without a room the view goes back to its ordinary side margin.
  view().wideRoom(std::nullopt);
  EXPECT_NEAR(view().gamingViewRt().WorldRect().x, view().sideMargin(), 0.01f);
}

TEST_F(BoardViewTest, ASixByEightGridInAViewTwiceAsHighAsWideHas180UnitCells) {
  // Leave a game view of exactly 1080 x 2160 units.
  const float banner = view().getBannerHeight();
  engine.SetScreenSize(1080, 2560);
  engine.RunFrame(kDt);
  view().sideMargin(0);
  // Whatever the banner and the strip take, the top bar is set to use up the rest of the 400 units
  // outside the game view.
  view().topBarHeight(2560 - 2160 - view().getBannerHeight() - HintCellsStrip::kHeight);
  ASSERT_NEAR(view().gamingViewRt().WorldRect().h, 2160, 0.01f);
  EXPECT_NEAR(banner, 168.75f, 0.01f);
  Build(LevelGeneratingRecord(6, 8, 4, 60, std::vector<LevelGeneratingLine>{H(0, 0, 4)}));
  ExpectNear({view().gamingViewLayoutAreaRt().WorldRect().w, view().gamingViewLayoutAreaRt().WorldRect().h},
             {1080, 1440});
  // 1080 / 6 and 1440 / 8 both give 180.
  ExpectNear(view().CellSize(), {180, 180});
}

TEST(PointerMappingTest, ScreenPixelsBecomeLayoutUnitsFromTheLowerLeftCornerAndCellsClampToTheBoard) {
  // A 540-pixel screen: one pixel is two layout units. The area is 300 x 400 pixels.
  const BoardScreenArea area{10, 20, 300, 400, 600, 800, 540};
  // The pixel lies 150 right of the area's left edge and 50 below its top. Doubled, that is 300
  // and 100 units, and measured from the bottom of 800 the height becomes 700.
  const Vec2 p = GameCanvasView::ScreenToLayout(area, Vec2{160, 70});
  EXPECT_FLOAT_EQ(p.x, 300);
  EXPECT_FLOAT_EQ(p.y, 700);
  const Vec2 canvas{600, 800};
  // Cells are 200 units wide and high, so 300 falls in column 1 and 700 in row 3.
  EXPECT_EQ(GameCanvasView::LayoutToCell(p, canvas, 3, 4), (IntPos{1, 3}));
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{599.9f, 0}, canvas, 3, 4), (IntPos{2, 0}));
  // The far edge divides to column 3 and row 4, one past the last of each, and is clamped back
  // onto the board.
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{600, 800}, canvas, 3, 4), (IntPos{2, 3}));
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{-3, -3}, canvas, 3, 4), (IntPos{0, 0}));
  // NaN has to be caught before it becomes an integer, as that conversion is undefined in C++.
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{NAN, NAN}, canvas, 3, 4), (IntPos{0, 0}));
  // The right and bottom edges, 10 + 300 and 20 + 400, still belong to the area.
  EXPECT_TRUE(area.Contains(310, 420));
  EXPECT_FALSE(area.Contains(311, 100));
  EXPECT_FALSE(area.Contains(100, 19));
  // No board, or one not measured yet, names no cell.
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{10, 10}, canvas, 0, 0), invalidIntPos);
  // A canvas of no size would mean dividing by zero, so the answer is the invalid position and not
  // a clamped cell.
  EXPECT_EQ(GameCanvasView::LayoutToCell(Vec2{10, 10}, Vec2{0, 0}, 3, 4), invalidIntPos);
}

}  // namespace
}  // namespace quorvel::testing
