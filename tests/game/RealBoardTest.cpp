// The game scene with its real board, driven only through the engine's input: taps
// on the map and drags over the cells, rendered by the headless front end.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "boardview/BoardController.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "game/GameViewLayout.h"
#include "services/SystemEventManager.h"

namespace quorvel::testing {
namespace {

// Plays the game scene with its real board on a headless 540 by 960 window. A test writes its
// level layouts first, builds the scene, and then drags between cells by turning them into window
// pixels and queueing pointer events there. Results are read from the score, the game state and
// the scene's nodes. The cell positions come from the board's laid-out area, so a drag needs a
// level on screen. Screenshots are saved along the way but not compared with anything.
class RealBoardTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(frontEnd.Init({.headless = true, .width = 540, .height = 960}), std::nullopt);
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    // The scene was built on the base fixture's engine, so it is destroyed before the base takes
    // its own things down.
    real.reset();
    GameFixture::TearDown();
  }

  void BuildRealScene() {
    real = std::make_unique<GameScene>();
    real->Build(engine);
    // One frame is run so that the scene has been through an update before a test looks at it.
    Frame();
  }
  GameManager& game() const { return real->gameManager(); }
  GameCanvasManager& realBoard() const { return real->boardController()->board(); }

  // Centre of cell (x, y) in window pixels; rows count up from the board's bottom.
  Vec2 CellPixel(int x, int y) const {
    // The area is dereferenced unchecked, so the board must have been laid out before this is
    // called.
    const BoardScreenArea a = *real->boardController()->view().layoutArea();
    const float w = static_cast<float>(realBoard().currentViewHorizontalCellCount());
    const float h = static_cast<float>(realBoard().currentViewVerticalCellCount());
    // The half cell moves the point to the centre, and the row is turned over because pixels count
    // downwards. On a board 500 wide and 300 high with 5 by 3 cells, cell (0, 0) lies 50 from the
    // left and 250 below the top.
    return {a.left + (static_cast<float>(x) + 0.5f) * a.width / w,
            a.top + (h - static_cast<float>(y) - 0.5f) * a.height / h};
  }
  // Press on one cell, move to another over a few frames, release there.
  void Drag(int x1, int y1, int x2, int y2) {
    const Vec2 from = CellPixel(x1, y1), to = CellPixel(x2, y2);
    engine.input().QueuePointerDown(from);
    Frame();
    // Each move gets a frame of its own, and the sixth lands exactly on the target. Over a line of
    // five cells the pointer travels four cells in six steps, two thirds of a cell each, so no
    // cell is jumped over.
    for (int i = 1; i <= 6; ++i) {
      engine.input().QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 6));
      Frame();
    }
    engine.input().QueuePointerUp(to);
    Frame();
  }
  void Shot(const std::string& name) { EXPECT_TRUE(frontEnd.Screenshot((shots / name).string())) << name; }

  SdlFrontEnd frontEnd{engine};
  std::unique_ptr<GameScene> real;
  std::filesystem::path shots = std::filesystem::path(QUORVEL_TEST_BINARY_DIR) / "game-screens";
};

TEST_F(RealBoardTest, LevelOneIsWonFromTheMapWithRealDrags) {
  // Three lines of five cells and a limit of 60 seconds.
  WriteLevel(1, StackedLines(3, 5, 60));
  BuildRealScene();
  Shot("map.png");
  Tap("MainView/LevelMap/Viewport/Content/Level1");
  ASSERT_TRUE(Shown("GameView"));
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  EXPECT_TRUE(Shown("GameView/FirstLevelOnboarding"));

  // A wrong drag first (two lines), then the three lines from the bottom up.
  Drag(0, 0, 0, 1);
  // The drag touches cells of two different lines, which clears nothing and scores nothing.
  EXPECT_EQ(game().currentScore(), 0);
  Drag(0, 0, 4, 0);
  EXPECT_EQ(game().currentScore(), 500);
  EXPECT_FALSE(Shown("GameView/FirstLevelOnboarding"));
  Frames(2);
  Shot("mid-clear.png");
  Seconds(0.4f);
  // Drawn from right to left, since a line counts in either direction. The rows above have moved
  // down, so each drag is made on row 0 again, and a second clear in the combo is worth 550
  // instead of 500.
  Drag(4, 0, 0, 0);
  Seconds(0.4f);
  Drag(2, 0, 4, 0);  // three cells are no line
  EXPECT_EQ(GameManager::gameStatus(), GameState::Playing);
  Drag(0, 0, 4, 0);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Win);
  Frame();  // the win's sequence starts from the next frame's queue
  // Drags inside the two-second window chain the combo.
  EXPECT_GE(game().currentScore(), 500 + 550 + 600);
  UntilCompletedPanel();
  Seconds(1.2f);
  ASSERT_TRUE(Shown("GameView/LevelCompletedPanel"));
  for (const char* star : {"Star1", "Star2", "Star3"}) {
    EXPECT_TRUE(Shown(std::string("GameView/LevelCompletedPanel/") + star)) << star;
  }
  Shot("level-completed.png");
  EXPECT_EQ(SaveManager::PassedLevelCount(), 1);

  Tap("GameView/LevelCompletedPanel/BackButton");
  EXPECT_FALSE(Shown("GameView"));
  // Winning marks level 1 as passed on the map and opens level 2.
  EXPECT_TRUE(Find("MainView/LevelMap/Viewport/Content/Level1/Passed").activeSelf());
  EXPECT_TRUE(Find("MainView/LevelMap/Viewport/Content/Level2/Normal").activeSelf());
}

TEST_F(RealBoardTest, PraiseForTheFirstClearStaysOffTheBoardAndTheTopBar) {
  // Level 1's shape: a bottom line and a tall column of five on it.
  const IntColor a = Rgb(240, 60, 60), b = Rgb(60, 60, 240), c = Rgb(60, 200, 90), d = Rgb(250, 220, 40);
  WriteLevel(1, LevelGeneratingRecord(5, 6, 5, 60,
                                      std::vector<LevelGeneratingLine>{LevelGeneratingLine(0, 0, true, 5, a, b),
                                                                       LevelGeneratingLine(2, 1, false, 5, c, d)}));
  BuildRealScene();
  game().StartGame(GameMode::BasicMode, 1);
  // The column stands on the bottom line, so its five cells fill rows 1 to 5; the drag runs from
  // the top one down.
  Drag(2, 5, 2, 1);
  ASSERT_EQ(game().currentScore(), 500);
  const SystemEventManager* overlays = SystemEventManager::Find();
  // The canvas is reached through two pointers that may be null; the banner is then null as well,
  // and the test stops at the assertion below.
  const Node* banner = overlays && overlays->SystemHintCanvas ? overlays->SystemHintCanvas->Find("Banner") : nullptr;
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->activeInHierarchy());
  Seconds(0.3f);  // settled after dropping in
  const Rect hint = banner->WorldRect();
  const BoardScreenArea board = *real->boardController()->view().layoutArea();
  // The banner is measured in scene units and the board in pixels, so the lower edge is converted
  // before comparing. With the next check it must lie between the top bar and the board, with half
  // a pixel or unit to spare.
  EXPECT_LE((hint.y + hint.h) * engine.pixelsPerUnit(), board.top + 0.5f);
  EXPECT_GE(hint.y, GameViewLayout::kTopBarHeight - 0.5f);
  Shot("level1-praise.png");
}

TEST_F(RealBoardTest, ComboBadgeKeepsItsCaptionApartAndLeavesTheHintCellsFree) {
  PassLevels(2);
  // One hint already used keeps the first-hint guide from coming up on level 3.
  SaveManager::UsedHintCount(1);
  WriteLevel(3, StackedLines(4, 5, 60));
  BuildRealScene();
  game().StartGame(GameMode::BasicMode, 3);
  // Cuts the countdown to a thousandth of a second, so the next frame ends it and play begins.
  game().secondsForPreparing(0.001f);
  Frame();
  // Sets the combo directly instead of earning it by 22 clears; two digits make the badge's text
  // wider.
  GameManager::CurrentCombo(22);  // two digits
  Frame();
  ASSERT_TRUE(Shown("GameView/Combo"));
  const Rect badge = Find("GameView/Combo").WorldRect();
  EXPECT_FALSE(Find("GameView/Combo/Caption").WorldRect().Overlaps(Find("GameView/Combo/Text").WorldRect()));
  for (int i = 0; i < 5; ++i) {
    const std::string cell = "GameView/HintCells/Row/HintCell" + std::to_string(i);
    ASSERT_TRUE(Shown(cell)) << cell;
    EXPECT_FALSE(badge.Overlaps(Find(cell).WorldRect())) << cell;
  }
  Shot("combo-22.png");
}

TEST_F(RealBoardTest, LeavingLevelOneBeforeAClearTakesItsGuideAlong) {
  WriteLevel(1, StackedLines(3, 5, 60));
  WriteLevel(3, StackedLines(3, 5, 60));
  BuildRealScene();
  game().StartGame(GameMode::BasicMode, 1);
  ASSERT_TRUE(Shown("GameView/FirstLevelOnboarding"));
  Back();
  Tap("GameView/PauseMenu/ExitButton");
  ASSERT_FALSE(Shown("GameView"));
  // Asks for the node's own flag: with the game view closed Shown() would be false even if the
  // guide had been left switched on, and it would then reappear with the next level.
  EXPECT_FALSE(Find("GameView/FirstLevelOnboarding").activeSelf());
  // A new player's level 3 waits for the hint button: it must answer.
  PassLevels(2);
  game().StartGame(GameMode::BasicMode, 3);
  ASSERT_TRUE(Shown("GameView/UseHintOnboarding"));
  EXPECT_FALSE(Shown("GameView/FirstLevelOnboarding"));
  Tap("GameView/HintGroup/HintButton");
  // The box that opens proves that the tap reached the hint button and was not swallowed by a
  // leftover guide.
  EXPECT_EQ(Boxes(), 1);
}

TEST_F(RealBoardTest, BoardIgnoresDragsWhilePausedAndDuringTheCountdown) {
  PassLevels(1);
  WriteLevel(2, StackedLines(3, 5, 60));
  BuildRealScene();
  game().StartGame(GameMode::BasicMode, 2);
  ASSERT_EQ(GameManager::gameStatus(), GameState::CountDownPreparing);
  Frames(3);
  Shot("preparing.png");
  Drag(0, 0, 4, 0);
  EXPECT_EQ(game().currentScore(), 0);
  // Three seconds run the countdown out, after which the level is being played.
  Seconds(3);
  ASSERT_EQ(GameManager::gameStatus(), GameState::Playing);
  Tap("GameView/TopBar/PauseButton");
  Frames(20);
  Shot("pause-menu.png");
  Drag(0, 0, 4, 0);
  EXPECT_EQ(game().currentScore(), 0);
  Tap("GameView/PauseMenu/ContinueButton");
  Drag(0, 0, 4, 0);
  // The first drag after Continue scores at once, with no new countdown, and 500 is the value of a
  // single clear, so the ignored drags left no trace.
  EXPECT_EQ(game().currentScore(), 500);
}

TEST_F(RealBoardTest, FailedPanelAndExtraSecondsOfferAreDrawn) {
  PassLevels(2);
  SaveManager::UsedHintCount(1);
  // The limit is one second, so the 1.2 seconds run below use it up and bring the offer of extra
  // seconds.
  WriteLevel(3, StackedLines(3, 5, 1));
  BuildRealScene();
  game().StartGame(GameMode::BasicMode, 3);
  game().secondsForPreparing(0.001f);
  Seconds(1.2f);
  ASSERT_TRUE(Shown("GameView/AddingSecondsPanel"));
  Frames(20);
  Shot("extra-seconds.png");
  Tap("GameView/AddingSecondsPanel/GiveUpButton");
  ASSERT_TRUE(Shown("GameView/LevelFailedPanel"));
  Frames(20);
  Shot("level-failed.png");
}

}  // namespace
}  // namespace quorvel::testing
