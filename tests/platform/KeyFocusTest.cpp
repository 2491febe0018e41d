/*
 * Checks keyboard focus: which buttons can take it, where a key moves it, and how pressing clicks
 * the focused button. Candidates() supplies the reachable buttons, Step() picks a target from such
 * a list, and Press() sends the click through the engine's input, so a frame must run before the
 * handler has been called.
 */
#include "platform/KeyFocus.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"

namespace quorvel {
namespace {

// A 3 x 2 grid of buttons, a panel that covers it when shown, and a scrolled list.
struct KeyFocusTest : ::testing::Test {
  Engine engine;
  KeyFocus focus{engine};
  Node* grid[2][3] = {};
  int clicked = -1;

  KeyFocusTest() {
    engine.SetScreenSize(1080, 1920);
    for (int row = 0; row < 2; ++row)
      for (int col = 0; col < 3; ++col) {
        Node& b = engine.root().AddChild("B" + std::to_string(row) + std::to_string(col));
        // Columns lie at x = 200, 500 and 800, rows at y = 300 and 600.
        b.At({0, 0}, {200.0f + 300 * col, 300.0f + 300 * row}, {200, 200});
        // Ids count along the rows, so grid[1][1] is 1 * 3 + 1 = 4.
        const int id = row * 3 + col;
        b.AddButton([this, id] { clicked = id; });
        grid[row][col] = &b;
      }
  }
};

TEST_F(KeyFocusTest, ArrowsGoToTheNearestButtonThatWayAndTabWraps) {
  const std::vector<Node*> c = focus.Candidates();
  ASSERT_EQ(c.size(), 6u);
  // Arrows stop at the edge: Right from the last column stays put. Next runs along the rows, from
  // the end of row 0 to the start of row 1, and wraps from the last button to the first. With no
  // focus yet, Down gives the first button.
  const struct {
    Node* from;
    Key key;
    Node* to;
  } cases[] = {
      {grid[0][0], Key::Right, grid[0][1]}, {grid[0][1], Key::Left, grid[0][0]},  {grid[0][1], Key::Down, grid[1][1]},
      {grid[1][2], Key::Up, grid[0][2]},    {grid[0][2], Key::Right, grid[0][2]}, {grid[1][0], Key::Down, grid[1][0]},
      {grid[0][2], Key::Next, grid[1][0]},  {grid[1][2], Key::Next, grid[0][0]},  {grid[0][0], Key::Previous, grid[1][2]},
      {nullptr, Key::Down, grid[0][0]},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE((k.from ? k.from->name() : "none") + " " + std::to_string(static_cast<int>(k.key)));
    EXPECT_EQ(KeyFocus::Step(c, k.from, k.key), k.to);
  }
}

TEST_F(KeyFocusTest, ACoveringPanelTakesTheFocusAndPressClicksThroughThePointer) {
  Node& panel = engine.root().AddChild("Panel");
  panel.Stretch();
  panel.blocksRaycasts = true;
  Node& ok = panel.AddChild("Ok");
  ok.At({0.5f, 0.5f}, {0, 0}, {300, 120});
  bool okClicked = false;
  ok.AddButton([&okClicked] { okClicked = true; });
  // The six grid buttons are still active but lie under the panel, so they drop out.
  EXPECT_EQ(focus.Candidates(), std::vector<Node*>{&ok});
  focus.Move(Key::Next);
  EXPECT_EQ(focus.focused(), &ok);
  ASSERT_TRUE(focus.Press());
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(okClicked);
  // Still -1, so the click did not reach a grid button below the panel.
  EXPECT_EQ(clicked, -1);
  panel.SetActive(false);
  // Hiding the panel hides the focused button with it, and Refresh() then drops the focus. With
  // nothing focused, Press() reports false.
  focus.Refresh();
  EXPECT_EQ(focus.focused(), nullptr);
  EXPECT_FALSE(focus.Press());
  focus.focused(grid[1][1]);
  ASSERT_TRUE(focus.Press());
  engine.RunFrame(1.0f / 60);
  EXPECT_EQ(clicked, 4);
}

TEST_F(KeyFocusTest, AButtonScrolledOutOfItsListIsScrolledBackWhenFocused) {
  Node& viewport = engine.root().AddChild("List");
  viewport.At({0, 0}, {540, 1500}, {1080, 400});
  viewport.clipChildren = true;
  Node& content = viewport.AddChild("Content");
  content.rect.anchorMin = {0, 0};
  content.rect.anchorMax = {1, 0};
  content.rect.pivot = {0.5f, 0};
  content.rect.sizeDelta = {0, 2000};
  ScrollRect& scroll = viewport.AddScrollRect(content);
  Node& far = content.AddChild("Far");
  // At y = 1800 in a viewport 400 high, the button needs a scroll of at least 1400 to come into
  // view; the furthest possible is 2000 - 400 = 1600.
  far.At({0.5f, 0}, {0, 1800}, {200, 150});
  bool farClicked = false;
  far.AddButton([&farClicked] { farClicked = true; });
  const std::vector<Node*> c = focus.Candidates();
  // A button clipped by its list must remain a candidate, or keys could not reach it.
  ASSERT_NE(std::find(c.begin(), c.end(), &far), c.end());
  // Setting the focus does the scrolling at once, before a frame runs.
  focus.focused(&far);
  EXPECT_GT(scroll.scrollOffset(), 1000);
  const Rect port = viewport.WorldRect(), r = far.WorldRect();
  EXPECT_GE(r.y, port.y);
  EXPECT_LE(r.y + r.h, port.y + port.h);
  ASSERT_TRUE(focus.Press());
  engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(farClicked);
}

}  // namespace
}  // namespace quorvel
