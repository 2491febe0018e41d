// One engine frame (update and render through the headless software renderer at
// 1080 x 1920) of the largest board while a line clears: cells bursting and falling.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>

#include "support/BoardDoubles.h"
#include "support/HeadlessScreen.h"
#include "board/BoardGameHooks.h"
#include "board/GameCanvasManager.h"
#include "board/PuzzleGenerator.h"
#include "boardview/BoardController.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace quorvel {
namespace {


using support::BusiestLine;

void BM_BoardFrameMidClear12x15(benchmark::State& state) {
  support::HeadlessScreen screen;
  if (!screen.ok()) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  Engine& engine = screen.engine;
  Node& gameView = engine.root().AddChild("GameView");
  gameView.Stretch();
  support::PlayingGame hooks(100);
  BoardController controller(gameView, hooks, engine);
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
  support::HeadlessScreen screen;
  if (!screen.ok()) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  Engine& engine = screen.engine;
  Node& gameView = engine.root().AddChild("GameView");
  gameView.Stretch();
  support::PlayingGame hooks(100);
  BoardController controller(gameView, hooks, engine);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
}
BENCHMARK(BM_EmptyGameViewFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
