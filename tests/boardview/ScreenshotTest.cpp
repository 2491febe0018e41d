// Draws the board through the headless front end, checks what reached the pixels and
// keeps the frames as PNG files in the build folder (shots/).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BoardViewFixture.h"
#include "support/BoardDoubles.h"
#include "board/PuzzleGenerator.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SoftwareRenderer.h"

namespace quorvel::testing {
namespace {

// Channels are int, not bytes, so the tests can subtract and add them without wrapping: 20 - 250
// stays -230, and three channels can sum past 255.
struct Pixel {
  int r, g, b;
};

// A test goes Build, Frames, Shoot, then At. Shoot copies the finished frame into rgba and At
// reads only that copy, while Centre and CellAt ask the live views. A position therefore matches
// the pixels only as long as no frame runs between Shoot and At.
class ScreenshotTest : public ::testing::Test {
 protected:
  Engine engine;
  SdlFrontEnd frontEnd{engine};
  Node* gameView = nullptr;
  RecordingHooks hooks;
  std::unique_ptr<BoardController> controller;
  std::vector<unsigned char> rgba;

  void SetUp() override {
    // Shoot's size check and At's row stride repeat this 540 by 960, so the three change together.
    ASSERT_EQ(frontEnd.Init({.headless = true, .width = 540, .height = 960}), std::nullopt);
    gameView = &engine.root().AddChild("GameView");
    gameView->Stretch();
    controller = std::make_unique<BoardController>(*gameView, hooks, engine);
    std::filesystem::create_directories(Dir());
  }
  // The controller was built on gameView, hooks and engine, so it goes while they still exist.
  void TearDown() override { controller.reset(); }

  static std::filesystem::path Dir() { return std::filesystem::path(QUORVEL_TEST_BINARY_DIR) / "shots"; }
  GameCanvasManager& board() { return controller->board(); }
  GameCanvasView& view() { return controller->view(); }

  void Build(const LevelGeneratingRecord& record) {
    ASSERT_TRUE(board().CreateNewGameFromLoadedGeneratingRecord(record));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  void Shoot(const std::string& name) {
    ASSERT_TRUE(frontEnd.Screenshot((Dir() / name).string()));
    auto* software = dynamic_cast<SoftwareRenderer*>(&frontEnd.renderer());
    ASSERT_NE(software, nullptr);
    software->ReadPixels(rgba);
    // Four bytes a pixel with no row padding; At's index arithmetic relies on exactly this size.
    ASSERT_EQ(rgba.size(), size_t{540} * 960 * 4);
  }
  // Layout units become screen pixels, then a byte offset: pixel (10, 2) starts at (2 * 540 + 10)
  // * 4 = 4360. The point must lie inside the frame and a Shoot must have come before. Alpha is
  // dropped.
  Pixel At(Vec2 layout) const {
    const Vec2 px = engine.LayoutToScreen(layout);
    const size_t i = (static_cast<size_t>(px.y) * 540 + static_cast<size_t>(px.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  ColorCell& CellAt(int x, int y) { return *view().FindCellView(board().colorCellObj().at(x, y).view); }
  Vec2 Centre(int x, int y) { return CellAt(x, y).node().WorldRect().Center(); }
  Vec2 PixelOf(int x, int y) { return engine.LayoutToScreen(Centre(x, y)); }
  // Where row y's centres are on screen (layout units).
  float CellCentreY(int y) {
    const Rect area = view().colorCellCanvasTransform().WorldRect();
    // Row 0 is the lowest while screen y grows downwards, so rows count up from the bottom edge.
    // With area.y 50, height 800 and cells 100 high, row 0 is centred at 800 and row 7 at 100.
    // Unlike Centre, this gives a cell's resting place even while it moves.
    return area.y + area.h - (static_cast<float>(y) + 0.5f) * view().CellSize().y;
  }

  static void ExpectColour(Pixel p, PackedColor c, const std::string& what) {
    EXPECT_NEAR(p.r, c.r, 3) << what;
    EXPECT_NEAR(p.g, c.g, 3) << what;
    EXPECT_NEAR(p.b, c.b, 3) << what;
  }
  // The whole, straight line with the most coloured cells above it: (start, end).
  std::pair<IntPos, IntPos> BestLineToClear() {
    // With no line to clear both positions are invalidIntPos, so callers check start first.
    return support::BusiestLine(board()).value_or(std::make_pair(invalidIntPos, invalidIntPos));
  }
};

LevelGeneratingRecord RealSizedLevel() {
  std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(6, 8, 4, 12, 20240611);
  // EXPECT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(record.has_value());
  return record.value_or(LevelGeneratingRecord{});
}

TEST_F(ScreenshotTest, ABoardOfSixByEightShowsEveryCellInItsColour) {
  Build(RealSizedLevel());
  Frames(2);
  Shoot("boardview_board_6x8.png");
  int coloured = 0;
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 8; ++y) {
      const PuzzleCell& cell = board().colorCellObj().at(x, y).cellInfo;
      if (cell.IsEmpty()) continue;
      ++coloured;
      ExpectColour(At(Centre(x, y)), cell.color, "cell " + std::to_string(x) + "," + std::to_string(y));
    }
  }
  // Keeps the loop from passing on a nearly empty board: at least 40 of the 48 cells must have
  // been compared.
  EXPECT_GE(coloured, 40);
  // Between two cells the board shows through the gap.
  const Vec2 a = Centre(0, 0), b = Centre(1, 0);
  const Pixel gap = At({(a.x + b.x) / 2, a.y});
  const PackedColor left = board().colorCellObj().at(0, 0).cellInfo.color;
  // The difference is summed over the channels; 30 is well beyond the 9 that ExpectColour would
  // let through in total.
  EXPECT_GT(std::abs(gap.r - left.r) + std::abs(gap.g - left.g) + std::abs(gap.b - left.b), 30);
}

TEST_F(ScreenshotTest, MidClearTheLineBurstsAndTheCellsAboveFall) {
  Build(RealSizedLevel());
  Frames(2);
  const auto [start, end] = BestLineToClear();
  ASSERT_NE(start, invalidIntPos);
  const int x2 = end.x, y2 = end.y;
  // A coloured cell just above the line's end falls; follow it.
  const int aboveX = x2, aboveY = y2 + 1;
  ASSERT_LT(aboveY, 8);
  ColorCell& falling = CellAt(aboveX, aboveY);
  // A copy, taken before the clear, to compare with the pixels later; the view itself is followed
  // by reference.
  const PuzzleCell fallingCell = falling.cellInfo();
  ASSERT_FALSE(fallingCell.IsEmpty());
  // Input takes screen pixels, hence PixelOf. Each event gets its own frame, so press, drag and
  // release are handled one after another.
  engine.input().QueuePointerDown(PixelOf(start.x, start.y));
  engine.RunFrame(kDt);
  engine.input().QueuePointerMove(PixelOf(x2, y2));
  engine.RunFrame(kDt);
  Shoot("boardview_selecting_6x8.png");
  EXPECT_TRUE(CellAt(x2, y2).lineSelectingObj().activeSelf());
  engine.input().QueuePointerUp(PixelOf(x2, y2));
  engine.RunFrame(kDt);
  ASSERT_EQ(hooks.scores.size(), 1u);
  Frames(6);
  ASSERT_GT(board().movingAnimationCount(), 0);
  Shoot("boardview_midclear_6x8.png");
  ExpectColour(At(falling.node().WorldRect().Center()), fallingCell.color, "falling cell");
  // On its way down: below its old place, above its new one.
  const float y = falling.node().WorldRect().Center().y;
  // A horizontal line takes one cell from each column, a vertical one its whole length: after
  // clearing rows 1 to 4 of a column, the cell from row 5 lands in row 1.
  const int rows = start.y == end.y ? 1 : board().currentLimitLineLength();
  // Larger y is lower on screen. The margin of 1 rules out a cell still resting at its start or
  // already landed.
  EXPECT_GT(y, CellCentreY(aboveY) + 1);
  EXPECT_LT(y, CellCentreY(aboveY - rows) - 1);
  Frames(30);
  EXPECT_EQ(board().movingAnimationCount(), 0);
  Shoot("boardview_afterclear_6x8.png");
}

TEST_F(ScreenshotTest, TheFirstLevelGuideDimsAllButTheFirstLine) {
  // Set before Build, so the level is already 1 when the board is created.
  hooks.level = 1;
  Build(LevelGeneratingRecord(5, 7, 5, 60,
                              std::vector<LevelGeneratingLine>{H(0, 0, 5, Rgb(255, 170, 60), Rgb(120, 60, 200)),
                                                               V(0, 1, 5, Rgb(40, 190, 220), Rgb(20, 70, 150)),
                                                               V(4, 1, 5, Rgb(250, 110, 140), Rgb(255, 230, 120)),
                                                               V(2, 1, 5, Rgb(90, 210, 120), Rgb(30, 110, 70))}));
  Frames(2);
  Shoot("boardview_onboarding_start.png");
  // The window's top cell shows undimmed while the hand waits at the bottom one.
  ExpectColour(At(Centre(2, 5)), board().colorCellObj().at(2, 5).cellInfo.color, "cell in the window");
  // Outside, cells and background are dimmed.
  const PackedColor outside = board().colorCellObj().at(0, 3).cellInfo.color;
  const Pixel dimmed = At(Centre(0, 3));
  // Compares brightness over all channels: a cell whose colour sums to 450 must show below 270.
  EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (outside.r + outside.g + outside.b) * 0.6);
  const Pixel corner = At({20, 20});
  EXPECT_LT(corner.r, 140);
  Frames(50);
  Shoot("boardview_onboarding.png");
}

}  // namespace
}  // namespace quorvel::testing
