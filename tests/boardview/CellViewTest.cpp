/*
 * Runs the board on the headless engine and checks what its cell views show while they are built,
 * selected, judged wrong, cleared and reused. Pointer events are queued at a cell's pixel and take
 * effect when a frame runs, after which the tests read the nodes, animator state and pool counts.
 * A cleared view moves from the cell canvas to the temporary canvas, bursts there and goes back to
 * the pool after kRemovalSeconds. The board tests must build a record before they ask for a cell.
 * Later tests take the object pool and the pointer adapter on their own.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>
#include <string>

#include "BoardViewFixture.h"
#include "boardview/EngineBoardInput.h"
#include "boardview/SimpleObjectPool.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/base/Log.h"

namespace quorvel::testing {
namespace {

// Scales channels from 0..255 to the 0..1 range of the engine's colours, so 240, 60, 60 becomes
// about 0.94, 0.24, 0.24 with alpha 1.
Color Expected(const PuzzleCell& cell) {
  return {cell.color.r / 255.0f, cell.color.g / 255.0f, cell.color.b / 255.0f, cell.color.a / 255.0f};
}

TEST_F(BoardViewTest, BuildMakesOneViewPerCellAtItsPlaceInItsColours) {
  Build(SmallRecord());
  const Grid<PlayCell>& grid = board().colorCellObj();
  ASSERT_EQ(grid.width(), 4);
  ASSERT_EQ(grid.height(), 5);
  EXPECT_EQ(view().cellViewCount(), 20u);
  EXPECT_EQ(view().colorCellCanvasTransform().children().size(), 20u);
  const Vec2 cell = view().CellSize();
  // Collects the view id of each slot. A set drops duplicates, so a final size of 20 proves that
  // no two slots share a view.
  std::set<CellViewId> ids;
  int empty = 0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 5; ++y) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      const PlayCell& slot = grid.at(x, y);
      ids.insert(slot.view);
      ColorCell& c = CellAt(x, y);
      EXPECT_EQ(c.node().parent(), &view().colorCellCanvasTransform());
      const Rect r = c.node().WorldRect();
      ExpectNear(r.Center(), CellCentre(x, y));
      EXPECT_NEAR(r.w, cell.x, 0.01f);
      EXPECT_NEAR(r.h, cell.y, 0.01f);
      EXPECT_EQ(c.posX(), x);
      EXPECT_EQ(c.posY(), y);
      EXPECT_EQ(c.cellInfo(), slot.cellInfo);
      EXPECT_EQ(c.node().rect.scale, ColorCell::originalCellSize);
      EXPECT_FALSE(c.anim().GetBool("isRecycling"));
      EXPECT_FALSE(c.lineSelectingObj().activeSelf());
      EXPECT_FALSE(c.cellDisappearAnimCanvasObj().activeSelf());
      // An empty cell shows no square, yet its pieces carry the empty colour.
      EXPECT_EQ(c.cellImageObj().activeSelf(), !slot.cellInfo.IsEmpty());
      if (!slot.cellInfo.IsEmpty()) {
        EXPECT_EQ(c.cellImage().color, Expected(slot.cellInfo));
      }
      for (const Image* piece : c.cellDisappearAnimImages()) EXPECT_EQ(piece->color, Expected(slot.cellInfo));
      if (slot.cellInfo.IsEmpty()) ++empty;
    }
  }
  EXPECT_EQ(ids.size(), 20u);
  // The record's three lines of three fill 9 of the 4 x 5 slots, which leaves 11 empty.
  EXPECT_EQ(empty, 20 - 9);
  // The colour square leaves a gap to its neighbours.
  const Rect square = CellAt(0, 0).cellImageObj().WorldRect();
  EXPECT_LT(square.w, cell.x);
  EXPECT_GT(square.w, cell.x * 0.8f);
}

TEST_F(BoardViewTest, SelectingShrinksTheCellsAndShowsTheMarkerUntilReleased) {
  Build(SmallRecord());
  Press(1, 1);
  MoveTo(3, 1);
  for (int x = 0; x < 4; ++x) {
    const bool selected = x >= 1;
    ColorCell& c = CellAt(x, 1);
    EXPECT_EQ(c.node().rect.scale, selected ? ColorCell::selectingCellSize : ColorCell::originalCellSize) << x;
    EXPECT_EQ(c.lineSelectingObj().activeSelf(), selected) << x;
    // Scaled about its centre: the cell stays in place.
    ExpectNear(c.node().WorldRect().Center(), CellCentre(x, 1));
  }
  EXPECT_FALSE(CellAt(1, 0).lineSelectingObj().activeSelf());
  MoveTo(1, 1);  // back to one cell
  EXPECT_TRUE(CellAt(1, 1).lineSelectingObj().activeSelf());
  EXPECT_FALSE(CellAt(2, 1).lineSelectingObj().activeSelf());
  EXPECT_EQ(CellAt(2, 1).node().rect.scale, ColorCell::originalCellSize);
  Release(1, 1);  // a one-cell selection is wrong: deselected, shaking in place
  EXPECT_FALSE(CellAt(1, 1).lineSelectingObj().activeSelf());
  EXPECT_EQ(CellAt(1, 1).node().rect.scale, ColorCell::originalCellSize);
}

TEST_F(BoardViewTest, WrongShakesTheViewAndLeavesItInItsSlot) {
  Build(SmallRecord());
  ColorCell& c = CellAt(0, 0);
  Press(0, 0);
  Release(0, 0);
  EXPECT_EQ(hooks.comboBreaks, 1);
  EXPECT_EQ(c.anim().lastTrigger(), "Wrong");
  Frames(5);
  // Five frames are about 0.08 s into the shake. The offset may be to either side, hence abs, and
  // it is on the body, not on the cell's node, which is why the node's centre can be checked
  // against its slot at the end.
  EXPECT_GT(std::abs(c.body().rect.anchoredPosition.x), 0.5f);
  // A red flush with the shake, over the square and not instead of it.
  EXPECT_TRUE(c.wrongTintObj().activeInHierarchy());
  EXPECT_GT(c.wrongTintObj().alpha, 0.3f);
  EXPECT_TRUE(c.cellImageObj().activeSelf());
  Seconds(ColorCell::kShakeSeconds + 0.05f);
  EXPECT_EQ(c.body().rect.anchoredPosition, Vec2(0, 0));
  EXPECT_FALSE(c.wrongTintObj().activeInHierarchy());
  EXPECT_EQ(&CellAt(0, 0), &c);
  EXPECT_EQ(c.node().parent(), &view().colorCellCanvasTransform());
  ExpectNear(c.node().WorldRect().Center(), CellCentre(0, 0));
}

TEST_F(BoardViewTest, CorrectBurstsTheViewsInPlaceAndPoolsThemAfterTwoSeconds) {
  Build(SmallRecord());
  // Views and places are noted before the drag, because after the clear the same slots hold other
  // views and CellAt would no longer find these.
  std::vector<ColorCell*> cleared;
  std::vector<Vec2> places;
  for (int x = 1; x <= 3; ++x) {
    cleared.push_back(&CellAt(x, 1));
    places.push_back(CellCentre(x, 1));
  }
  const size_t pooledBefore = view().pool().inactiveCount();
  Drag(1, 1, 3, 1);
  ASSERT_EQ(hooks.scores, std::vector<int>{3});
  for (size_t i = 0; i < cleared.size(); ++i) {
    ColorCell& c = *cleared[i];
    EXPECT_EQ(c.node().parent(), &view().tempCellCanvasTransform());
    ExpectNear(c.node().WorldRect().Center(), places[i]);
    EXPECT_TRUE(c.anim().GetBool("isRecycling"));
    EXPECT_EQ(c.anim().lastTrigger(), "Correct");
    EXPECT_TRUE(c.cellDisappearAnimCanvasObj().activeSelf());
    EXPECT_FALSE(c.body().activeSelf());
  }
  Seconds(ColorCell::kBurstSeconds * 0.5f);
  // Pieces on their way out: away from home, fading.
  const Node& corner = cleared[0]->piece(0);
  EXPECT_LT(corner.rect.anchoredPosition.x, -view().CellSize().x / 3);
  EXPECT_GT(corner.alpha, 0.0f);
  EXPECT_LT(corner.alpha, 1.0f);
  Seconds(ColorCell::kBurstSeconds);
  EXPECT_LE(corner.alpha, 0.001f);
  EXPECT_EQ(view().tempCellCanvasTransform().children().size(), 3u);
  // One and a half burst times have passed since the drag, so this waits for the rest of the
  // removal time plus 0.05 s, or three frames, to be past the moment of return.
  Seconds(GameCanvasView::kRemovalSeconds - 1.5f * ColorCell::kBurstSeconds + 0.05f);
  EXPECT_EQ(view().tempCellCanvasTransform().children().size(), 0u);
  // The three came back; the pool also lent the three empty cells that now top the
  // cleared columns.
  EXPECT_EQ(view().pool().inactiveCount(), pooledBefore + 3);
  for (ColorCell* c : cleared) {
    EXPECT_EQ(c->node().parent(), &view().pool().node());
    EXPECT_FALSE(c->node().activeSelf());
  }
  EXPECT_EQ(view().cellViewCount(), 20u);
}

TEST_F(BoardViewTest, AViewPooledByANewBoardWhileFadingIsNotReturnedAgain) {
  Build(SmallRecord());
  Drag(1, 1, 3, 1);
  Seconds(0.5f);
  Build(SmallRecord());
  ASSERT_EQ(view().tempCellCanvasTransform().children().size(), 0u);
  // The new board has already taken the fading views back, so the removal still due from the drag
  // must do nothing. If it ran, this count would change, a view now on the board could be hidden,
  // or the pool would log its warning.
  const size_t pooled = view().pool().inactiveCount();
  LogCapture log;
  Seconds(GameCanvasView::kRemovalSeconds);
  EXPECT_EQ(view().pool().inactiveCount(), pooled);
  EXPECT_EQ(view().cellViewCount(), 20u);
  EXPECT_EQ(view().colorCellCanvasTransform().children().size(), 20u);
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y) EXPECT_TRUE(CellAt(x, y).node().activeInHierarchy());
  EXPECT_EQ(log.Count("returned to a pool"), 0);
}

TEST_F(BoardViewTest, BoardsOfOneSizeReuseTheirViewsAndMakeNoNewNodes) {
  Build(SmallRecord());
  const size_t made = view().pool().madeCount();
  EXPECT_EQ(made, 20u);
  const int nodes = CountNodes(*gameView);
  Build(SmallRecord());
  EXPECT_EQ(view().pool().madeCount(), made);
  EXPECT_EQ(CountNodes(*gameView), nodes);
  // A clear borrows three more for the new empty cells on top; once the cleared ones
  // are back, a new board needs nothing new.
  Drag(1, 1, 3, 1);
  Seconds(GameCanvasView::kRemovalSeconds + 0.1f);
  const size_t afterClear = view().pool().madeCount();
  EXPECT_EQ(afterClear, made + 3);
  // With 23 views made, this board takes 20 and leaves 3 in the pool, just enough for the empty
  // cells the next clear needs. The count therefore stays at 23 from here on.
  Build(SmallRecord());
  Drag(1, 1, 3, 1);
  Seconds(GameCanvasView::kRemovalSeconds + 0.1f);
  Build(SmallRecord());
  EXPECT_EQ(view().pool().madeCount(), afterClear);
}

TEST_F(BoardViewTest, AViewBackFromTheBoardLooksNewWhenReused) {
  Build(SmallRecord());
  // How fresh views hold their pieces.
  std::map<const ColorCell*, std::vector<Vec2>> fresh;
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 5; ++y)
      for (int i = 0; i < ColorCell::kPieceCount; ++i) fresh[&CellAt(x, y)].push_back(CellAt(x, y).piece(i).rect.anchoredPosition);
  // Remembered by address before the clear, so these three views can be recognised wherever the
  // next board puts them.
  const std::set<const ColorCell*> burst{&CellAt(1, 1), &CellAt(2, 1), &CellAt(3, 1)};
  Drag(1, 1, 3, 1);  // three views burst; the next board comes while they fade
  Seconds(1);
  Press(0, 0);  // and with one view selected
  ASSERT_TRUE(CellAt(0, 0).lineSelectingObj().activeSelf());
  Build(SmallRecord());
  int reused = 0, burstReused = 0;
  for (int x = 0; x < 4; ++x) {
    for (int y = 0; y < 5; ++y) {
      SCOPED_TRACE("cell " + std::to_string(x) + "," + std::to_string(y));
      ColorCell& c = CellAt(x, y);
      EXPECT_TRUE(c.body().activeSelf());
      EXPECT_EQ(c.body().rect.anchoredPosition, Vec2(0, 0));
      EXPECT_FALSE(c.lineSelectingObj().activeSelf());
      EXPECT_FALSE(c.cellDisappearAnimCanvasObj().activeSelf());
      EXPECT_FALSE(c.anim().GetBool("isRecycling"));
      EXPECT_EQ(c.node().rect.scale, ColorCell::originalCellSize);
      auto home = fresh.find(&c);
      if (home == fresh.end()) continue;  // made for an empty cell on top after the clear
      ++reused;
      burstReused += burst.count(&c) ? 1 : 0;
      for (int i = 0; i < ColorCell::kPieceCount; ++i) {
        EXPECT_EQ(c.piece(i).alpha, 1.0f) << i;
        EXPECT_EQ(c.piece(i).rect.anchoredPosition, home->second[static_cast<size_t>(i)]) << i;
      }
    }
  }
  // There are now 23 views, 3 of them made after the snapshot. Even if the board uses all 3, the
  // other 17 of its 20 cells must hold views from the snapshot.
  EXPECT_GE(reused, 17);
  // The three burst views are the ones whose pieces moved and faded. If the pool had left them out
  // of this board, the checks on alpha and home position would have proved little.
  EXPECT_EQ(burstReused, 3);
}

// ---- The pool on its own ----

struct PoolTest : ::testing::Test {
  // Members are built in this order and destroyed in reverse: the nodes need the engine, and the
  // pool needs its node and the counter its factory uses. The counter also names the views View0,
  // View1 and so on.
  Engine engine;
  Node& poolNode = engine.root().AddChild("Pool");
  Node& board = engine.root().AddChild("Board");
  int made = 0;
  SimpleObjectPool<ColorCell> pool{poolNode, [this] { return std::make_unique<ColorCell>("View" + std::to_string(made++)); }};
};

TEST_F(PoolTest, GetsTheLastReturnedObjectBeforeMakingANewOne) {
  std::unique_ptr<ColorCell> a = pool.GetObject();
  std::unique_ptr<ColorCell> b = pool.GetObject();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(a->pooledObject.pool, &pool);
  EXPECT_EQ(a->node().parent(), nullptr);
  a->AttachTo(board);
  ColorCell* first = a.get();
  ColorCell* second = b.get();
  // The raw pointers above are kept because these moves empty a and b. As b goes in last, it must
  // come out first, and a is the one left in the pool.
  pool.ReturnObject(std::move(a));
  pool.ReturnObject(std::move(b));
  EXPECT_EQ(first->node().parent(), &poolNode);
  EXPECT_FALSE(first->node().activeSelf());
  EXPECT_TRUE(board.children().empty());
  std::unique_ptr<ColorCell> again = pool.GetObject();
  EXPECT_EQ(again.get(), second);
  EXPECT_EQ(again->node().parent(), nullptr);
  EXPECT_TRUE(again->node().activeSelf());
  EXPECT_EQ(made, 2);
  EXPECT_EQ(pool.inactiveCount(), 1u);
}

// Never ends by itself, so it stops only with its owner. It counts before each wait, and it writes
// through the reference, so the counter must outlive the task's last run.
Task CountFrames(int& ticks) {
  for (;;) {
    ++ticks;
    co_await NextFrame{};
  }
}

TEST_F(PoolTest, ReturningStopsTheObjectsTasksEvenUnderAHiddenParent) {
  std::unique_ptr<ColorCell> a = pool.GetObject();
  Node& hidden = engine.root().AddChild("Hidden");
  hidden.SetActive(false);
  a->AttachTo(hidden);
  int ticks = 0;
  StartTask(a->node(), CountFrames(ticks));
  engine.RunFrame(kDt);
  // One count comes at the start and one from the frame. This has to hold first, since a task that
  // never ran would also leave the count unchanged after the return.
  ASSERT_EQ(ticks, 2);  // a task runs on, whatever its owner's parent shows
  pool.ReturnObject(std::move(a));
  engine.RunFrame(kDt);
  EXPECT_EQ(ticks, 2);
}

TEST_F(PoolTest, AnObjectFromElsewhereIsDestroyedWithAWarning) {
  // This pool shares poolNode with the fixture's pool, so the parent node cannot tell the two
  // apart. What differs is the pool noted in the object, and the unmarked view below never came
  // from a pool.
  SimpleObjectPool<ColorCell> other{poolNode, [] { return std::make_unique<ColorCell>("Stranger"); }};
  std::unique_ptr<ColorCell> stranger = other.GetObject();
  auto unmarked = std::make_unique<ColorCell>("Unmarked");
  stranger->AttachTo(board);
  unmarked->AttachTo(board);
  ASSERT_EQ(board.children().size(), 2u);
  LogCapture log;
  pool.ReturnObject(std::move(stranger));
  pool.ReturnObject(std::move(unmarked));
  EXPECT_EQ(log.Count("Stranger was returned to a pool it wasn't spawned from! Destroying."), 1);
  EXPECT_EQ(log.Count("Unmarked was returned to a pool it wasn't spawned from! Destroying."), 1);
  EXPECT_TRUE(board.children().empty());
  EXPECT_EQ(pool.inactiveCount(), 0u);
}

// ---- The pointer ----

TEST(EngineBoardInputTest, APressAndReleaseInOneFrameCountsAsHeldThatFrame) {
  Engine engine;
  EngineBoardInput input(&engine.input());
  struct Case {
    const char* name;
    bool down, up;
    bool pressed, held, released;
  };
  // The rows run in order on one engine, and each starts from the state the row before left:
  // "held" queues nothing and relies on the press above it. The button still counts as held in the
  // frame of its release, so a tap sets all three flags at once.
  const Case cases[] = {
      {"press", true, false, true, true, false},
      {"held", false, false, false, true, false},
      {"release", false, true, false, true, true},
      {"idle", false, false, false, false, false},
      {"tap in one frame", true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.down) engine.input().QueuePointerDown({100, 200});
    if (c.up) engine.input().QueuePointerUp({110, 210});
    engine.RunFrame(kDt);
    EXPECT_EQ(input.pressedThisFrame(), c.pressed);
    EXPECT_EQ(input.held(), c.held);
    EXPECT_EQ(input.releasedThisFrame(), c.released);
  }
  EXPECT_EQ(input.position(), Vec2(110, 210));
  EngineBoardInput none(nullptr);
  EXPECT_FALSE(none.pressedThisFrame() || none.held() || none.releasedThisFrame());
}

TEST_F(BoardViewTest, ATapWithinOneFrameIsJudged) {
  Build(SmallRecord());
  // Both events are queued before a single frame, which the Press and Release helpers cannot do
  // because each runs a frame of its own.
  engine.input().QueuePointerDown(CellPixel(0, 0));
  engine.input().QueuePointerUp(CellPixel(0, 0));
  engine.RunFrame(kDt);
  EXPECT_EQ(hooks.comboBreaks, 1);
  EXPECT_EQ(CellAt(0, 0).anim().lastTrigger(), "Wrong");
}

}  // namespace
}  // namespace quorvel::testing
