// One engine frame (update and render through the headless software renderer at
// 1080 x 1920) of the picture selection grid with all 50 pictures unlocked, the
// busiest profile screen: about 2,400 shapes, most of them clipped by the scroll view.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessScreen.h"
#include "data/GlobalValue.h"
#include "platform/Node.h"
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/base/Resources.h"
#include "platform/ScrollRect.h"
#include "profile/ProfileManager.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

// The guides and analytics around the pictures: nothing to do here.
struct QuietGame : ProfileGame, Analytics {
  void CheckIfNeedToShowGoToProfileOnboarding() override {}
  void CheckIfNeedToShowMainViewOnboarding() override {}
  void CheckIfNeedToShowGoToLevel2Onboarding() override {}
  void LogEvent(const std::string&, const EventParams&) override {}
};

void BM_SelectionGridFrame(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path dir = pattern;
  Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES);
  PreferenceStore::Get().Open(dir);
  PersistentFolder::SetPath(dir.string());
  SaveManager::ProfileUnlockStatus(std::vector<bool>(GlobalValue::profileCount, true));
  {
    support::HeadlessScreen screen;
    if (!screen.ok()) {
      state.SkipWithError(screen.error.c_str());
      return;
    }
    Engine& engine = screen.engine;
    Node& panel = engine.root().AddChild("Panel");
    panel.Stretch();
    Node& viewport = panel.AddChild("Grid");
    viewport.At({0.5f, 0}, {0, 1200}, {1000, 1040});
    Node& content = viewport.AddChild("Content");
    content.rect.anchorMin = {0, 0};
    content.rect.anchorMax = {1, 0};
    content.rect.pivot = {0.5f, 0};
    content.rect.sizeDelta = {0, 300};
    ScrollRect& scroll = viewport.AddScrollRect(content);
    QuietGame quiet;
    ProfileManager pm(quiet, quiet);
    pm.profileSelectingCanvasContentParentTransform = &content;
    pm.profilePictureSelectingPanelObj = &panel;
    constexpr float kDt = 1.0f / 60;
    engine.RunFrame(kDt);
    float offset = 0;
    for (auto _ : state) {
      // Scrolling, so every frame has something new to draw.
      offset = offset > 2000 ? 0 : offset + 8;
      scroll.scrollOffset(offset);
      engine.RunFrame(kDt);
    }
    state.counters["cells"] = static_cast<double>(ProfileManager::profileSelectingCellList.size());
  }
  PreferenceStore::Get().DeleteAll();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SelectionGridFrame)->Unit(benchmark::kMillisecond);

// Reading and checking the 50 picture files, as the controller does when it is made.
void BM_LoadPictureTemplates(benchmark::State& state) {
  Resources::SetRoot(QUORVEL_DEFAULT_RESOURCES);
  for (auto _ : state) {
    QuietGame quiet;
    ProfileManager pm(quiet, quiet);
    benchmark::DoNotOptimize(pm.profilePictureTemplates().size());
  }
}
BENCHMARK(BM_LoadPictureTemplates)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
