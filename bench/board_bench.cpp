// Board operations: generating, replaying a layout, judging a release, choosing a hint.
#include <benchmark/benchmark.h>

#include <optional>

#include "board/GameCanvasManager.h"
#include "board/PuzzleGenerator.h"
#include "board/ThreadSafeRandom.h"

namespace quorvel {
namespace {

class NullView : public BoardView {
 public:
  std::optional<BoardScreenArea> area;
  bool gameViewActive() const override { return true; }
  std::optional<BoardScreenArea> layoutArea() const override { return area; }
  void refreshGameViewLayoutArea() override {
    GameCanvasManager* board = GameCanvasManager::instance();
    const float w = static_cast<float>(board->currentViewHorizontalCellCount()) * 100;
    const float h = static_cast<float>(board->currentViewVerticalCellCount()) * 100;
    area = BoardScreenArea{0, 0, w, h, w, h, 1080};
    board->colorCellCanvasWidth(w);
    board->colorCellCanvasHeight(h);
  }
  void ReturnAllCellViews() override {}
  CellViewId CreateCellView(const PuzzleCell&, int, int) override { return next++; }
  void EnableLineSelecting(CellViewId v) override { benchmark::DoNotOptimize(v); }
  void DisableLineSelecting(CellViewId v) override { benchmark::DoNotOptimize(v); }
  void Correct(CellViewId) override {}
  void Wrong(CellViewId) override {}
  void StartCellFall(CellViewId, int, int) override {}
  void PlaySound(std::string_view) override {}
  void UpdateHintCount(bool) override {}
  void initializeGameViewHintCells(int) override {}
  void SetHintCellFillColor(int, PackedColor c) override { benchmark::DoNotOptimize(c); }
  void HideHintCells() override {}
  void showFirstLevelOnboarding() override {}
  void checkLineClearedPostActionForFirstLevel() override {}
  CellViewId next = 0;
};

class PlayingGame : public BoardGameHooks {
 public:
  void AddScore(int) override {}
  void BreakCombo() override {}
  GameState gameStatus() const override { return GameState::Playing; }
  void gameStatus(GameState) override {}
  int GetCurrentLevel() const override { return 2; }
  void SetLevelCountdowns(float, float) override {}
};

class Pointer : public BoardInput {
 public:
  bool pressed = false, down = false, released = false;
  Vec2 at;
  bool pressedThisFrame() const override { return pressed; }
  bool held() const override { return down; }
  bool releasedThisFrame() const override { return released; }
  Vec2 position() const override { return at; }
};

struct Board {
  NullView view;
  PlayingGame game;
  Pointer input;
  ColorPoolSequence colors;
  GameCanvasManager manager{view, game, input, colors};

  void Frame(bool pressed, bool down, bool released, IntPos cell) {
    input.pressed = pressed;
    input.down = down;
    input.released = released;
    const int h = manager.currentViewVerticalCellCount();
    input.at = Vec2{cell.x * 100.0f + 50, (h - 1 - cell.y) * 100.0f + 50};
    manager.Update();
  }
  // Ends of the most recently inserted line still on the board (whole: nothing above it in order).
  std::pair<IntPos, IntPos> LastLine() const {
    int last = static_cast<int>(manager.isColorIndexCleared().size()) - 1;
    while (last >= 0 && manager.isColorIndexCleared()[static_cast<size_t>(last)]) --last;
    IntPos first = invalidIntPos, end = invalidIntPos;
    const Grid<PlayCell>& g = manager.colorCellObj();
    for (int x = 0; x < g.width(); ++x)
      for (int y = 0; y < g.height(); ++y)
        if (g.at(x, y).cellInfo.innerIndex == last) {
          if (first == invalidIntPos) first = IntPos{x, y};
          end = IntPos{x, y};
        }
    return {first, end};
  }
};

void BM_GenerateBoard10x15Lines55(benchmark::State& state) {
  ThreadSafeRandom::Seed(1);
  ColorPoolSequence colors;
  PuzzleGenerator generator(colors);
  for (auto _ : state) {
    generator.GeneratePuzzleCellArray(10, 15, 3, 55);
    benchmark::DoNotOptimize(generator.lineCount());
  }
}
BENCHMARK(BM_GenerateBoard10x15Lines55);

void BM_ReplayRecord200Lines(benchmark::State& state) {
  const std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(20, 40, 3, 200, 7);
  if (!record || record->lines.size() != 200) {
    state.SkipWithError("could not generate a 200-line layout");
    return;
  }
  ColorPoolSequence colors;
  PuzzleGenerator generator(colors);
  for (auto _ : state) {
    benchmark::DoNotOptimize(generator.GeneratePuzzleCellArrayFromLevelGeneratingRecord(*record));
  }
}
BENCHMARK(BM_ReplayRecord200Lines);

// A wrong release: the board stays as it is, so every iteration judges the same drag.
void BM_JudgeWrongRelease(benchmark::State& state) {
  ThreadSafeRandom::Seed(2);
  Board b;
  b.manager.CreateNewGame(10, 15, 3, 55);
  for (auto _ : state) {
    b.Frame(true, true, false, IntPos{0, 0});
    b.Frame(false, true, false, IntPos{0, 2});
    b.Frame(false, true, true, IntPos{0, 2});
  }
}
BENCHMARK(BM_JudgeWrongRelease);

// The release frame that clears a line and starts the fall of every cell above it.
void BM_JudgeCorrectRelease(benchmark::State& state) {
  ThreadSafeRandom::Seed(3);
  Board b;
  const std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(10, 15, 3, 55, 3);
  for (auto _ : state) {
    state.PauseTiming();
    b.manager.CreateNewGameFromLoadedGeneratingRecord(*record);
    const auto [first, end] = b.LastLine();
    b.Frame(true, true, false, first);
    b.Frame(false, true, false, end);
    state.ResumeTiming();
    b.Frame(false, true, true, end);
  }
}
BENCHMARK(BM_JudgeCorrectRelease);

void BM_HintChoiceOnFullBoard(benchmark::State& state) {
  Board b;
  const std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(10, 15, 3, 55, 4);
  b.manager.CreateNewGameFromLoadedGeneratingRecord(*record);
  for (auto _ : state) benchmark::DoNotOptimize(b.manager.findHintCellsToShow());
  state.counters["lines"] = static_cast<double>(record->lines.size());
}
BENCHMARK(BM_HintChoiceOnFullBoard);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
