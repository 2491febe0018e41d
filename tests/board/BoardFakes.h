/*
 * Runs a GameCanvasManager without a screen and keeps what it calls on its view and game hooks, so
 * that tests can check the calls and their order. A test first calls Build, because pixel
 * positions depend on the row count of the current board. The pointer helpers then turn cells into
 * window pixels, set the scripted pointer and run one Update per frame. What the board does in
 * reply lands in the public records of the view and the hooks. Falls stay pending until
 * FinishFalls, so a test decides when they end.
 */
#pragma once
// Recording stand-ins for the screen, the game controller and the pointer, and a small
// fixture that builds boards from hand-made layouts and drives the pointer over cells.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/BoardDoubles.h"
#include "board/BoardGameHooks.h"
#include "board/BoardInput.h"
#include "board/BoardView.h"
#include "board/ColorPoolSequence.h"
#include "board/GameCanvasManager.h"
#include "board/LevelGeneratingRecord.h"

namespace quorvel::testing {

// The cell is a copy taken at creation; later changes on the board don't show here.
struct CellViewRecord {
  CellViewId id;
  int x, y;
  PuzzleCell cell;
};

struct FallRecord {
  CellViewId id;
  int x, y;
};

class FakeBoardView : public support::GridBoardView {
 public:
  static constexpr float kCellPixels = 100;
  static constexpr float kLeft = 40;
  static constexpr float kTop = 60;

  bool active = true;
  bool hasArea = true;
  std::vector<CellViewRecord> created;
  std::set<CellViewId> selecting;
  std::vector<CellViewId> corrects;
  std::vector<CellViewId> wrongs;
  std::vector<FallRecord> falls;
  std::vector<std::string> sounds;
  // Coarse order of what happened: "correct", "wrong", "fall", "create", "sound:<name>".
  std::vector<std::string> events;
  // Holds the last colour set for each hint cell, while hintFillCalls also counts repeats. Hiding
  // the hint cells leaves both as they are.
  std::map<int, PackedColor> hintFills;
  int hintFillCalls = 0;
  int hideHintCalls = 0;
  int updateHintCountCalls = 0;
  int initHintCalls = 0;
  int boardsBuilt = 0;
  int linesCleared = 0;
  int returnAllCalls = 0;

  // One 100-pixel square per cell; falls run until FinishFalls.
  FakeBoardView() : GridBoardView(kLeft, kTop, kCellPixels) { instantFalls = false; }
  bool gameViewActive() const override { return active; }
  void ReturnAllCellViews() override {
    GridBoardView::ReturnAllCellViews();
    ++returnAllCalls;
    // The selection goes with the returned views, but created is kept, so ids continue from where
    // they were.
    selecting.clear();
  }
  CellViewId CreateCellView(const PuzzleCell& cell, int x, int y) override {
    // The id is the index of the record in created, so created[id] finds the view's cell and first
    // position. Nothing here shrinks that list, so an id isn't reused: after 44 views the next one
    // is 44, even on a new board.
    const CellViewId id = static_cast<CellViewId>(created.size());
    created.push_back({id, x, y, cell});
    events.push_back("create");
    return id;
  }
  // A set, so it shows which views are selected now, however often each was enabled.
  void EnableLineSelecting(CellViewId view) override { selecting.insert(view); }
  void DisableLineSelecting(CellViewId view) override { selecting.erase(view); }
  void Correct(CellViewId view) override {
    corrects.push_back(view);
    events.push_back("correct");
  }
  void Wrong(CellViewId view) override {
    wrongs.push_back(view);
    events.push_back("wrong");
  }
  void StartCellFall(CellViewId view, int x, int y) override {
    // The base class must hear of the fall too, since its FinishFalls is what ends it.
    GridBoardView::StartCellFall(view, x, y);
    falls.push_back({view, x, y});
    events.push_back("fall");
  }
  void PlaySound(std::string_view name) override {
    sounds.emplace_back(name);
    events.push_back("sound:" + std::string(name));
  }
  void UpdateHintCount(bool) override { ++updateHintCountCalls; }
  void initializeGameViewHintCells(int) override { ++initHintCalls; }
  void SetHintCellFillColor(int hintCell, PackedColor color) override {
    ++hintFillCalls;
    hintFills[hintCell] = color;
  }
  void HideHintCells() override { ++hideHintCalls; }
  void ShowHintCellFills() override {}
  void LayoutBoardBuilt() override { ++boardsBuilt; }
  void LineCleared() override { ++linesCleared; }
  void hideFirstLevelOnboarding() override {}

  // Clears the cell, fall, sound and event records only. The created views, the selection, the
  // hint fills and the counters carry on, so a test that needs a count for one action compares it
  // with the value before.
  void ClearRecords() {
    corrects.clear();
    wrongs.clear();
    falls.clear();
    sounds.clear();
    events.clear();
  }
};

class FakeGameHooks : public BoardGameHooks {
 public:
  GameState state = GameState::Playing;
  int level = 7;
  std::vector<int> scores;
  int comboBreaks = 0;
  std::vector<GameState> stateChanges;

  void AddScore(int clearingCellCount) override { scores.push_back(clearingCellCount); }
  void BreakCombo() override { ++comboBreaks; }
  GameState gameStatus() const override { return state; }
  // Each call is recorded, even one that sets the same state again. A test that assigns state
  // directly leaves no entry in stateChanges.
  void gameStatus(GameState s) override {
    state = s;
    stateChanges.push_back(s);
  }
  int GetCurrentLevel() const override { return level; }
};

using FakeInput = support::ScriptedPointer;

inline IntColor Rgb(int r, int g, int b) { return IntColor{r, g, b, 255}; }

inline LevelGeneratingLine H(int x, int y, int length, IntColor c1 = Rgb(255, 0, 0), IntColor c2 = Rgb(0, 0, 255)) {
  return LevelGeneratingLine(x, y, true, length, c1, c2);
}
inline LevelGeneratingLine V(int x, int y, int length, IntColor c1 = Rgb(0, 255, 0), IntColor c2 = Rgb(0, 0, 0)) {
  return LevelGeneratingLine(x, y, false, length, c1, c2);
}

class BoardTest : public ::testing::Test {
 protected:
  FakeBoardView view;
  FakeGameHooks game;
  FakeInput input;
  ColorPoolSequence colors;
  // Declared last because it is constructed from the four members above, and so it is also
  // destroyed before them.
  GameCanvasManager board{view, game, input, colors};

  void Build(int width, int height, int lineLength, std::vector<LevelGeneratingLine> lines) {
    const LevelGeneratingRecord record(width, height, lineLength, 60, lines);
    // A failed ASSERT returns from Build only, not from the test that called it, and then the
    // records aren't cleared. On success, the events of building the board are dropped, so a test
    // starts with an empty event list.
    ASSERT_TRUE(board.CreateNewGameFromLoadedGeneratingRecord(record));
    view.ClearRecords();
  }

  // Centre of cell (x, y) in window pixels (rows count up from the bottom).
  Vec2 Pixel(int x, int y) const {
    // Window y grows downward while rows count upward, hence the subtraction. With 8 rows, cell
    // (0, 0) is at x = 40 + 50 = 90 and y = 60 + 7.5 * 100 = 810, and cell (5, 7) is at (590,
    // 110).
    const float rows = static_cast<float>(board.currentViewVerticalCellCount());
    return Vec2{FakeBoardView::kLeft + (static_cast<float>(x) + 0.5f) * FakeBoardView::kCellPixels,
                FakeBoardView::kTop + (rows - static_cast<float>(y) - 0.5f) * FakeBoardView::kCellPixels};
  }

  void Frame(bool pressed, bool down, bool released, Vec2 at) {
    input.pressed = pressed;
    input.down = down;
    input.released = released;
    input.at = at;
    board.Update();
    // A press or release lasts a single frame, so both flags are dropped after Update; down stays
    // until ReleaseAt clears it.
    input.pressed = input.released = false;
  }
  void PressAt(Vec2 p) { Frame(true, true, false, p); }
  void MoveTo(Vec2 p) { Frame(false, true, false, p); }
  void ReleaseAt(Vec2 p) {
    // The pointer still counts as down in the frame that releases it, and is up only from the next
    // one.
    Frame(false, true, true, p);
    input.down = false;
  }
  void Press(int x, int y) { PressAt(Pixel(x, y)); }
  void Move(int x, int y) { MoveTo(Pixel(x, y)); }
  void Release(int x, int y) { ReleaseAt(Pixel(x, y)); }
  // Three frames: the pointer jumps from the first cell to the last without a frame on the cells
  // between them.
  void Drag(int x1, int y1, int x2, int y2) {
    Press(x1, y1);
    Move(x2, y2);
    Release(x2, y2);
  }
  void FinishFalls() {
    view.FinishFalls();
  }

  int IndexAt(int x, int y) const { return board.colorCellObj().at(x, y).cellInfo.innerIndex; }
  CellViewId ViewAt(int x, int y) const { return board.colorCellObj().at(x, y).view; }
  // Returns a set so that it can be compared with view.selecting whatever the order of the cells.
  std::set<CellViewId> ViewsOf(std::vector<IntPos> cells) const {
    std::set<CellViewId> ids;
    for (IntPos p : cells) ids.insert(ViewAt(p.x, p.y));
    return ids;
  }
};

// 6 x 8, L = 4: columns 0-4 hold line 2x at rows 4-7 and line 2x+1 at rows 0-3;
// column 5 holds line 10 at rows 0-3.
class StackedColumnsTest : public BoardTest {
 protected:
  void SetUp() override {
    std::vector<LevelGeneratingLine> lines;
    for (int x = 0; x < 5; ++x) {
      lines.push_back(V(x, 0, 4));
      lines.push_back(V(x, 0, 4));
    }
    lines.push_back(V(5, 0, 4));
    Build(6, 8, 4, lines);
  }
};

}  // namespace quorvel::testing
