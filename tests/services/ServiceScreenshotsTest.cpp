// Renders the service overlays with the headless front end, writes them as PNGs into
// the build folder (shots/) for looking at, and checks a few pixels of each so that
// a widget drawn in the wrong place or not at all fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/MessageBoxManager.h"
#include "platform/Node.h"
#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "services/LoadingScene.h"
#include "services/SceneLoadingManager.h"
#include "services/SystemHintManager.h"
#include "services/TextManager.h"
#include "services/ToastManager.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

// Channels from 0 to 255, kept as int so that differences can go negative before std::abs.
struct Rgb {
  int r, g, b;
};

// Compares channel by channel, so one channel that is off by more than the tolerance is enough to
// fail. Tests pass a smaller tolerance where a flat colour is expected.
bool Near(Rgb a, Rgb b, int tolerance = 24) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The cast cuts off the fraction, so adding 0.5 first rounds to the nearest step: 0.5 * 255 =
// 127.5 becomes 128, not 127.
Rgb ToRgb(Color c) { return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)}; }

std::ostream& operator<<(std::ostream& o, Rgb c) { return o << "(" << c.r << "," << c.g << "," << c.b << ")"; }

struct ShotFixture : ServicesFixture {
  // Bound to the engine of the base fixture, which is constructed before this member and destroyed
  // after it.
  SdlFrontEnd frontEnd{engine};
  std::filesystem::path dir = std::filesystem::path(QUORVEL_TEST_BINARY_DIR) / "shots";

  ShotFixture() : ServicesFixture(false) {
    // nullopt means that Init reported no error. EXPECT is used because ASSERT returns from the
    // function, which a constructor does not allow.
    EXPECT_EQ(frontEnd.Init({.headless = true, .width = 540, .height = 960}), std::nullopt);
    std::filesystem::create_directories(dir);
  }
  // The language is global state, so it is put back here even when a test stops early at an
  // ASSERT.
  ~ShotFixture() override { Localization::SetLanguage(Localization::kEnglish); }

  // A stand-in screen behind the overlays: cream, a title bar and a board of cells.
  void Backdrop() {
    Node& view = engine.root().AddChild("Backdrop");
    view.Stretch();
    view.AddImage(palette::background);
    Node& bar = view.AddChild("Bar");
    bar.At({0.5f, 0}, {0, 110}, {1000, 140});
    bar.AddImage(palette::panel).RoundedRect(40);
    bar.AddText("LEVEL 12", 60, palette::text).Bold();
    // Cells are 160 wide on a pitch of 180, which leaves gaps of 20. x runs from -360 to 360 and y
    // from -450 to 450 around the centre. The largest x + y is 4 + 5 = 9, so dividing by 9 spreads
    // the colours over 0 to 1.
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 5; ++x)
        view.AddChild("C" + std::to_string(y * 5 + x))
            .At({0.5f, 0.5f}, {(x - 2) * 180.0f, (y - 2.5f) * 180.0f}, {160, 160})
            .AddImage(LoadingScene::RowColor((x + y) / 9.0f))
            .RoundedRect(32);
    // The toast, hint and loading overlay tests reach their nodes through this holder, so they
    // call Backdrop first.
    holder = std::make_unique<SystemEventManager>();
  }

  // Draws a new frame on every call and reads the whole picture back, so it shows the state at
  // that moment. The point is in layout units and must lie inside the picture.
  Rgb At(Vec2 layout) {
    auto& software = dynamic_cast<SoftwareRenderer&>(frontEnd.renderer());
    std::vector<unsigned char> rgba;
    engine.Render();
    software.ReadPixels(rgba);
    const Vec2 px = engine.LayoutToScreen(layout);
    // Pixels are stored row by row with four bytes each: at a width of 540, screen pixel (10, 10)
    // starts at byte (10 * 540 + 10) * 4 = 21640. The alpha byte is left out of the result.
    const size_t i = (static_cast<size_t>(px.y) * software.width() + static_cast<size_t>(px.x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  Vec2 CentreOf(const Node& n) const { return n.WorldRect().Center(); }
  void Shoot(const std::string& name) { EXPECT_TRUE(frontEnd.Screenshot((dir / name).string())) << name; }
};

TEST_F(ShotFixture, TwoButtonMessageBox) {
  Backdrop();
  MessageBoxInfo box(TextManager::kMessageBoxId, TextManager::kBoxLayout, TextManager::localizeText("Confirm"),
                     TextManager::localizeText("Are you sure you want to exit the game?"), {});
  // The order here fixes the node names looked up below: NO becomes Button0 and YES becomes
  // Button1.
  for (const char* label : {"NO", "YES"})
    box.buttons.emplace_back(TextManager::localizeText(label), TextManager::kButtonLayout, nullptr);
  MessageBoxManager::Show(std::move(box));
  Frames(20);
  Shoot("message_box.png");
  Node& shown = *MessageBoxManager::instance()->root()->Find("CustomMessageBox");
  // Sampled 150 units left of the button's centre, so that the colour of its face is read and not
  // a letter of the label.
  EXPECT_TRUE(Near(At(CentreOf(*shown.Find("Buttons/Button1")) + Vec2{-150, 0}), ToRgb(palette::primary)));
  EXPECT_TRUE(Near(At(CentreOf(*shown.Find("Buttons/Button0")) + Vec2{-150, 0}), {0xEF, 0xEA, 0xE1}));
  EXPECT_TRUE(Near(At({shown.WorldRect().x + 30, shown.WorldRect().y + 200}), {255, 255, 255}, 4));
  // Outside the box the screen is dimmed: the cream corner turns dark.
  const Rgb corner = At({20, 20});
  EXPECT_LT(corner.r, 140) << corner;
}

TEST_F(ShotFixture, GermanMessageBoxWithOneButton) {
  // Set before localizeText is called, because the strings are looked up at that point.
  Localization::SetLanguage("de");
  Backdrop();
  TextManager::PopMessageBox(TextManager::localizeText("Confirm"),
                             TextManager::localizeText("You don't have enough diamonds. Get some more?"));
  Frames(20);
  Shoot("message_box_de.png");
  Node& shown = *MessageBoxManager::instance()->root()->Find("CustomMessageBox");
  // A lone button is Button0 and has the primary colour, whereas in the two-button box Button0 is
  // the pale one.
  EXPECT_TRUE(Near(At(CentreOf(*shown.Find("Buttons/Button0")) + Vec2{-250, 0}), ToRgb(palette::primary)));
}

// A box is as tall as its wrapped body: the text keeps its full size and no empty
// band is left under it, in both languages.
TEST_F(ShotFixture, MessageBoxBodyFitsItsWrappedText) {
  // The phrases range from a few words to a long paragraph, since a box of fixed height could suit
  // one length but not all of them.
  const struct {
    const char* lang;
    const char* phrase;
  } cases[] = {
      {"en", "Hints are still showing"},
      {"en", "Are you sure you want to exit the game?"},
      {"en", "Hi, hope you've been enjoying the game so far :) Your encouragement means a lot to us, would you give "
             "us a 5 star review?"},
      {"de", "Are you sure you want to exit the game?"},
      {"de", "You don't have enough diamonds. Get some more?"},
  };
  Backdrop();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + ": " + c.phrase);
    Localization::SetLanguage(c.lang);
    TextManager::PopMessageBox("", TextManager::localizeText(c.phrase));
    Frames(20);
    // Looked up again for each phrase, because the box of the previous round has been closed.
    Node& body = *MessageBoxManager::instance()->root()->Find("CustomMessageBox/Body");
    const Text& text = *body.text();
    // Turns layout units into screen pixels. The renderer works in pixels, so the rectangle and
    // the font size must both be converted before they are compared.
    const float ppu = engine.pixelsPerUnit();
    const Rect px = engine.LayoutToScreen(body.WorldRect());
    Renderer& renderer = frontEnd.renderer();
    const float fullSize = text.fontSize * ppu;
    // Getting the full size back means the text fits its rectangle without being made smaller.
    EXPECT_EQ(renderer.FitTextSize(text, px, fullSize), static_cast<int>(std::lround(fullSize))) << "shrunk";
    const float drawn = renderer.MeasureText(text.text, fullSize, false, px.w).y;
    // The spare height may be at most half the font size: with a drawn size of 20 px, up to 10 px
    // may stay empty under the text.
    EXPECT_LE(px.h - drawn, text.fontSize * 0.5f * ppu) << "box " << px.h << " px for " << drawn << " px of text";
    // Closed and given two frames, so that the next search by name finds the new box and not this
    // one.
    MessageBoxManager::CloseAll();
    Frames(2);
  }
  Localization::SetLanguage(Localization::kEnglish);
}

TEST_F(ShotFixture, Toast) {
  Backdrop();
  Frames(1);
  ToastManager::PopToast(TextManager::localizeText("You don't have enough diamonds"));
  Frames(40);  // fully shown
  Shoot("toast.png");
  const Rect r = holder->ToastImage->WorldRect();
  const Rgb edge = At({r.x + 30, r.y + r.h * 0.5f});
  // Black at 70 % lets 30 % of the background through, so even pure white gives 255 * 0.3 = 76.5,
  // below the limit of 90.
  EXPECT_LT(edge.r, 90) << edge;  // black at 70 % over whatever is below
  EXPECT_LT(edge.g, 90) << edge;
}

TEST_F(ShotFixture, SystemHint) {
  Backdrop();
  Frames(1);
  SystemHintManager::PopSystemHint(TextManager::localizeText("Well done! Try to clear all of them!"));
  Frames(30);
  Shoot("system_hint.png");
  const Rect r = holder->SystemHintCanvas->Find("Banner")->WorldRect();
  EXPECT_TRUE(Near(At({r.x + r.w - 24, r.y + r.h * 0.5f}), {255, 255, 255}, 4));
  const Rect badge = holder->SystemHintCanvas->Find("Banner/Badge")->WorldRect();
  // Read 12 units inside the badge's left edge, at half its height, to stay clear of what is drawn
  // in its middle.
  EXPECT_TRUE(Near(At({badge.x + 12, badge.y + badge.h * 0.5f}), ToRgb(palette::primary), 6));
}

TEST_F(ShotFixture, LoadingScreenMidWay) {
  // Built directly and not through SceneManager, so the test owns the scene and can hold the row
  // at a chosen progress.
  LoadingScene scene;
  scene.Build(engine);
  Frames(2);  // started: the scene load waits half a second
  // 0.45 of 10 cells gives 4 + 1 = 5, so cells 0 to 4 are filled and cell 5 is the first empty
  // one.
  scene.loadingManager()->setFilledCells(0.45f);
  Shoot("loading_screen.png");
  const auto& cells = scene.loadingManager()->fillCellObjects();
  ASSERT_EQ(cells.size(), 10u);
  EXPECT_TRUE(Near(At(CentreOf(*cells[0])), ToRgb(LoadingScene::RowColor(0)), 6));
  EXPECT_TRUE(Near(At(CentreOf(*cells[4])), ToRgb(LoadingScene::RowColor(4 / 9.0f)), 6));
  const Rgb empty = At(CentreOf(*cells[5]));
  // The wide tolerance makes this check stricter, not looser: the empty cell has to differ from
  // its fill colour by more than 40 in at least one channel.
  EXPECT_FALSE(Near(empty, ToRgb(LoadingScene::RowColor(5 / 9.0f)), 40)) << empty;
}

TEST_F(ShotFixture, LoadingOverlay) {
  Backdrop();
  Frames(1);
  SystemEventManager::EnableLoadingCanvas(true);
  Frames(10);
  Shoot("loading_overlay.png");
  EXPECT_TRUE(SystemEventManager::isLoadingCanvasActive());
  const Rect panel = holder->LoadingCanvas->Find("Panel")->WorldRect();
  EXPECT_TRUE(Near(At({panel.x + 20, panel.y + panel.h * 0.5f}), {255, 255, 255}, 4));
}

}  // namespace
}  // namespace quorvel
