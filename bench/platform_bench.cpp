// One engine frame (update + render through SDL's software renderer) of a tree of
// 2,000 visible nodes at 1080 x 1920.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace quorvel {
namespace {

struct Wobble : Behaviour {
  Node* grid = nullptr;
  float lastDx = 0;
  void Update() override {
    // Touch every node, as a busy screen's controllers might: everything drifts.
    const float t = static_cast<float>(Engine::Current()->time());
    const float dx = 4.0f * (t - static_cast<float>(static_cast<int>(t)));
    for (auto& c : grid->children()) c->rect.anchoredPosition.x = c->rect.anchoredPosition.x - lastDx + dx;
    lastDx = dx;
  }
};

void BM_EngineFrame2000Nodes(benchmark::State& state) {
  Engine engine;
  SdlFrontEnd fe(engine);
  if (const std::optional<std::string> err = fe.Init({.headless = true, .width = 1080, .height = 1920})) {
    state.SkipWithError(err->c_str());
    return;
  }
  Node& grid = engine.root().AddChild("Grid");
  grid.Stretch();
  const Shape shapes[] = {Shape::RoundedRect, Shape::Circle, Shape::Rect, Shape::Star};
  int made = 1;
  for (int i = 0; made < 2000; ++i) {
    // Appended rather than "C" + ...: GCC 12 at -O3 sees a false overlap in the prepend.
    std::string name = "C";
    name += std::to_string(i);
    Node& cell = grid.AddChild(name);
    // 40 to a row of 27 units: every node lies on the screen.
    const int col = i % 40, row = i / 40;
    cell.At({0, 0}, {27.0f + col * 26.5f, 120.0f + row * 27.0f}, {24, 24});
    cell.AddImage(Color::Bytes(static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 13), 200))
        .shape = shapes[i % 4];
    cell.image()->cornerRadius = 6;
    ++made;
    if (i % 10 == 0 && made < 2000) {
      Node& label = cell.AddChild("L");
      label.Stretch();
      label.AddText(std::to_string(i % 100), 14, palette::text);
      ++made;
    }
  }
  Wobble wobble;
  wobble.grid = &grid;
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);  // warm the text cache
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  state.counters["nodes"] = made;
}
BENCHMARK(BM_EngineFrame2000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvel

BENCHMARK_MAIN();
