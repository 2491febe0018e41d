// A frame drawn only where it changed must show exactly what a whole redraw shows:
// every change below leaves the window byte for byte as drawing it all again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/sdl/SdlRenderer.h"

namespace quorvel {
namespace {

// Every frame is advanced by the same fixed step, a sixtieth of a second, so a run does not depend
// on the real clock.
constexpr float kDt = 1.0f / 60;
constexpr int kW = 270, kH = 480;

struct PartialRedraw : ::testing::Test {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  Engine engine;
  Node* box = nullptr;
  Node* label = nullptr;
  Node* star = nullptr;
  Node* shadow = nullptr;
  Node* content = nullptr;

  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    engine.SetScreenSize(kW, kH);
    Node& root = engine.root();
    // The shadow sits at the box's position but is 20 units larger, so changes to the box also
    // have to get the pixels of an overlapping neighbour right.
    shadow = &root.AddChild("Shadow").At({0, 0}, {300, 300}, {420, 420});
    shadow->AddImage(palette::shadow).RoundedRect(40);
    box = &root.AddChild("Box").At({0, 0}, {300, 300}, {400, 400});
    box->AddImage(palette::primary).RoundedRect(40);
    label = &box->AddChild("Label").Stretch();
    label->AddText("12", 120, palette::text).Bold();
    star = &root.AddChild("Star").At({0, 0}, {800, 300}, {200, 200});
    star->AddImage(palette::warning).Star();
    Node& viewport = root.AddChild("Viewport").At({0, 0}, {540, 1300}, {1000, 900});
    content = &viewport.AddChild("Content");
    viewport.AddScrollRect(*content).scrollOffset(0);
    // The content is 3000 units high in a viewport of 900, which leaves room for the scrolling
    // case to move it.
    content->rect.sizeDelta = {0, 3000};
    for (int i = 0; i < 12; ++i) {
      // Four tiles to a row: tile 5 is column 1 of row 1 and lands at {400, 350}.
      Node& tile = content->AddChild("Tile").At({0, 0}, {150.0f + 250 * (i % 4), 120.0f + 230 * (i / 4)}, {200, 200});
      tile.AddImage(palette::locked).RoundedRect(30);
      tile.AddChild("N").Stretch().AddText(std::to_string(i + 1), 70, palette::text);
    }
  }
  // Googletest runs this even when an ASSERT in SetUp failed, hence the null checks. The renderer
  // goes first because it draws into the surface.
  void TearDown() override {
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  std::vector<Uint32> Pixels() {
    // SDL may hold draw calls back in a batch; without the flush the surface could still lack the
    // latest ones.
    SDL_RenderFlush(sdl);
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    std::vector<Uint32> out;
    // The pitch is in bytes and may include padding after a row, so each row is copied on its own
    // and the padding never enters the comparison.
    for (int y = 0; y < kH; ++y) out.insert(out.end(), p + y * surface->pitch / 4, p + y * surface->pitch / 4 + kW);
    return out;
  }
};

TEST_F(PartialRedraw, EveryChangeLooksAsAWholeRedrawWould) {
  SdlRenderer renderer(sdl, true);
  engine.SetRenderer(&renderer);
  engine.RunFrame(kDt);
  // The first frame's areas are taken and dropped, so that the first case sees only what its own
  // change caused.
  renderer.TakeDrawnAreas();
  struct Case {
    const char* what;
    std::function<void()> change;
    // When false, the list of drawn areas must come back empty, which is how a redraw of the whole
    // window shows here.
    bool inPart;  // only part of the window needs drawing
  };
  // The cases run in this order on one scene and their changes add up: "node shown" only means
  // something after "node hidden", and the faded box keeps its alpha to the end.
  const Case cases[] = {
      {"text changed", [&] { label->text()->text = "7"; }, true},
      {"text longer", [&] { label->text()->text = "1234567"; }, true},
      {"text colour", [&] { label->text()->color = palette::warning; }, true},
      {"shape resized", [&] { box->rect.sizeDelta = {300, 360}; }, true},
      {"shape moved by a fraction", [&] { star->rect.anchoredPosition.x += 13.3f; }, true},
      {"colour", [&] { box->image()->color = palette::success; }, true},
      {"translucent colour", [&] { box->image()->color = palette::success.WithAlpha(0.5f); }, true},
      {"rotated", [&] { star->image()->rotation = 33; }, true},
      {"node hidden", [&] { box->SetActive(false); }, true},
      {"node shown", [&] { box->SetActive(true); }, true},
      {"faded", [&] { box->alpha = 0.4f; }, true},
      {"node added", [&] { engine.root().AddChild("Dot").At({0, 0}, {100, 900}, {40, 40}).AddImage(palette::text).Circle(); }, true},
      {"scrolled", [&] { content->rect.anchoredPosition.y -= 37.5f; }, true},
      {"two far apart", [&] {
         star->image()->color = palette::secondary;
         content->Find("Tile")->image()->color = palette::primary;
       }, true},
      {"over the edge", [&] { star->rect.anchoredPosition = {1050, -40}; }, true},
      {"background", [&] { engine.SetClearColor(palette::panel); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    engine.RunFrame(kDt);
    ASSERT_TRUE(engine.drewLastFrame());
    const std::vector<SDL_Rect> areas = renderer.TakeDrawnAreas();
    EXPECT_EQ(!areas.empty(), c.inPart);
    int area = 0;
    for (const SDL_Rect& r : areas) {
      // Overlapping areas are counted twice, so the sum can only overstate what was drawn. The
      // limit below is half the window, 64800 of 129600 pixels.
      area += r.w * r.h;
      // Sent to the screen as they are: never past the window.
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kW && r.y + r.h <= kH);
    }
    if (c.inPart) {
      EXPECT_LT(area, kW * kH / 2);
    }
    // The copy has to be taken before Render, which draws over the same surface.
    const std::vector<Uint32> partial = Pixels();
    engine.Render();  // the whole frame again
    // Clears what the full redraw recorded, so it cannot be mistaken for the next case's areas.
    renderer.TakeDrawnAreas();
    EXPECT_TRUE(partial == Pixels());
  }
}

}  // namespace
}  // namespace quorvel
