#include "platform/CanvasMapping.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/LayoutChooser.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/WidgetRenderer.h"

namespace quorvel {
namespace {

// One window size and the mapping expected for it. canvas is in window pixels and layoutHeight in
// layout units, so canvas.h / pixelsPerUnit must give layoutHeight: 960 / 0.5 = 1920.
struct WindowCase {
  const char* name;
  int width, height;
  Rect canvas;
  float pixelsPerUnit;
  float layoutHeight;
};

class CanvasMappingTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(CanvasMappingTest, PlacesTheLayoutInTheWindow) {
  const WindowCase& c = GetParam();
  const CanvasMapping m = CanvasMapping::ForWindow(c.width, c.height);
  EXPECT_FLOAT_EQ(m.canvasPx.x, c.canvas.x);
  EXPECT_FLOAT_EQ(m.canvasPx.y, c.canvas.y);
  EXPECT_FLOAT_EQ(m.canvasPx.w, c.canvas.w);
  EXPECT_FLOAT_EQ(m.canvasPx.h, c.canvas.h);
  EXPECT_FLOAT_EQ(m.pixelsPerUnit, c.pixelsPerUnit);
  EXPECT_FLOAT_EQ(m.layoutHeight, c.layoutHeight);
  // The whole layout lies in the window, and pixels map back to the same units.
  EXPECT_FALSE(m.wide);
  const Rect all = m.LayoutToScreen(Rect{0, 0, CanvasMapping::kLayoutWidth, m.layoutHeight});
  EXPECT_GE(all.x, 0);
  EXPECT_GE(all.y, 0);
  EXPECT_LE(all.x + all.w, c.width + 0.01f);
  EXPECT_LE(all.y + all.h, c.height + 0.01f);
  const Vec2 back = m.ScreenToLayout(m.LayoutToScreen(Vec2{123, 456}));
  EXPECT_NEAR(back.x, 123, 1e-3);
  EXPECT_NEAR(back.y, 456, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasMappingTest,
    ::testing::Values(
        // Portrait 9:16: the whole window, as before.
        WindowCase{"P540x960", 540, 960, {0, 0, 540, 960}, 0.5f, 1920},
        WindowCase{"P720x1280", 720, 1280, {0, 0, 720, 1280}, 720.0f / 1080, 1920},
        WindowCase{"P1080x1920", 1080, 1920, {0, 0, 1080, 1920}, 1, 1920},
        // Taller than 9:16: full width, the layout grows in height.
        WindowCase{"Tall1080x2400", 1080, 2400, {0, 0, 1080, 2400}, 1, 2400},
        // Wider, where the portrait layout still gives the larger cells: 1080 x 1920
        // scaled to the height and centred on whole pixels.
        WindowCase{"L700x960", 700, 960, {80, 0, 540, 960}, 0.5f, 1920},
        WindowCase{"Square1000", 1000, 1000, {219, 0, 562.5f, 1000}, 1000.0f / 1920, 1920},
        // Just wider than 9:16.
        WindowCase{"L541x960", 541, 960, {1, 0, 540, 960}, 0.5f, 1920}),
    [](const auto& info) { return std::string(info.param.name); });

// From about 4:3 on, the wide layout: the whole window, 1000 units high; in between
// the layout with the larger cells wins.
TEST(WideLayoutChoice, WideWindowsFillTheWindowAndTheLargerCellsDecide) {
  const struct {
    int width, height;
    bool wide;
  } cases[] = {{1280, 720, true}, {1920, 1080, true}, {2560, 1440, true}, {800, 600, true}, {1024, 768, true},
               {800, 450, true}, {1000, 1000, false}, {540, 960, false}, {1080, 1920, false}, {768, 1024, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const LayoutChoice choice = LayoutChooser::Choose(c.width, c.height);
    EXPECT_EQ(choice.wide, c.wide);
    EXPECT_EQ(choice.wide, choice.wideCellPx > choice.portraitCellPx);
    const CanvasMapping m = CanvasMapping::ForWindow(c.width, c.height);
    EXPECT_EQ(m.wide, c.wide);
    if (!c.wide) continue;
    EXPECT_EQ(m.canvasPx, (Rect{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)}));
    EXPECT_FLOAT_EQ(m.layoutHeight, LayoutChooser::kWideHeight);
    EXPECT_FLOAT_EQ(m.layoutWidth * m.pixelsPerUnit, static_cast<float>(c.width));
    EXPECT_FALSE(m.letterboxed(c.width));
  }
  // The letterboxed 1280 x 720 gave level boards cells about 30 px; wide, a third more.
  EXPECT_GT(LayoutChooser::Choose(1280, 720).wideCellPx, 1.3f * LayoutChooser::Choose(1280, 720).portraitCellPx);
}

// Records what the widget renderer sends.
struct RecordingRenderer : Renderer {
  Color cleared;
  std::vector<std::vector<Vertex>> triangles;
  std::vector<Rect> clips;
  void BeginFrame(Color clear) override { cleared = clear; }
  void DrawTriangles(std::span<const Vertex> v, std::span<const int>) override {
    // Copies the vertices, because the span only borrows them and the test reads them after the
    // frame.
    triangles.emplace_back(v.begin(), v.end());
  }
  void DrawText(const Text&, const Rect&, float, float) override {}
  Vec2 MeasureText(const std::string&, float, bool, float) override { return {0, 0}; }
  // Clips are added and not removed by PopClip, so the list still shows them once the frame is
  // over.
  void PushClip(const Rect& px) override { clips.push_back(px); }
  void PopClip() override {}
  void EndFrame() override {}
};

// The smallest rectangle around the vertices. It starts from the first vertex, so v must not be
// empty.
Rect Bounds(const std::vector<Vertex>& v) {
  float x0 = v.front().position.x, y0 = v.front().position.y, x1 = x0, y1 = y0;
  for (const Vertex& p : v) {
    x0 = std::min(x0, p.position.x), y0 = std::min(y0, p.position.y);
    x1 = std::max(x1, p.position.x), y1 = std::max(y1, p.position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

TEST(LetterboxTest, BarsBesideTheCanvasAndNodesClippedToIt) {
  Engine engine;
  engine.SetScreenSize(700, 960);
  RecordingRenderer r;
  engine.SetRenderer(&r);
  // A panel parked to the right of the layout, as panels wait before sliding in.
  Node& parked = engine.root().AddChild("Parked");
  parked.At({0, 0}, {1500, 500}, {200, 200});
  parked.AddImage(palette::panel);
  engine.Render();
  EXPECT_EQ(r.cleared, palette::letterbox);
  ASSERT_FALSE(r.triangles.empty());
  EXPECT_EQ(r.triangles.front().front().color, palette::background);
  EXPECT_EQ(Bounds(r.triangles.front()), (Rect{80, 0, 540, 960}));
  ASSERT_EQ(r.clips.size(), 1u);
  EXPECT_EQ(r.clips.front(), (Rect{80, 0, 540, 960}));
  EXPECT_EQ(engine.root().size(), (Vec2{1080, 1920}));
  engine.SetRenderer(nullptr);
}

TEST(LetterboxTest, ThePointerMeetsButtonsWhereTheyAreDrawn) {
  Engine engine;
  engine.SetScreenSize(700, 960);
  int clicks = 0;
  Node& all = engine.root().AddChild("All");
  all.Stretch();
  all.AddButton([&clicks] { ++clicks; });
  auto tap = [&](Vec2 px) {
    engine.input().QueuePointerDown(px);
    engine.RunFrame(1.0f / 60);
    engine.input().QueuePointerUp(px);
    engine.RunFrame(1.0f / 60);
  };
  const Rect px = engine.LayoutToScreen(all.WorldRect());
  EXPECT_EQ(px, (Rect{80, 0, 540, 960}));
  tap(px.Center());
  EXPECT_EQ(clicks, 1);
  tap({px.x - 20, px.y + 300});  // on the left bar
  tap({px.x + px.w + 20, px.y + 300});  // on the right bar
  EXPECT_EQ(clicks, 1);
}

TEST(LetterboxTest, APortraitWindowHasNoBars) {
  Engine engine;
  engine.SetScreenSize(540, 960);
  RecordingRenderer r;
  engine.SetRenderer(&r);
  engine.Render();
  // At exactly 9:16 the canvas fills the window, so the frame is cleared straight to the
  // background colour and no clip is pushed.
  EXPECT_EQ(r.cleared, palette::background);
  EXPECT_TRUE(r.clips.empty());
  engine.SetRenderer(nullptr);
}

}  // namespace
}  // namespace quorvel
