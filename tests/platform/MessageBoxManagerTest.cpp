/*
 * Checks the message boxes: they open one at a time in queue order, and the rest wait. Show()
 * queues a box or opens it at once, and closing the open one brings up the next. The static calls
 * act on the one registered manager, which the fixture creates on its own canvas. Button handlers
 * record what they were given in pressed, and tests press buttons by real pointer input or by
 * text. Closed boxes lose their widgets in a later frame, so some checks run frames first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/MessageBoxManager.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

constexpr float kDt = 1.0f / 60;

// Holds copies of the texts, so a record stays valid after its box is gone.
struct Pressed {
  std::string box, button;
};

struct MessageBoxFixture : ::testing::Test {
  // The order of these members matters: the canvas is a node of the engine and the manager works
  // on the canvas. Destruction runs backwards, so the manager goes before the engine.
  Engine engine;
  Node& canvas = engine.root().AddChild("SystemCanvas");
  MessageBoxManager manager{canvas};
  std::vector<Pressed> pressed;

  MessageBoxFixture() {
    engine.SetScreenSize(1080, 1920);
    canvas.Stretch();
  }

  MessageBoxButtonCallback Record(bool closeOwnBox = true) {
    return [this, closeOwnBox](const MessageBoxInfo& box, const MessageBoxButtonInfo& button) {
      // The record is made before the box is closed. Closing goes by id, as a handler is given the
      // box's data and not its widgets.
      pressed.push_back({box.id, button.text});
      if (closeOwnBox) MessageBoxManager::Close(box.id);
    };
  }

  MessageBoxInfo Box(const std::string& id, const std::string& header, std::vector<std::string> buttons = {"NO", "YES"}) {
    MessageBoxInfo box(id, MessageBoxManager::kBoxLayout, header, "Body of " + header, {});
    // Buttons keep the order of the list, so with the default texts Button0 is NO and Button1 is
    // YES.
    for (auto& b : buttons) box.buttons.emplace_back(b, MessageBoxManager::kButtonLayout, Record());
    return box;
  }

  // The widget of the open box carries the layout's name. The result is null when no box is open.
  Node* Shown() const { return manager.root()->Find(MessageBoxManager::kBoxLayout); }
  // Gives an empty string both when no box is open and when the open box has no header.
  std::string ShownHeader() const {
    Node* header = Shown() ? Shown()->Find("Header") : nullptr;
    return header ? header->text()->text : "";
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(kDt);
  }
  void Tap(Node& node) {
    // Input is given in window pixels while nodes are placed in layout units, so the centre has to
    // be converted.
    const Vec2 px = engine.LayoutToScreen(node.WorldRect()).Center();
    TapAt(px);
  }
  void TapAt(Vec2 px) {
    // Press and release go into separate frames, so one tap moves the engine on by two frames.
    engine.input().QueuePointerDown(px);
    engine.RunFrame(kDt);
    engine.input().QueuePointerUp(px);
    engine.RunFrame(kDt);
  }
  std::vector<std::string> OpenIds() const {
    std::vector<std::string> ids;
    // The open box comes first, followed by the waiting ones in queue order.
    for (const auto& b : MessageBoxManager::OpenBoxes()) ids.push_back(b.id);
    return ids;
  }
};

TEST_F(MessageBoxFixture, BoxesShowOneAtATimeInQueueOrder) {
  // With no box open the manager's root is inactive.
  EXPECT_FALSE(manager.root()->activeSelf());
  MessageBoxManager::Show(Box("a", "First"));
  MessageBoxManager::Show(Box("b", "Second"));
  MessageBoxManager::Show(Box("c", "Third"));
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 2);
  EXPECT_EQ(OpenIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(manager.root()->activeSelf());
  EXPECT_EQ(ShownHeader(), "First");

  EXPECT_TRUE(MessageBoxManager::Close("a"));  // the shown one: the next opens
  EXPECT_EQ(ShownHeader(), "Second");
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 1);

  EXPECT_TRUE(MessageBoxManager::Close("c"));  // a waiting one: the shown box stays
  EXPECT_EQ(ShownHeader(), "Second");
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 0);
  EXPECT_FALSE(MessageBoxManager::Close("nope"));

  EXPECT_TRUE(MessageBoxManager::Close("b"));
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
  EXPECT_FALSE(manager.root()->activeSelf());
  // Close() leaves the widgets in place for the moment, so a frame has to pass before the children
  // are counted.
  Frames(1);
  EXPECT_EQ(manager.root()->children().size(), 0u);  // closed boxes' widgets are gone
}

TEST_F(MessageBoxFixture, CloseBySharedIdTakesTheShownBoxFirst) {
  MessageBoxManager::Show(Box("messageBoxID", "Shown"));
  MessageBoxManager::Show(Box("messageBoxID", "Waiting"));
  // Had the waiting box been taken instead, the header would still read "Shown" with the same two
  // counts below.
  EXPECT_TRUE(MessageBoxManager::Close("messageBoxID"));
  EXPECT_EQ(ShownHeader(), "Waiting");
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 0);
}

TEST_F(MessageBoxFixture, CloseAllEmptiesQueueAndScreenWithoutCallingHandlers) {
  MessageBoxManager::Show(Box("a", "A"));
  MessageBoxManager::Show(Box("b", "B"));
  MessageBoxManager::CloseAll();
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 0);
  EXPECT_TRUE(MessageBoxManager::OpenBoxes().empty());
  EXPECT_FALSE(manager.root()->activeSelf());
  // Closing from code is not a button press, so no handler is told about it.
  EXPECT_TRUE(pressed.empty());
  MessageBoxManager::CloseAll();  // nothing open: harmless
  Frames(1);
}

TEST_F(MessageBoxFixture, ClickOnButtonReachesHandlerWithBoxAndButton) {
  MessageBoxManager::Show(Box("quit", "Confirm"));
  // 15 frames are 15/60 = 0.25 s, and the ease-in takes 0.2 s.
  Frames(15);  // past the ease-in
  // Numbering starts at 0, so this is the second button.
  Node* yes = Shown()->Find("Buttons/Button1");
  ASSERT_NE(yes, nullptr);
  EXPECT_EQ(yes->text()->text, "YES");
  Tap(*yes);
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].box, "quit");
  EXPECT_EQ(pressed[0].button, "YES");
  // The handler from Record() closed the box.
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
  Frames(2);  // the closed box's widgets go once the handler is done
}

TEST_F(MessageBoxFixture, DimSwallowsClicksMeantForTheScreenBelow) {
  int below = 0;
  Node& sceneButton = engine.root().AddChild("SceneButton");
  sceneButton.At({0, 0}, {150, 150}, {300, 300});
  sceneButton.AddButton([&] { ++below; });
  // The scene button was added after the canvas and would lie above it, so the canvas is moved to
  // the front for the dim to cover the button.
  canvas.SetAsLastSibling();
  // This first tap shows that the button works and that the canvas lets clicks through while no
  // box is open.
  Tap(sceneButton);
  ASSERT_EQ(below, 1);
  MessageBoxManager::Show(Box("a", "A"));
  Tap(sceneButton);
  EXPECT_EQ(below, 1);
  EXPECT_TRUE(pressed.empty());
  // A tap on the dim does not dismiss the box either.
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
}

TEST_F(MessageBoxFixture, HandlerThatOpensTheNextBoxFromTheClick) {
  // A handler closes its box and queues another in the same click: the closed box's
  // button (which is running) must stay alive until the handler returns.
  MessageBoxInfo first("first", MessageBoxManager::kBoxLayout, "First", "", {});
  first.buttons.emplace_back("Next", MessageBoxManager::kButtonLayout,
                             [this](const MessageBoxInfo& box, const MessageBoxButtonInfo& button) {
                               // Closing first frees the screen, so the box shown on the next line
                               // opens at once instead of waiting.
                               MessageBoxManager::Close(box.id);
                               MessageBoxManager::Show(Box("second", "Second", {"OK"}));
                               pressed.push_back({box.id, button.text});  // both still readable
                             });
  MessageBoxManager::Show(std::move(first));
  Frames(15);
  Tap(*Shown()->Find("Buttons/Button0"));
  ASSERT_EQ(pressed.size(), 1u);
  EXPECT_EQ(pressed[0].box, "first");
  EXPECT_EQ(pressed[0].button, "Next");
  EXPECT_EQ(ShownHeader(), "Second");
  // The second box was opened by the click and has its own ease-in, which must pass before its
  // button is tapped.
  Frames(15);
  Tap(*Shown()->Find("Buttons/Button0"));
  EXPECT_EQ(pressed.back().box, "second");
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
}

TEST_F(MessageBoxFixture, BoxEasesInOverTheDimWithinAFifthOfASecond) {
  MessageBoxManager::Show(Box("a", "A"));
  // No frame has run yet, so these are the values at the start of the animation.
  EXPECT_LT(manager.root()->alpha, 0.2f);
  EXPECT_LT(Shown()->rect.scale.x, 0.95f);
  // Halfway through the 0.2 s, the alpha must lie strictly between its two ends.
  Frames(6);  // 0.1 s
  EXPECT_GT(manager.root()->alpha, 0.3f);
  EXPECT_LT(manager.root()->alpha, 1.0f);
  // 6 + 7 frames are 13/60 s, about 0.217 s. The values must then be exactly at their ends.
  Frames(7);  // past 0.2 s
  EXPECT_FLOAT_EQ(manager.root()->alpha, 1.0f);
  EXPECT_FLOAT_EQ(Shown()->rect.scale.x, 1.0f);
  EXPECT_FLOAT_EQ(Shown()->alpha, 1.0f);
  // The next box of the queue opens over the dim that is already there.
  MessageBoxManager::Show(Box("b", "B"));
  // "b" was waiting and opens now. The root's alpha stays at 1, so the screen below does not flash
  // up between two boxes.
  MessageBoxManager::Close("a");
  EXPECT_FLOAT_EQ(manager.root()->alpha, 1.0f);
}

TEST_F(MessageBoxFixture, FaultyButtonsNeitherEscapeNorLockTheScreen) {
  LogCapture log;
  MessageBoxInfo box("odd", MessageBoxManager::kBoxLayout, "Odd", "", {});
  box.buttons.emplace_back("Throw", MessageBoxManager::kButtonLayout,
                           [](const MessageBoxInfo&, const MessageBoxButtonInfo&) { throw std::runtime_error("boom"); });
  box.buttons.emplace_back("Nobody", MessageBoxManager::kButtonLayout, nullptr);
  MessageBoxManager::Show(std::move(box));
  // True means that the button was found, even though its handler threw. The exception is caught
  // and logged.
  EXPECT_TRUE(MessageBoxManager::PressButton("Throw"));
  EXPECT_EQ(log.Count("[MessageBoxManager][OnClick] Exception occurred in the handler of button Throw on box odd"), 1);
  // The handler failed before closing anything, so the box stays open and its other button can
  // still be used.
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
  // An unknown button text is reported as false and leaves the box alone.
  EXPECT_FALSE(MessageBoxManager::PressButton("Missing"));
  EXPECT_TRUE(MessageBoxManager::PressButton("Nobody"));  // no handler: the box closes
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
}

TEST_F(MessageBoxFixture, UnknownLayoutIsLoggedAndDrawnInTheStandardLook) {
  LogCapture log;
  MessageBoxManager::Show(MessageBoxInfo("x", "FancyBox", "", "Text only", {{"OK", "FancyButton", Record()}}));
  EXPECT_EQ(log.Count("Unknown box layout \"FancyBox\""), 1);
  EXPECT_EQ(log.Count("Unknown button layout \"FancyButton\""), 1);
  // Shown() looks for the standard layout's name, so finding a node proves that the fallback was
  // used.
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->Find("Header"), nullptr);  // no header: none drawn
  EXPECT_EQ(Shown()->Find("Body")->text()->text, "Text only");
}

TEST_F(MessageBoxFixture, LaterManagerStaysInertAndNoManagerMeansNoBox) {
  {
    // The fixture's manager is registered already. The second one builds no root, and the canvas
    // keeps its single child.
    MessageBoxManager second(canvas);
    EXPECT_EQ(MessageBoxManager::instance(), &manager);
    EXPECT_EQ(second.root(), nullptr);
    EXPECT_EQ(canvas.children().size(), 1u);
    // The static call still goes to the first manager while the second exists.
    MessageBoxManager::Show(Box("a", "A"));
    EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
  }
  // The inner block has ended and destroyed the second manager; neither the registration nor the
  // open box went with it.
  EXPECT_EQ(MessageBoxManager::instance(), &manager);  // the duplicate's end changes nothing
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 1);
}

// A plain TEST without the fixture, so no manager exists here.
TEST(MessageBoxManagerAbsent, CallsAreNeutral) {
  Engine engine;
  LogCapture log;
  ASSERT_EQ(MessageBoxManager::instance(), nullptr);
  // With nowhere to show it, the box is dropped and not kept for a later manager; a log entry is
  // its only trace.
  MessageBoxManager::Show(MessageBoxInfo("a", MessageBoxManager::kBoxLayout, "", "", {}));
  EXPECT_EQ(log.Count("[MessageBoxManager][Show] No MessageBoxManager found"), 1);
  EXPECT_EQ(MessageBoxManager::ActiveCount(), 0);
  EXPECT_EQ(MessageBoxManager::QueuedCount(), 0);
  EXPECT_FALSE(MessageBoxManager::Close("a"));
  EXPECT_FALSE(MessageBoxManager::PressButton("OK"));
  // Has no return value to check: the point is that the call gets through without a manager.
  MessageBoxManager::CloseAll();
}

}  // namespace
}  // namespace quorvel
