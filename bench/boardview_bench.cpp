// One engine frame (update and render through the headless software renderer at
// 1080 x 1920) of the largest board while a line clears: cells bursting and falling.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>

#include "board/BoardGameHooks.h"
#include "board/GameCanvasManager.h"
#include "board/PuzzleGenerator.h"
#include "boardview/BoardController.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace quorvel {
namespace {

class PlayingHooks : public BoardGameHooks {
 public:
  void AddScore(int) override {}
  void BreakCombo() override {}
  GameState gameStatus() const override { return GameState::Playing; }
  void gameStatus(GameState) override {}
  int GetCurrentLevel() const override { return 100; }
  void SetLevelCountdowns(float, float) override {}
};

// The whole straight line whose clearing moves the most coloured cells.
std::optional<std::pair<IntPos, IntPos>> BusiestLine(const GameCanvasManager& board) {
  const Grid<PlayCell>& g = board.colorCellObj();
  const int length = board.currentLimitLineLength();
  std::optional<std::pair<IntPos, IntPos>> best;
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
  return best;
}

void BM_BoardFrameMidClear12x15(benchmark::State& state) {
  Engine engine;
  SdlFrontEnd frontEnd(engine);
  std::string error;
  if (!frontEnd.Init({.headless = true, .width = 1080, .height = 1920}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Node& gameView = engine.root().AddChild("GameView");
  gameView.Stretch();
  PlayingHooks hooks;
  BoardController controller(gameView, hooks);
  const std::optional<LevelGeneratingRecord> record = PuzzleGenerator::Generate(12, 15, 5, 36, 7);
  if (!record) {
    state.SkipWithError("no layout");
    return;
  }
  constexpr float kDt = 1.0f / 60;
  const auto startClear = [&] {
    controller.board().CreateNewGameFromLoadedGeneratingRecord(*record);
    engine.RunFrame(kDt);
    if (const auto line = BusiestLine(controller.board())) {
      controller.board().CheckIfClearMarkingLine(line->first.x, line->first.y, line->second.x, line->second.y);
    }
  };
  startClear();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.RunFrame(kDt);
    ++frames;
    if (controller.board().movingAnimationCount() == 0) {
      // Falls over: a fresh board and a fresh clear, off the clock.
      state.PauseTiming();
      startClear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_BoardFrameMidClear12x15)->Unit(benchmark::kMillisecond);

// For comparison: the same frame with the board's view built but no board on it.
void BM_EmptyGameViewFrame(benchmark::State& state) {
  Engine engine;
  SdlFrontEnd frontEnd(engine);
  std::string error;
  if (!frontEnd.Init({.headless = true, .width = 1080, .height = 1920}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Node& gameView = engine.root().AddChild("GameView");
  gameView.Stretch();
  PlayingHooks hooks;
  BoardController controller(gameView, hooks);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_EmptyGameViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
