// One engine frame of the game view (update and render through the headless
// software renderer at 1080 x 1920) while a line of the largest board clears: the
// top bar, the hint strip and button, the cells bursting and falling.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "support/BoardDoubles.h"
#include "support/HeadlessScreen.h"
#include "board/GameCanvasManager.h"
#include "board/PuzzleGenerator.h"
#include "boardview/BoardController.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "platform/Engine.h"
#include "platform/base/Json.h"
#include "platform/PreferenceStore.h"
#include "platform/base/Resources.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "services/AppServices.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

// Names the layout file written below as well as the level started, so both must use this
// constant.
constexpr int kLevel = 100;

// The stored layout with the most cells, or a 12 x 15 board when none is stored.
LevelGeneratingRecord LargestLayout() {
  // A root that is already set is kept.
  if (Resources::Root().empty()) Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES);
  std::optional<LevelGeneratingRecord> best;
  // Missing and unreadable levels are skipped. The comparison is strict, so the first of equally
  // large layouts stays: 12 x 15 (180 cells) replaces 10 x 15 (150), but a later 15 x 12 does not
  // replace it.
  for (int level = 1; level <= 200; ++level) {
    const std::optional<std::string> text = Resources::LoadText("Levels/" + std::to_string(level));
    if (!text) continue;
    std::optional<LevelGeneratingRecord> r = LevelGeneratingRecord::Parse(*text);
    if (r && (!best || r->puzzleWidth * r->puzzleHeight > best->puzzleWidth * best->puzzleHeight)) best = std::move(r);
  }
  if (best) return *best;
  std::optional<LevelGeneratingRecord> generated = PuzzleGenerator::Generate(12, 15, 5, 36, 7);
  return generated ? *generated : LevelGeneratingRecord{};
}

// dir gets a link to everything in the resource folder from, but a Levels folder
// of its own (of links) so that one level can be replaced.
bool LinkResources(const std::filesystem::path& from, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir / "Levels", ec);
  for (const auto& e : std::filesystem::directory_iterator(from, ec)) {
    if (e.path().filename() == "Levels") continue;
    std::filesystem::create_symlink(e.path(), dir / e.path().filename(), ec);
    if (ec) return false;
  }
  for (const auto& e : std::filesystem::directory_iterator(from / "Levels", ec)) {
    if (e.path().filename() == std::to_string(kLevel) + ".json") continue;
    std::filesystem::create_symlink(e.path(), dir / "Levels" / e.path().filename(), ec);
    if (ec) return false;
  }
  return !ec;
}

using support::BusiestLine;

void BM_GameViewFrameMidClear(benchmark::State& state) {
  const LevelGeneratingRecord layout = LargestLayout();
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  const std::filesystem::path resources = Resources::Root();
  // The real resources (pictures, translations, the other levels), with the
  // largest layout as the level played: the frame is timed as the game draws it.
  if (!LinkResources(resources, dir) ||
      !(std::ofstream(dir / "Levels" / (std::to_string(kLevel) + ".json")) << layout.ToText())) {
    state.SkipWithError("cannot prepare the resource folder");
    return;
  }
  Resources::SetRoot(dir);
  PreferenceStore::Get().Open(dir);
  SaveManager::PassedLevelCount(kLevel - 1);
  SaveManager::UsedHintCount(1);
  SaveManager::HasSeenLength4(true);
  SaveManager::HasSeenLength3(true);

  {
    support::HeadlessScreen screen;
    if (!screen.ok()) {
      state.SkipWithError(screen.error.c_str());
      return;
    }
    Engine& engine = screen.engine;
    AppServices services;
    GameScene scene;
    scene.Build(engine);
    constexpr float kDt = 1.0f / 60;
    engine.RunFrame(kDt);
    GameManager& gm = scene.gameManager();
    GameCanvasManager& board = scene.boardController()->board();
    const auto startClear = [&] {
      gm.StartGame(GameMode::BasicMode, kLevel);
      gm.secondsForPreparing(0);
      engine.RunFrame(kDt);
      gm.countdownSecondsLeft(500);
      if (const auto line = BusiestLine(board)) {
        board.CheckIfClearMarkingLine(line->first.x, line->first.y, line->second.x, line->second.y);
      }
    };
    startClear();
    if (GameManager::gameStatus() != GameState::Playing || board.movingAnimationCount() == 0) {
      state.SkipWithError("the board did not start clearing");
    }
    int64_t frames = 0;
    for (auto _ : state) {
      engine.RunFrame(kDt);
      ++frames;
      if (board.movingAnimationCount() == 0) {
        // Falls over: the level again and a fresh clear, off the clock.
        state.PauseTiming();
        startClear();
        state.ResumeTiming();
      }
    }
    state.SetItemsProcessed(frames);
    state.counters["cells"] = layout.puzzleWidth * layout.puzzleHeight;
  }
  PreferenceStore::Get().DeleteAll();
  if (!resources.empty()) Resources::SetRoot(resources);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_GameViewFrameMidClear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
