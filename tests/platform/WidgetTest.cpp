/*
 * Runs a real Engine frame by frame, feeding it queued pointer events, and checks what buttons,
 * scroll views, sliders and animators do with them. Queued input takes effect when a frame begins,
 * so the helpers queue an event and then run a frame. Pointer positions are screen pixels while
 * node rects are layout units, two units to the pixel at the fixture's screen size. ScrollFixture
 * adds a scrollable page on top of WidgetFixture's engine. The last tests need no engine: they
 * check ShapeMesh's triangles by area and by comparing its two ways of filling buffers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/ShapeMesh.h"
#include "platform/Slider.h"

namespace quorvel {
namespace {

constexpr float kDt = 1.0f / 60;

// gtest builds a new fixture for each test, so every test starts with its own engine and an empty
// node tree.
struct WidgetFixture : ::testing::Test {
  Engine engine;
  WidgetFixture() { engine.SetScreenSize(540, 960); }  // half scale: 1 unit = 0.5 px
  // Press and release go into separate frames, so the event system has to remember the pressed
  // node from one frame to the next.
  void Tap(Vec2 px) {
    engine.input().QueuePointerDown(px);
    engine.RunFrame(kDt);
    engine.input().QueuePointerUp(px);
    engine.RunFrame(kDt);
  }
  // Takes layout units: a centre of (100, 100) gives a button over 0..200 on both axes, which is
  // 0..100 in pixels. The handler keeps a reference to clicks, so the counter must outlive any
  // frame that can still click this button.
  Node& ButtonAt(Node& parent, const std::string& name, Vec2 centre, int& clicks) {
    Node& n = parent.AddChild(name);
    n.At({0, 0}, centre, {200, 200});
    n.AddButton([&clicks] { ++clicks; });
    return n;
  }
};

TEST_F(WidgetFixture, PathsAndFind) {
  Node& view = engine.root().AddChild("GameView");
  Node& pause = view.AddChild("TopBar").AddChild("PauseButton");
  // The root's own name is not part of a path, and Find reads its path from the node it is called
  // on.
  EXPECT_EQ(pause.Path(), "GameView/TopBar/PauseButton");
  EXPECT_EQ(engine.root().Find("GameView/TopBar/PauseButton"), &pause);
  EXPECT_EQ(engine.root().Find("GameView/Nope"), nullptr);
  EXPECT_EQ(view.Find("TopBar/PauseButton"), &pause);
}

TEST_F(WidgetFixture, RectsFollowAnchorsPivotAndScale) {
  Node& panel = engine.root().AddChild("Panel");
  panel.At({0.5f, 0.5f}, {0, 0}, {400, 200});
  // The layout is 1080 x 1920 units, so the centre (540, 960) less half the size gives (340, 860).
  EXPECT_EQ(panel.WorldRect(), (Rect{340, 860, 400, 200}));
  Node& child = panel.AddChild("Child");
  // The margins run left, top, right, bottom: 340 + 10, 860 + 20, 400 - 10 - 30 and 200 - 20 - 40.
  child.Stretch(10, 20, 30, 40);
  EXPECT_EQ(child.WorldRect(), (Rect{350, 880, 360, 140}));
  panel.rect.scale = {0.5f, 0.5f};  // around the pivot (centre)
  EXPECT_EQ(panel.WorldRect(), (Rect{440, 910, 200, 100}));
  // The child's offset shrinks along with its size: 440 + 10 / 2 = 445 and 910 + 20 / 2 = 920.
  EXPECT_EQ(child.WorldRect(), (Rect{445, 920, 180, 70}));
  EXPECT_EQ(engine.LayoutToScreen(panel.WorldRect()), (Rect{220, 455, 100, 50}));
}

TEST_F(WidgetFixture, ClickGoesToTopMostButtonOnly) {
  int below = 0, above = 0;
  ButtonAt(engine.root(), "Below", {100, 100}, below);
  ButtonAt(engine.root(), "Above", {150, 150}, above);
  Tap({75, 75});  // (150, 150) units: both overlap here, Above is drawn later
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // Pixel 20 is unit 40, just short of Above, which begins at unit 50.
  Tap({20, 20});  // only Below
  EXPECT_EQ(below, 1);
}

TEST_F(WidgetFixture, BlockerAndHiddenOrNonInteractableButtons) {
  int clicks = 0;
  Node& b = ButtonAt(engine.root(), "B", {100, 100}, clicks);
  Node& dim = engine.root().AddChild("Dim");
  // Added after B and stretched without margins, Dim lies over the whole screen and above the
  // button.
  dim.Stretch();
  dim.blocksRaycasts = true;
  Tap({50, 50});
  EXPECT_EQ(clicks, 0);
  dim.SetActive(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
  b.button()->interactable = false;
  Tap({50, 50});
  // Switched back on, so that hiding is the one thing that can stop the next tap.
  b.button()->interactable = true;
  b.SetActive(false);
  Tap({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetFixture, ReleaseAwayFromButtonDoesNotClick) {
  int clicks = 0;
  ButtonAt(engine.root(), "B", {100, 100}, clicks);
  engine.input().QueuePointerDown({50, 50});
  engine.RunFrame(kDt);
  // Pixel 400 is unit 800, far outside the button's 0..200.
  engine.input().QueuePointerUp({400, 400});
  engine.RunFrame(kDt);
  EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetFixture, ButtonDestroyedByItsOwnClickIsSafe) {
  Node& b = engine.root().AddChild("B");
  b.At({0, 0}, {100, 100}, {200, 200});
  // The handler removes the very node whose button is running it, so nothing after the call may
  // rely on that node. The reference b dangles from then on.
  b.AddButton([this, &b] { engine.root().DestroyChild(&b); });
  Tap({50, 50});
  EXPECT_EQ(engine.root().Find("B"), nullptr);
  EXPECT_NO_THROW(Tap({50, 50}));
}

// The event system holds on to the pressed node between frames: whatever becomes
// of it meanwhile, the release clicks nothing and touches nothing freed.
TEST_F(WidgetFixture, APressedButtonThatGoesAwayGetsNoClick) {
  struct Case {
    const char* what;
    std::function<void(Node&)> remove;
  };
  // Keeps the detached node alive past the release, which sets this case apart from the destroyed
  // one.
  std::unique_ptr<Node> detached;
  const Case cases[] = {
      {"destroyed", [&](Node& b) { engine.root().DestroyChild(&b); }},
      {"detached", [&](Node& b) { detached = engine.root().Detach(&b); }},
      {"hidden", [&](Node& b) { b.SetActive(false); }},
      {"parent hidden", [&](Node& b) { b.parent()->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.root().DestroyChildren();
    int clicks = 0;
    Node& holder = engine.root().AddChild("Holder").Stretch();
    // The button sits under Holder just for the case that hides the parent; the first two cases
    // remove it as a direct child of the root.
    Node& b = ButtonAt(std::string(c.what) == "parent hidden" ? holder : engine.root(), "B", {100, 100}, clicks);
    engine.input().QueuePointerDown({50, 50});
    engine.RunFrame(kDt);
    c.remove(b);
    engine.input().QueuePointerUp({50, 50});
    engine.RunFrame(kDt);
    EXPECT_EQ(clicks, 0);
    // In the first three cases Holder still covers the screen here, but a plain stretched node
    // does not count as UI under the pointer.
    EXPECT_FALSE(engine.events().pointerOverUi());
    // The detached button's handler refers to this round's clicks, so the node is freed before the
    // counter goes out of scope.
    detached.reset();
  }
}

TEST_F(WidgetFixture, PressAndReleaseInOneFrameAreBothSeen) {
  Input& in = engine.input();
  in.QueuePointerDown({1, 1});
  in.QueuePointerUp({2, 2});
  in.QueuePointerDown({3, 3});
  // Takes the first press and its release but leaves the second press queued, as one frame can
  // report just one press.
  in.BeginFrame();
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  in.BeginFrame();  // the second press waited a frame
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), (Vec2{3, 3}));
}

// A page 5000 units long in a viewport of 1920, with one button centred at unit (540, 400), which
// is pixel (270, 200) while the offset is 0.
struct ScrollFixture : WidgetFixture {
  Node* viewport = nullptr;
  Node* content = nullptr;
  int clicks = 0;
  ScrollFixture() {
    viewport = &engine.root().AddChild("Viewport");
    viewport->Stretch();
    content = &viewport->AddChild("Content");
    content->Size({0, 5000});
    viewport->AddScrollRect(*content).scrollOffset(0);
    ButtonAt(*content, "Item", {540, 400}, clicks);
  }
  // Moves in equal parts, one a frame, and the last lands on the target. The cast avoids integer
  // division, which would give 0 for each step but the last.
  void Drag(Vec2 from, Vec2 to, int steps) {
    engine.input().QueuePointerDown(from);
    engine.RunFrame(kDt);
    for (int i = 1; i <= steps; ++i) {
      engine.input().QueuePointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      engine.RunFrame(kDt);
    }
    engine.input().QueuePointerUp(to);
    engine.RunFrame(kDt);
  }
};

TEST_F(ScrollFixture, DragScrollsAndCancelsTheButtonPress) {
  Drag({270, 200}, {270, 100}, 5);  // 100 px up = 200 units, less the drag threshold
  // The threshold is in pixels, hence the factor of two to compare it with an offset in units.
  EXPECT_GT(viewport->scrollRect()->scrollOffset(), 200.0f - 2 * EventSystem::kDragThresholdPx);
  // Item travels along with the pointer, so the release is over it again; it is the drag that
  // cancels the click.
  EXPECT_EQ(clicks, 0);
  // Item has moved up by the offset in units, which is half as many pixels.
  Tap({270, 200 - viewport->scrollRect()->scrollOffset() / 2});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollFixture, BlockScrollKeepsPositionAndClampsAtEnds) {
  ScrollRect& sr = *viewport->scrollRect();
  sr.blockScroll = true;
  Drag({270, 400}, {270, 100}, 5);
  EXPECT_EQ(sr.scrollOffset(), 0.0f);
  sr.blockScroll = false;
  sr.scrollOffset(99999);
  // The furthest offset is content less viewport, 5000 - 1920 = 3080, where the normalized
  // position is 0: it counts from the bottom.
  EXPECT_FLOAT_EQ(sr.scrollOffset(), 5000 - engine.layoutHeight());
  EXPECT_FLOAT_EQ(sr.verticalNormalizedPosition(), 0.0f);
  sr.scrollOffset(-5);
  EXPECT_EQ(sr.scrollOffset(), 0.0f);
}

TEST_F(WidgetFixture, SliderFollowsDragAndNotifies) {
  Node& s = engine.root().AddChild("Slider");
  s.At({0, 0}, {540, 100}, {1000, 100});
  Node& fill = s.AddChild("Fill");
  Slider& slider = s.AddSlider();
  slider.fillRect = &fill;
  float notified = -1;
  slider.onValueChanged = [&](float v) { notified = v; };
  // In pixels the slider spans 20..520, so 145 is unit 290 and (290 - 40) / 1000 = 0.25.
  Tap({20 + 125, 50});  // a quarter of the way (units 40..1040)
  EXPECT_NEAR(slider.value(), 0.25f, 0.01f);
  EXPECT_NEAR(notified, 0.25f, 0.01f);
  EXPECT_NEAR(fill.WorldRect().w, 250, 3);
}

// Adds 1 to the scale, then sleeps until the next frame, three times over. The coroutine keeps the
// reference, so the node must outlast it.
Task Grow(Node& n) {
  for (int i = 0; i < 3; ++i) {
    n.rect.scale.x += 1;
    co_await NextFrame{};
  }
}

TEST_F(WidgetFixture, AnimatorTriggersRunClipsAndHidingStopsThem) {
  Node& n = engine.root().AddChild("N");
  Animator& a = n.AddAnimator();
  a.OnTrigger("Grow", Grow);
  a.SetTrigger("Grow");
  // SetTrigger runs the clip at once up to its first wait, so the scale goes from 1 to 2 before
  // any frame. The next frame makes it 3, and hiding the node keeps the last step from happening.
  EXPECT_EQ(n.rect.scale.x, 2);
  engine.RunFrame(kDt);
  n.SetActive(false);
  engine.RunFrame(kDt);
  EXPECT_EQ(n.rect.scale.x, 3);
  EXPECT_FALSE(a.playing());
}

TEST(ShapeMeshTest, TriangulatesConcavePolygonsIntoTheirArea) {
  // An L shape of area 3 (unit squares).
  std::vector<Vec2> poly{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  std::vector<int> tri;
  ShapeMesh::Triangulate(poly, tri);
  // A simple polygon of n corners splits into n - 2 triangles: six corners give four, with three
  // indices each.
  ASSERT_EQ(tri.size(), 12u);
  float area = 0;
  for (size_t i = 0; i < tri.size(); i += 3) {
    const Vec2 a = poly[tri[i]], b = poly[tri[i + 1]], c = poly[tri[i + 2]];
    // Half the cross product is a triangle's area. Taking it without sign makes the winding
    // irrelevant, while a triangle laid across the notch would push the sum off 3.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  }
  EXPECT_FLOAT_EQ(area, 3.0f);
}

// The triangles kept with an image must be what making them afresh gives, after
// any change, and must land after whatever the buffers already hold.
TEST(ShapeMeshTest, KeptTrianglesFollowEveryChange) {
  Image img;
  img.color = palette::primary;
  img.Polygon({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.4f}, {0, 1}});
  Rect px{10, 20, 100, 80};
  float alpha = 1, ppu = 0.5f;
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The changes pile up, so order matters: the ring, for instance, is drawn rotated, faded and at
  // the scale set just before it.
  const Case cases[] = {
      {"unchanged", [] {}},
      {"moved", [&] { px.x += 0.25f; }},
      {"resized", [&] { px.w = 60; }},
      {"colour", [&] { img.color = palette::warning; }},
      {"gradient", [&] { img.gradientBottom = palette::text; }},
      {"faded", [&] { alpha = 0.5f; }},
      {"point moved", [&] { img.points[3].y = 0.6f; }},
      {"point added", [&] { img.points.push_back({0, 0.5f}); }},
      {"rotated", [&] { img.rotation = 15; }},
      {"filled in part", [&] { img.fillMethod = FillMethod::Horizontal, img.fillAmount = 0.5f; }},
      {"rounded rect", [&] { img.RoundedRect(20); }},
      {"corner radius", [&] { img.cornerRadius = 30; }},
      {"scale", [&] { ppu = 1; }},
      {"ring", [&] { img.Ring(0.3f); }},
      {"ring thickness", [&] { img.ringThickness = 0.2f; }},
  };
  // One vertex and one index are there beforehand, so the image's own indices have to start from
  // 1.
  std::vector<Vertex> kept{{{1, 2}, palette::text}};
  std::vector<int> keptIdx{0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    kept.resize(1);
    keptIdx.resize(1);
    // Append may reuse the triangles kept with the image, while Build makes them anew as the
    // yardstick.
    ShapeMesh::Append(img, px, alpha, ppu, kept, keptIdx);
    std::vector<Vertex> fresh{{{1, 2}, palette::text}};
    std::vector<int> freshIdx{0};
    ShapeMesh::Build(img, px, alpha, ppu, fresh, freshIdx);
    // Stops here on a mismatch, because the loop below indexes both buffers by one size.
    ASSERT_EQ(kept.size(), fresh.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].position, fresh[i].position);
      EXPECT_EQ(kept[i].color, fresh[i].color);
    }
    EXPECT_EQ(keptIdx, freshIdx);
  }
  // A copy starts without: it must not draw the original's triangles.
  Image copy = img;
  copy.Circle();
  std::vector<Vertex> a, b;
  std::vector<int> ai, bi;
  ShapeMesh::Append(copy, px, alpha, ppu, a, ai);
  ShapeMesh::Build(copy, px, alpha, ppu, b, bi);
  EXPECT_EQ(ai, bi);
}

}  // namespace
}  // namespace quorvel
