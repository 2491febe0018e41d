// Board operations: generating, replaying a layout, judging a release, choosing a hint.
#include <benchmark/benchmark.h>

#include <optional>

#include "board/GameCanvasManager.h"
#include "support/BoardDoubles.h"
#include "board/PuzzleGenerator.h"
#include "board/ThreadSafeRandom.h"

namespace quorvel {
namespace {

using Board = support::HeadlessBoard;

// Seeding once before the loop lets the boards differ between iterations while a rerun starts from
// the same seed.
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

// The layout is generated before the loop, so only its replay is timed. A layout with fewer than
// 200 lines would be a different workload, so the run stops with an error instead of reporting it.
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
  // The seed decides the board, and the drag from (0,0) to (0,2) must not match a line on it.
  // Check that again when changing the seed.
  ThreadSafeRandom::Seed(2);
  Board b;
  b.manager.CreateNewGame(10, 15, 3, 55);
  for (auto _ : state) {
    // Press, drag and release are all timed here, unlike in BM_JudgeCorrectRelease, which times
    // the release frame alone.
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
    // A correct release changes the board, so each iteration reloads the layout and repeats the
    // press and drag off the clock.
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

// The board is loaded once and no drag follows, so the choice is timed with no line cleared.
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
