/*
 * Checks how cells drop into the gap a clear leaves, first the easing curve by itself and then
 * whole falls run frame by frame. A drag clears a line, the view starts one fall for each cell
 * above it, and a fall ends with one report and the cell exactly on its slot. Rebuilding the
 * board, hiding the game view or starting another fall of the same cell ends a running fall early,
 * still with a single report. The tests therefore compare the fixture's report counter with the
 * number of falls started.
 */
#include <gtest/gtest.h>

#include <map>

#include "BoardViewFixture.h"

namespace quorvel::testing {
namespace {

TEST(FallCurveTest, RisesFastThenSlowsToItsEnd) {
  struct Case {
    float t, expected;
  };
  // The value at 0.02 is half of that at 0.04, and 0.5 gives 7 rather than the 7.07 of a square
  // root, so the curve runs in straight pieces. Past 1 it holds the end value.
  const Case cases[] = {
      {0.0f, 0.0f}, {0.02f, 1.0f}, {0.04f, 2.0f}, {0.16f, 4.0f}, {0.5f, 7.0f},
      {0.64f, 8.0f}, {1.0f, 10.0f}, {1.5f, 10.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(GameCanvasView::FallCurve(0, 10, c.t), c.expected, 1e-4f) << c.t;
  EXPECT_NEAR(GameCanvasView::FallCurve(-5, -1, 0.5f), -5 + 4 * 0.7f, 1e-4f);
  EXPECT_EQ(GameCanvasView::FallCurve(3, 9, 0.0f), 3.0f);
}

// Counts each view's fall reports.
struct FallFixture : BoardViewTest {
  int reports = 0;
  FallFixture() {
    view().onCellFallFinished([this] { ++reports; });
  }
  // The views that fall when row 1 of columns 1 to 3 clears, by the slot they fall to.
  std::map<std::pair<int, int>, ColorCell*> Falling() {
    // The cell now at (1, 2) is stored under (1, 1). Call this before the drag, since afterwards
    // CellAt finds other cells in these places.
    std::map<std::pair<int, int>, ColorCell*> out;
    for (int x = 1; x <= 3; ++x)
      for (int y = 2; y <= 4; ++y) out[{x, y - 1}] = &CellAt(x, y);
    return out;
  }
};

TEST_F(FallFixture, EachFallEasesToItsTargetInAThirdOfASecondAndReportsOnce) {
  Build(SmallRecord());
  const auto falling = Falling();
  const Vec2 start = falling.at({1, 1})->node().WorldRect().Center();
  Drag(1, 1, 3, 1);
  EXPECT_EQ(board().movingAnimationCount(), 9);
  for (const auto& [slot, c] : falling) {
    EXPECT_EQ(&CellAt(slot.first, slot.second), c);
    EXPECT_EQ(c->posY(), slot.second);
  }
  // The first step ran in the release frame.
  const float oneStep = GameCanvasView::FallCurve(0, 1, kDt / GameCanvasView::kFallSeconds);
  const float drop = view().CellSize().y;
  EXPECT_NEAR(falling.at({1, 1})->node().WorldRect().Center().y, start.y + drop * oneStep, 0.01f);
  int frames = 1;
  while (board().movingAnimationCount() > 0 && frames < 60) {
    // The nine falls start together and last equally long, so none may report before the frame
    // that ends them all.
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(board().movingAnimationCount(), 9);
    engine.RunFrame(kDt);
    ++frames;
  }
  EXPECT_EQ(reports, 9);
  // Frames until the summed frame times pass the fall's length (the first included).
  int expectedFrames = 0;
  // The comparison is strict: a sum that only equals the fall's length needs one more frame.
  for (float elapsed = 0; !(elapsed > GameCanvasView::kFallSeconds); elapsed += kDt) ++expectedFrames;
  EXPECT_EQ(frames, expectedFrames);
  for (const auto& [slot, c] : falling) {
    ExpectNear(c->node().WorldRect().Center(), CellCentre(slot.first, slot.second));
    EXPECT_EQ(c->node().rect.anchoredPosition, view().CellPosition(slot.first, slot.second));
  }
  Seconds(1);
  EXPECT_EQ(reports, 9);
  // The board takes presses again.
  Press(3, 0);
  EXPECT_TRUE(board().isSelecting());
}

TEST_F(FallFixture, ABoardRebuiltMidFallEndsEveryFallOnceAndNoneLater) {
  Build(SmallRecord());
  Drag(1, 1, 3, 1);
  Frames(5);
  // Still no report, so the falls are running and the nine reports below come from the rebuild.
  ASSERT_EQ(reports, 0);
  Build(SmallRecord());
  EXPECT_EQ(reports, 9);
  EXPECT_EQ(board().movingAnimationCount(), 0);
  Seconds(1);
  EXPECT_EQ(reports, 9);
  // The new board's views stand where they belong, untouched by the old falls.
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y) ExpectNear(CellAt(x, y).node().WorldRect().Center(), CellCentre(x, y));
}

TEST_F(FallFixture, AFallCutShortByHidingTheGameViewStillLandsAndReports) {
  Build(SmallRecord());
  const auto falling = Falling();
  Drag(1, 1, 3, 1);
  Frames(3);
  gameView->SetActive(false);
  EXPECT_EQ(reports, 9);
  EXPECT_EQ(board().movingAnimationCount(), 0);
  for (const auto& [slot, c] : falling) {
    EXPECT_EQ(c->node().rect.anchoredPosition, view().CellPosition(slot.first, slot.second));
  }
  gameView->SetActive(true);
  Seconds(1);
  EXPECT_EQ(reports, 9);
}

TEST_F(FallFixture, ASecondFallOfOneViewEndsTheFirstAndStartsFromWhereItLanded) {
  Build(SmallRecord());
  const CellViewId id = board().colorCellObj().at(0, 2).view;
  ColorCell& c = CellAt(0, 2);
  engine.RunFrame(kDt);  // a frame's time for the first step
  view().StartCellFall(id, 0, 1);
  Frames(2);
  view().StartCellFall(id, 0, 0);
  EXPECT_EQ(reports, 1);
  // Anchored y grows towards row 0, so a greater y means a lower place on the screen.
  EXPECT_GT(c.node().rect.anchoredPosition.y, view().CellPosition(0, 1).y);  // moved on from row 1
  Seconds(0.5f);
  EXPECT_EQ(reports, 2);
  EXPECT_EQ(c.node().rect.anchoredPosition, view().CellPosition(0, 0));
  EXPECT_EQ(c.posY(), 0);
}

TEST_F(FallFixture, AFallOfAnUnknownViewReportsAtOnce) {
  Build(SmallRecord());
  // Nothing moves for these ids, but a caller that counts its falls down still needs the report.
  view().StartCellFall(-1, 0, 0);
  view().StartCellFall(12345, 0, 0);
  EXPECT_EQ(reports, 2);
}

TEST_F(BoardViewTest, TheViewCountsItsFallsUntilTheyEnd) {
  Build(SmallRecord());
  Drag(1, 1, 3, 1);
  EXPECT_EQ(board().movingAnimationCount(), 9);
  Seconds(GameCanvasView::kFallSeconds + 0.05f);
  EXPECT_EQ(board().movingAnimationCount(), 0);
}

}  // namespace
}  // namespace quorvel::testing
