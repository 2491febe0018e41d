/*
 * Drives the loading row first on its own and then inside the real LoadingScene. RowFixture builds
 * the cells, seeds the random source and starts the manager without running a frame, so its tests
 * act through setFilledCells and read the result back from the cells' active flags.
 * LoadingFlowFixture instead registers scenes by name and advances the engine frame by frame until
 * GameScene becomes current. The last test covers the spinner, which turns with frame time and
 * holds its angle while its overlay is hidden.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "services/LoadingCircle.h"
#include "services/LoadingScene.h"
#include "services/SceneLoadingManager.h"
#include "ServicesFixture.h"

namespace quorvel {
namespace {

// A row of cells and its manager, started but run for no frame: the scene load
// waits half a second, so only setFilledCells acts.
struct RowFixture : ::testing::Test {
  Engine engine;
  Node& row = engine.root().AddChild("Row");
  // Raw pointers to children of row, so they must be cleared whenever row.DestroyChildren() runs.
  std::vector<Node*> cells;
  std::unique_ptr<SceneLoadingManager> manager;

  // Appends to cells, so a test that calls it again first clears cells and destroys the row's
  // children. The seed is set before Start so that the random creep repeats from run to run.
  void Make(int count, uint32_t seed = 7) {
    for (int i = 0; i < count; ++i) cells.push_back(&row.AddChild("Cell" + std::to_string(i)));
    SceneLoadingManager::SeedRandom(seed);
    manager = std::make_unique<SceneLoadingManager>(&row, cells);
    manager->Start();
  }
  int Shown() const {
    int n = 0;
    for (Node* c : cells) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  // True when no shown cell follows a hidden one, which also holds for a row with nothing shown.
  bool ShownArePrefix() const {
    bool gap = false;
    for (Node* c : cells) {
      if (!c->activeSelf())
        gap = true;
      else if (gap)
        return false;
    }
    return true;
  }
};

TEST_F(RowFixture, StartShowsOneCellAtZeroProgress) {
  Make(10);
  EXPECT_EQ(manager->fillCellCount(), 10);
  EXPECT_EQ(manager->lastFilledCellCount(), 1);
  EXPECT_EQ(Shown(), 1);
  EXPECT_TRUE(cells[0]->activeSelf());
}

TEST_F(RowFixture, RealProgressMovesTheRow) {
  Make(10);
  // The counts fit floor(p * 10) + 1, capped at the row's length: 0.42 gives 4 + 1 = 5, while 1.0
  // would give 11 and stays at 10.
  const std::pair<float, int> steps[] = {{0.15f, 2}, {0.42f, 5}, {0.9f, 10}, {1.0f, 10}};
  for (const auto& [p, shown] : steps) {
    manager->setFilledCells(p);
    EXPECT_EQ(Shown(), shown) << p;
    EXPECT_EQ(manager->lastFilledCellCount(), shown) << p;
    EXPECT_TRUE(ShownArePrefix()) << p;
  }
}

TEST_F(RowFixture, StalledLowProgressCreepsAboutEverySecondCall) {
  // 100 cells leave room for every possible step: 21 + 60 = 81, so the end of the row cannot hold
  // the creep back.
  Make(100);
  manager->setFilledCells(0.2f);  // 21 cells
  ASSERT_EQ(Shown(), 21);
  int steps = 0, previous = Shown();
  for (int i = 0; i < 60; ++i) {
    manager->setFilledCells(0.2f);
    const int now = Shown();
    EXPECT_TRUE(now == previous || now == previous + 1) << "call " << i;
    steps += now - previous;
    previous = now;
  }
  // 60 fair coin flips: far outside 15..45 would mean the chance step is wrong.
  EXPECT_GE(steps, 15);
  // The expected count is 30 with a standard deviation of sqrt(60 * 0.25), about 3.9, so both
  // limits lie almost four deviations away.
  EXPECT_LE(steps, 45);
  EXPECT_TRUE(ShownArePrefix());
}

TEST_F(RowFixture, StalledHighProgressWaits) {
  Make(10);
  manager->setFilledCells(0.7f);  // 8 cells, above the 60 % line
  // If the coin flip still applied here, 50 calls without a step would have a chance of 1 in 2^50,
  // so an unmoved row shows that the creep is off at this progress.
  for (int i = 0; i < 50; ++i) manager->setFilledCells(0.7f);
  EXPECT_EQ(Shown(), 8);
}

TEST_F(RowFixture, NeverMovesBackward) {
  Make(10);
  manager->setFilledCells(0.75f);
  int previous = Shown();
  ASSERT_EQ(previous, 8);
  // Taken alone, 0.2 would map to 3 cells, fewer than the 8 already shown. The check is "not
  // fewer" because a call may also add a cell by chance.
  for (float p : {0.2f, 0.0f, 0.5f, 0.1f, 0.3f}) {  // lower real progress: the row holds or creeps
    manager->setFilledCells(p);
    EXPECT_GE(Shown(), previous) << p;
    previous = Shown();
  }
}

TEST_F(RowFixture, OutOfRangeProgressStaysWithinTheRow) {
  const float odd[] = {-3.0f, 7.5f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // Each value gets a new row and manager. The row never goes back, so after 7.5 a reused row
  // could stay full and hide what the later values do.
  for (float p : odd) {
    cells.clear();
    row.DestroyChildren();
    Make(10);
    manager->setFilledCells(p);
    EXPECT_GE(manager->lastFilledCellCount(), 1) << p;
    EXPECT_LE(manager->lastFilledCellCount(), 10) << p;
    EXPECT_EQ(Shown(), manager->lastFilledCellCount()) << p;
  }
}

TEST_F(RowFixture, MissingCellIsLoggedAndStopsTheUpdate) {
  // Built by hand because Make cannot put a null into the list. The log capture has to exist
  // before Start, since Start and the later call together account for the two expected lines.
  cells = {&row.AddChild("A"), nullptr, &row.AddChild("C")};
  manager = std::make_unique<SceneLoadingManager>(&row, cells);
  LogCapture log;
  manager->Start();
  manager->setFilledCells(1.0f);
  EXPECT_EQ(log.Count("[SceneLoadingManager] Cannot fill cells correctly"), 2);
  EXPECT_TRUE(cells[0]->activeSelf());
}

TEST_F(RowFixture, SameSeedSameCreep) {
  // Rebuilds everything, so the seed is the only thing that could tell two runs apart. The first
  // call jumps to 11 cells and the other 29 can add one each, so the count ends at 40 at most,
  // well short of 100.
  auto run = [this](uint32_t seed) {
    cells.clear();
    row.DestroyChildren();
    Make(100, seed);
    std::vector<int> counts;
    for (int i = 0; i < 30; ++i) {
      manager->setFilledCells(0.1f);
      counts.push_back(manager->lastFilledCellCount());
    }
    return counts;
  };
  EXPECT_EQ(run(11), run(11));
}

// ---- The loading screen and the scene load ----

class StubGameScene : public Scene {
 public:
  void Build(Engine& engine) override { node_ = &engine.root().AddChild("GameView"); }
  // The node sits in the engine's tree, so the scene has to take it out itself when it is
  // replaced. node_ is still null if Build never ran.
  ~StubGameScene() override {
    if (node_ && node_->parent()) node_->parent()->DestroyChild(node_);
  }

 private:
  Node* node_ = nullptr;
};

struct LoadingFlowFixture : ServicesFixture {
  LoadingFlowFixture() : ServicesFixture(false) {
    SceneManager::Register("GameScene", [] { return std::make_unique<StubGameScene>(); });
    SceneManager::Register("LoadingScene", [] { return std::make_unique<LoadingScene>(); });
  }
  // Null while any other scene is current. CellsShown dereferences the result, so it may only be
  // called while LoadingScene is up.
  LoadingScene* loading() const { return dynamic_cast<LoadingScene*>(SceneManager::Current()); }
  int CellsShown() const {
    int n = 0;
    for (Node* c : loading()->loadingManager()->fillCellObjects()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(LoadingFlowFixture, LoadingScreenWaitsHalfASecondThenActivatesTheGameScene) {
  LogCapture log;
  SceneManager::LoadScene("LoadingScene");
  Frames(1);  // built
  ASSERT_NE(loading(), nullptr);
  EXPECT_NE(engine.root().Find("LoadingView"), nullptr);
  Frames(1);  // started: one cell
  EXPECT_EQ(CellsShown(), 1);
  // 1 + 1 + 25 = 27 frames, which at 60 a second gives the 0.45 s.
  Frames(25);  // 0.45 s: the load has not begun
  EXPECT_EQ(SceneManager::CurrentName(), "LoadingScene");
  EXPECT_EQ(log.Count("Loading progress"), 0);
  // -1 means not sampled yet, so a ready frame that is never seen fails the check for 10 cells.
  // The limit of 30 frames ends the loop if the scene never changes.
  int frames = 0, cellsWhenReady = -1;
  while (SceneManager::CurrentName() != "GameScene" && frames < 30) {
    Frames(1);
    ++frames;
    // The frame the scene reports ready: the row jumps to the last stretch (90 % and on).
    if (loading() && cellsWhenReady < 0 && log.Count("Loading progress: 0.900") > 0) cellsWhenReady = CellsShown();
  }
  EXPECT_EQ(cellsWhenReady, 10);
  EXPECT_EQ(SceneManager::CurrentName(), "GameScene");
  EXPECT_LT(frames, 10);
  EXPECT_GE(log.Count("[SceneLoadingManager] Loading progress: 0.900"), 1);
  EXPECT_EQ(engine.root().Find("LoadingView"), nullptr);  // the loading scene went with its widgets
  EXPECT_NE(engine.root().Find("GameView"), nullptr);
  // The services' canvas stays above the new scene.
  Frames(1);
  EXPECT_EQ(engine.root().children().back()->name(), "SystemCanvas");
}

TEST(LoadingCircleTest, SpinsOnlyWhileItsOverlayIsShown) {
  Engine engine;
  Node& overlay = engine.root().AddChild("Overlay");
  Node& circle = overlay.AddChild("Circle");
  circle.AddImage(palette::primary).Ring(0.2f);
  LoadingCircle spinner(circle, &overlay);
  EXPECT_FLOAT_EQ(spinner.rotateSpeed(), 360.0f);
  // 15 frames of 1/60 s make 0.25 s, and 360 degrees a second * 0.25 s = 90 degrees.
  for (int i = 0; i < 15; ++i) engine.RunFrame(1.0f / 60);  // a quarter turn
  EXPECT_NEAR(circle.image()->rotation, 90.0f, 0.5f);
  overlay.SetActive(false);
  for (int i = 0; i < 15; ++i) engine.RunFrame(1.0f / 60);
  EXPECT_NEAR(circle.image()->rotation, 90.0f, 0.5f);
  overlay.SetActive(true);
  for (int i = 0; i < 60 * 10; ++i) engine.RunFrame(1.0f / 60);  // ten turns later: still one turn's angle
  // Ten more seconds add 3600 degrees, so without wrapping the angle would be near 3690. Only the
  // range is checked, because 600 small float additions drift a little.
  EXPECT_GE(circle.image()->rotation, 0.0f);
  EXPECT_LT(circle.image()->rotation, 360.0f);
}

}  // namespace
}  // namespace quorvel
