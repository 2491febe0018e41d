#pragma once
// The game scene on a headless engine with a fresh data folder, level layouts
// written by each test, and a board whose screen side is a small recording stand-in.
// Buttons are pressed through the engine's real input path.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/BoardGameHooks.h"
#include "board/BoardInput.h"
#include "board/BoardView.h"
#include "board/ColorPoolSequence.h"
#include "board/GameCanvasManager.h"
#include "board/LevelGeneratingRecord.h"
#include "data/GlobalValue.h"
#include "game/GameManager.h"
#include "game/GameScene.h"
#include "game/ServiceCalls.h"
#include "platform/MessageBoxManager.h"
#include "platform/Audio.h"
#include "services/AppServices.h"
#include "services/CommonFunctions.h"
#include "services/SoundBase.h"
#include "services/SoundLibrary.h"
#include "services/ToastManager.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/base/Resources.h"
#include "platform/Text.h"
#include "state/SaveManager.h"
#include "support/BoardDoubles.h"
#include "support/TempFolder.h"
#include "support/TinyClips.h"

namespace quorvel::testing {

constexpr float kDt = 1.0f / 60;

// The board's screen: one 100-pixel cell a layout unit at 1080 pixels wide.
class RecordingBoardView : public support::GridBoardView {
 public:
  RecordingBoardView() : GridBoardView(40, 600, 100) {}
  Node* gameView = nullptr;
  std::set<CellViewId> selecting;
  int hintFills = 0;
  int hideHints = 0;
  int nextId = 0;

  bool gameViewActive() const override { return gameView && gameView->activeInHierarchy(); }
  void ReturnAllCellViews() override {
    GridBoardView::ReturnAllCellViews();
    selecting.clear();
  }
  CellViewId CreateCellView(const PuzzleCell&, int, int) override { return nextId++; }
  void EnableLineSelecting(CellViewId v) override { selecting.insert(v); }
  void DisableLineSelecting(CellViewId v) override { selecting.erase(v); }
  void Correct(CellViewId) override {}
  void Wrong(CellViewId) override {}
  void PlaySound(std::string_view) override {}
  void UpdateHintCount(bool isShow) override { GameManager::UpdateHintCount(isShow); }
  void initializeGameViewHintCells(int) override {}
  void SetHintCellFillColor(int, PackedColor) override { ++hintFills; }
  void HideHintCells() override { ++hideHints; }
  void ShowHintCellFills() override {}
  void LayoutBoardBuilt() override {}
  void LineCleared() override {}
  void hideFirstLevelOnboarding() override {}
};

// Forwards to the game controller; can hold back the board's "solved" report to
// leave an empty board in play.
class ForwardingHooks : public BoardGameHooks {
 public:
  explicit ForwardingHooks(BoardGameHooks& to) : to_(to) {}
  bool holdWin = false;
  void AddScore(int n) override { to_.AddScore(n); }
  void BreakCombo() override { to_.BreakCombo(); }
  GameState gameStatus() const override { return to_.gameStatus(); }
  void gameStatus(GameState s) override {
    if (holdWin && s == GameState::Win) return;
    to_.gameStatus(s);
  }
  int GetCurrentLevel() const override { return to_.GetCurrentLevel(); }

 private:
  BoardGameHooks& to_;
};

// Audio that remembers what was played: effects as their clip names, in order.
class RecordingAudio : public AudioDevice {
 public:
  std::vector<std::string> effects;
  class Player : public SilentAudioPlayer {
   public:
    explicit Player(RecordingAudio& device) : device_(device) {}
    void PlayOneShot(const AudioClipPtr& clip, float) override {
      if (clip) device_.effects.push_back(clip->name);
    }

   private:
    RecordingAudio& device_;
  };
  std::unique_ptr<AudioPlayer> CreatePlayer() override { return std::make_unique<Player>(*this); }
  bool silent() const override { return true; }
};

class IdleInput : public BoardInput {
 public:
  bool pressedThisFrame() const override { return false; }
  bool held() const override { return false; }
  bool releasedThisFrame() const override { return false; }
  Vec2 position() const override { return {}; }
};

class RecordingBoardScene : public GameScene {
 public:
  explicit RecordingBoardScene(std::function<void()> moveAppToBackground) : GameScene(std::move(moveAppToBackground)) {}
  RecordingBoardView view;
  IdleInput input;
  ColorPoolSequence colors;
  std::unique_ptr<ForwardingHooks> hooks;
  std::unique_ptr<GameCanvasManager> board;

  ~RecordingBoardScene() override { board.reset(); }

 protected:
  BoardView* BuildBoard(Node& gameView, GameManager& gm, Engine&) override {
    view.gameView = &gameView;
    hooks = std::make_unique<ForwardingHooks>(gm.boardHooks());
    board = std::make_unique<GameCanvasManager>(view, *hooks, input, colors);
    return &view;
  }
};

inline IntColor Rgb(int r, int g, int b) { return IntColor{r, g, b, 255}; }

// n horizontal lines of `length` cells stacked in rows 0..n-1 of a length-wide grid.
inline LevelGeneratingRecord StackedLines(int n, int length, int seconds, int height = 0) {
  std::vector<LevelGeneratingLine> lines;
  for (int i = 0; i < n; ++i) {
    lines.emplace_back(0, 0, true, length, Rgb(250, 20 * i, 0), Rgb(0, 20 * i, 250));
  }
  return LevelGeneratingRecord(length, height > 0 ? height : n + 1, length, seconds, lines);
}

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path.empty());
    dir_ = folder_.path;
    std::filesystem::create_directories(dir_ / "data");
    std::filesystem::create_directories(dir_ / "res" / "Levels");
    PreferenceStore::Get().Open(dir_ / "data");
    ASSERT_TRUE(PersistentFolder::SetPath((dir_ / "data").string()));
    previousRoot_ = Resources::Root();
    ASSERT_TRUE(Resources::SetRoot(dir_ / "res"));
    GlobalValue::isInterstitialShowing = false;
    engine.SetScreenSize(1080, 1920);
    services = std::make_unique<AppServices>();
    sound = std::make_unique<SoundBase>(audio, clips);
  }

  void TearDown() override {
    scene.reset();
    sound.reset();
    services.reset();
    GlobalValue::isInterstitialShowing = false;
    PreferenceStore::Get().DeleteAll();
    if (!previousRoot_.empty()) Resources::SetRoot(previousRoot_);
  }

  void WriteLevel(int level, const LevelGeneratingRecord& record) { WriteLevelText(level, record.ToText()); }
  void WriteLevelText(int level, const std::string& text) {
    std::ofstream(dir_ / "res" / "Levels" / (std::to_string(level) + ".json")) << text;
  }

  // Builds the scene and runs its first frame (start-up).
  void BuildScene() {
    scene = std::make_unique<RecordingBoardScene>([this] { ++movedToBackground; });
    scene->Build(engine);
    Frame();
  }

  GameManager& gm() const { return scene->gameManager(); }
  GameCanvasManager& board() const { return *scene->board; }
  Node& Find(const std::string& path) const {
    Node* n = engine.root().Find(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? *n : engine.root();
  }
  bool Shown(const std::string& path) const {
    Node* n = engine.root().Find(path);
    return n && n->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) const {
    Node* n = engine.root().Find(path);
    return n && n->text() ? n->text()->text : std::string("<no text>");
  }

  void Frame(float dt = kDt) { engine.RunFrame(dt); }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.RunFrame(dt);
  }
  // Runs frames until that much game time has passed.
  void Seconds(float s) {
    const double end = engine.time() + s - 1e-6;
    while (engine.time() < end) engine.RunFrame(kDt);
  }

  // Presses and releases the centre of a visible node through the engine's input.
  void Tap(const std::string& path) {
    Node& n = Find(path);
    ASSERT_TRUE(n.activeInHierarchy()) << path << " is hidden";
    const Vec2 px = engine.LayoutToScreen(n.WorldRect().Center());
    engine.input().QueuePointerDown(px);
    Frame();
    engine.input().QueuePointerUp(px);
    Frame();
  }
  // The text of the message box on screen, or "" without one.
  static std::string BoxBody() {
    const std::vector<MessageBoxInfo> boxes = MessageBoxManager::OpenBoxes();
    return boxes.empty() ? "" : boxes.front().body;
  }
  static int Boxes() { return MessageBoxManager::ActiveCount() + MessageBoxManager::QueuedCount(); }
  // Presses a button of the box on screen through the engine's input.
  void TapBoxButton(const std::string& text) {
    const std::vector<MessageBoxInfo> boxes = MessageBoxManager::OpenBoxes();
    ASSERT_FALSE(boxes.empty());
    for (size_t i = 0; i < boxes.front().buttons.size(); ++i) {
      if (boxes.front().buttons[i].text == text) {
        Tap("SystemCanvas/MessageBox/CustomMessageBox/Buttons/Button" + std::to_string(i));
        Frame();  // closed boxes' widgets go on the next update
        return;
      }
    }
    FAIL() << "no button " << text;
  }

  // A win's beat on the cleared board, its tally and the look at the result: frames
  // until the completed panel is up. A first pass's gift box on the way is tapped
  // open and claimed, as a player would.
  void UntilCompletedPanel() {
    for (int i = 0; i < 600 && !Shown("GameView/LevelCompletedPanel"); ++i) {
      if (Shown(kGiftBox)) {
        Tap(kGiftBox);
      } else if (Shown(kGiftClaim)) {
        Tap(kGiftClaim);
      } else {
        Frame();
      }
    }
  }
  static constexpr const char* kGiftBox = "GameView/GiftCanvas/GiftBox";
  static constexpr const char* kGiftClaim = "GameView/GiftCanvas/RewardPanel/Card/ClaimButton";

  void Back() {
    engine.input().QueueBack();
    Frame();
  }

  // Starts a level the way its map button does.
  void Start(int level) { gm().StartGame(GameMode::BasicMode, level); }

  // Clears the horizontal line in row `row` from column 0 (a correct clear on a
  // StackedLines board when row is the top line).
  void ClearRow(int row, int length) { board().CheckIfClearMarkingLine(0, row, length - 1, row); }

  // Marks levels 1..n as passed with a high score of their star1.
  void PassLevels(int n) {
    std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
    for (int l = 1; l <= n; ++l) scores[static_cast<size_t>(l)] = GlobalValue::levelScoreForStars()[static_cast<size_t>(l)].star1;
    SaveManager::BasicModeLevelHighScore(scores);
    SaveManager::PassedLevelCount(n);
  }

  mutable Engine engine;
  std::unique_ptr<AppServices> services;
  RecordingAudio audio;
  SoundLibrary clips = support::TinyLibrary({"bg"});
  std::unique_ptr<SoundBase> sound;
  std::unique_ptr<RecordingBoardScene> scene;
  // How often the quit dialog's YES moved the app to the background.
  int movedToBackground = 0;
  support::TempFolder folder_{"quorvel-game"};
  std::filesystem::path dir_;
  std::filesystem::path previousRoot_;
};

// The scene with the services object that outside links, analytics events and remote
// settings go through, its caches emptied first.
class CommonFunctionsGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    CommonFunctions::ResetCaches();
    common = std::make_unique<CommonFunctions>();
  }
  void TearDown() override {
    GameFixture::TearDown();
    common.reset();
  }
  std::unique_ptr<CommonFunctions> common;
};

}  // namespace quorvel::testing
