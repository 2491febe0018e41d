#pragma once
// A game scene in miniature on the headless engine: a full-screen game view node, the
// board behaviour on it, recording game hooks, and helpers that build boards from
// hand-made layouts and drive the real pointer over cells.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/BoardGameHooks.h"
#include "board/GameCanvasManager.h"
#include "board/LevelGeneratingRecord.h"
#include "boardview/BoardController.h"
#include "boardview/ColorCell.h"
#include "boardview/GameCanvasView.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace quorvel::testing {

inline constexpr float kDt = 1.0f / 60;

class RecordingHooks : public BoardGameHooks {
 public:
  GameState state = GameState::Playing;
  int level = 7;
  std::vector<int> scores;
  int comboBreaks = 0;

  void AddScore(int clearingCellCount) override { scores.push_back(clearingCellCount); }
  void BreakCombo() override { ++comboBreaks; }
  GameState gameStatus() const override { return state; }
  void gameStatus(GameState s) override { state = s; }
  int GetCurrentLevel() const override { return level; }
};

inline IntColor Rgb(int r, int g, int b) { return IntColor{r, g, b, 255}; }
inline LevelGeneratingLine H(int x, int y, int length, IntColor c1 = Rgb(240, 60, 60), IntColor c2 = Rgb(60, 60, 240)) {
  return LevelGeneratingLine(x, y, true, length, c1, c2);
}
inline LevelGeneratingLine V(int x, int y, int length, IntColor c1 = Rgb(60, 200, 90), IntColor c2 = Rgb(250, 220, 40)) {
  return LevelGeneratingLine(x, y, false, length, c1, c2);
}

// 4 x 5, lines of 3: the last line (row 1, columns 1 to 3) separates the vertical line
// of column 3; clearing it lets rows 2 to 4 of columns 1 to 3 fall one row.
inline LevelGeneratingRecord SmallRecord() {
  return LevelGeneratingRecord(4, 5, 3, 60, std::vector<LevelGeneratingLine>{H(0, 0, 3), V(3, 0, 3), H(1, 1, 3)});
}

class BoardViewTest : public ::testing::Test {
 protected:
  Engine engine;
  Node* gameView = nullptr;
  RecordingHooks hooks;
  std::unique_ptr<BoardController> controller;

  explicit BoardViewTest(int widthPx = 1080, int heightPx = 1920) {
    engine.SetScreenSize(widthPx, heightPx);
    gameView = &engine.root().AddChild("GameView");
    gameView->Stretch();
    controller = std::make_unique<BoardController>(*gameView, hooks, engine);
  }
  ~BoardViewTest() override { controller.reset(); }

  GameCanvasManager& board() { return controller->board(); }
  GameCanvasView& view() { return controller->view(); }

  void Build(const LevelGeneratingRecord& record) { ASSERT_TRUE(board().CreateNewGameFromLoadedGeneratingRecord(record)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

  ColorCell& CellAt(int x, int y) {
    ColorCell* c = view().FindCellView(board().colorCellObj().at(x, y).view);
    EXPECT_NE(c, nullptr) << "no view in slot " << x << "," << y;
    return *c;
  }
  // Where the centre of cell (x, y) should be, in layout units of the screen.
  Vec2 CellCentre(int x, int y) const {
    const Rect area = controller->view().colorCellCanvasTransform().WorldRect();
    const float w = area.w / static_cast<float>(controller->board().currentViewHorizontalCellCount());
    const float h = area.h / static_cast<float>(controller->board().currentViewVerticalCellCount());
    return {area.x + (static_cast<float>(x) + 0.5f) * w, area.y + area.h - (static_cast<float>(y) + 0.5f) * h};
  }
  Vec2 CellPixel(int x, int y) const { return engine.LayoutToScreen(CellCentre(x, y)); }

  void Press(int x, int y) {
    engine.input().QueuePointerDown(CellPixel(x, y));
    engine.RunFrame(kDt);
  }
  void MoveTo(int x, int y) {
    engine.input().QueuePointerMove(CellPixel(x, y));
    engine.RunFrame(kDt);
  }
  void Release(int x, int y) {
    engine.input().QueuePointerUp(CellPixel(x, y));
    engine.RunFrame(kDt);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    MoveTo(x2, y2);
    Release(x2, y2);
  }

  static int CountNodes(const Node& n) {
    int count = 1;
    for (const auto& c : n.children()) count += CountNodes(*c);
    return count;
  }
};

inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace quorvel::testing
