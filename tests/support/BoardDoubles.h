/*
 * HeadlessBoard ties a GameCanvasManager to a scripted pointer, a silent view and a game that is
 * always in play. A test calls Frame with a cell; the cell becomes a screen position with y
 * growing downward, and the view's conversions turn it back into a cell whose rows grow upward.
 * Both directions have to agree on the 100 pixel cells and the origin. LastLine and BusiestLine
 * scan the grid to pick a line worth clearing.
 */
#pragma once
// Stand-ins for the screen, the game and the pointer, so that board rules run in
// tests and benchmarks without a window: 100 pixels a cell, row 0 at the bottom.
#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "board/GameCanvasManager.h"

namespace quorvel::support {

// The screen geometry every board double shares: square cells of cellPixels, the
// board's top-left corner at (left, top), a screen 1080 pixels wide (one pixel a layout
// unit). Falls are counted until FinishFalls; by default they end at once.
class GridBoardView : public BoardView {
 public:
  explicit GridBoardView(float left = 0, float top = 0, float cellPixels = 100)
      : left_(left), top_(top), cellPixels_(cellPixels) {}

  std::optional<BoardScreenArea> area;
  bool hasArea = true;
  bool instantFalls = true;
  int32_t fallsRunning = 0;

  std::optional<BoardScreenArea> layoutArea() const override { return hasArea ? area : std::nullopt; }
  void refreshGameViewLayoutArea(int columns, int rows) override {
    columns_ = columns;
    rows_ = rows;
    const float w = static_cast<float>(columns) * cellPixels_;
    const float h = static_cast<float>(rows) * cellPixels_;
    area = BoardScreenArea{left_, top_, w, h, w, h, 1080};
  }
  bool PointIsValidAgainstSelectionMask(Vec2 p) const override {
    const std::optional<BoardScreenArea> a = layoutArea();
    return !a || a->Contains(p.x, p.y);
  }
  Vec2 TransSelectionPosToGamingLayoutAreaPos(Vec2 p) const override {
    // Flips y: on 10 rows a pointer at y = 150 becomes 1000 - 150 = 850, which is row 8.
    return Vec2{p.x - left_, top_ + static_cast<float>(rows_) * cellPixels_ - p.y};
  }
  IntPos GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const override {
    // std::clamp needs its low bound not above its high one, and a count of 0 would give a high
    // bound of -1.
    if (columns_ < 1 || rows_ < 1) return invalidIntPos;
    const auto cell = [this](float v, int count) { return std::clamp(static_cast<int>(v / cellPixels_), 0, count - 1); };
    // Positions off the board land in the nearest edge cell: x = 1000 on ten columns gives 10,
    // held to 9.
    return IntPos{cell(std::max(layoutPos.x, 0.0f), columns_), cell(std::max(layoutPos.y, 0.0f), rows_)};
  }
  void ReturnAllCellViews() override { fallsRunning = 0; }
  void StartCellFall(CellViewId, int, int) override {
    if (!instantFalls) ++fallsRunning;
  }
  int32_t movingAnimationCount() const override { return fallsRunning; }
  void FinishFalls(int count = std::numeric_limits<int>::max()) {
    // Never takes away more falls than are running, so the counter cannot drop below zero.
    fallsRunning -= std::min(count, fallsRunning);
  }

 private:
  float left_, top_, cellPixels_;
  int columns_ = 0, rows_ = 0;
};

class NullBoardView : public GridBoardView {
 public:
  bool gameViewActive() const override { return true; }
  // Ids run up from 0 and are not reused, even after the views are returned.
  CellViewId CreateCellView(const PuzzleCell&, int, int) override { return next++; }
  void EnableLineSelecting(CellViewId) override {}
  void DisableLineSelecting(CellViewId) override {}
  void Correct(CellViewId) override {}
  void Wrong(CellViewId) override {}
  void PlaySound(std::string_view) override {}
  void UpdateHintCount(bool) override {}
  void initializeGameViewHintCells(int) override {}
  void SetHintCellFillColor(int, PackedColor) override {}
  void HideHintCells() override {}
  void ShowHintCellFills() override {}
  void LayoutBoardBuilt() override {}
  void LineCleared() override {}
  void hideFirstLevelOnboarding() override {}
  CellViewId next = 0;
};

// Always playing; scores and combos go nowhere.
class PlayingGame : public BoardGameHooks {
 public:
  explicit PlayingGame(int level = 3) : level_(level) {}
  void AddScore(int) override {}
  void BreakCombo() override {}
  GameState gameStatus() const override { return GameState::Playing; }
  void gameStatus(GameState) override {}
  int GetCurrentLevel() const override { return level_; }

 private:
  int level_;
};

// Flags and position hold their last value until a test or Frame sets them again; nothing clears a
// press by itself.
class ScriptedPointer : public BoardInput {
 public:
  bool pressed = false, down = false, released = false;
  Vec2 at;
  bool pressedThisFrame() const override { return pressed; }
  bool held() const override { return down; }
  bool releasedThisFrame() const override { return released; }
  Vec2 position() const override { return at; }
};

// A board with its stand-ins, driven one frame at a time.
struct HeadlessBoard {
  NullBoardView view;
  PlayingGame game;
  ScriptedPointer input;
  ColorPoolSequence colors;
  // Declared last because members are built in order and the manager is given the four above.
  GameCanvasManager manager{view, game, input, colors};

  void Frame(bool pressed, bool down, bool released, IntPos cell) {
    input.pressed = pressed;
    input.down = down;
    input.released = released;
    const int h = manager.currentViewVerticalCellCount();
    // Adding 50 aims at the cell's centre; on 10 rows, cell row 8 gives (10 - 1 - 8) * 100 + 50 =
    // 150.
    input.at = Vec2{cell.x * 100.0f + 50, (h - 1 - cell.y) * 100.0f + 50};
    manager.Update();
  }
  // Ends of the most recently inserted line still on the board (always whole).
  std::pair<IntPos, IntPos> LastLine() const {
    int last = static_cast<int>(manager.isColorIndexCleared().size()) - 1;
    while (last >= 0 && manager.isColorIndexCleared()[static_cast<size_t>(last)]) --last;
    IntPos first = invalidIntPos, end = invalidIntPos;
    const Grid<PlayCell>& g = manager.colorCellObj();
    for (int x = 0; x < g.width(); ++x)
      for (int y = 0; y < g.height(); ++y)
        if (g.at(x, y).cellInfo.innerIndex == last) {
          // The scan goes by column and then upward, so the first match is the left or lower end
          // and the last match the opposite one.
          if (first == invalidIntPos) first = IntPos{x, y};
          end = IntPos{x, y};
        }
    return {first, end};
  }
};

// The whole straight line whose clearing moves the most coloured cells.
inline std::optional<std::pair<IntPos, IntPos>> BusiestLine(const GameCanvasManager& board) {
  const Grid<PlayCell>& g = board.colorCellObj();
  const int length = board.currentLimitLineLength();
  std::optional<std::pair<IntPos, IntPos>> best;
  // Starts below zero so that a line that moves nothing can still be chosen.
  int bestMoved = -1;
  for (int x = 0; x < g.width(); ++x) {
    for (int y = 0; y < g.height(); ++y) {
      const int index = g.at(x, y).cellInfo.innerIndex;
      if (index < 0) continue;
      for (const bool horizontal : {true, false}) {
        const int x2 = horizontal ? x + length - 1 : x, y2 = horizontal ? y : y + length - 1;
        if (!g.InBounds(x2, y2)) continue;
        bool whole = true;
        int moved = 0;
        for (int i = 0; i < length && whole; ++i) {
          const int cx = horizontal ? x + i : x, cy = horizontal ? y : y + i;
          whole = g.at(cx, cy).cellInfo.innerIndex == index;
          // Cells above the line fall: a horizontal line frees every one of its columns, a
          // vertical one only the column above its top cell, counted once at the last step.
          if (horizontal || i == length - 1)
            for (int r = cy + 1; r < g.height(); ++r) moved += g.at(cx, r).cellInfo.IsEmpty() ? 0 : 1;
        }
        if (whole && moved > bestMoved) {
          bestMoved = moved;
          best = std::make_pair(IntPos{x, y}, IntPos{x2, y2});
        }
      }
    }
  }
  // Empty when no whole line is left.
  return best;
}

}  // namespace quorvel::support
