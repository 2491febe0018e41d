#pragma once
// The board's part of the game view: the game view's rectangle raised above the
// banner, the layout area fitted to the grid's proportions, the pooled cell views and
// their animations, the hint strip and the level-1 onboarding overlay. It builds its
// nodes under the game view node given by the scene; that node must fill the screen
// and outlive this view.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <map>
#include <utility>

#include "board/BoardView.h"
#include "boardview/BoardPalette.h"
#include "boardview/ColorCell.h"
#include "boardview/FirstLevelOnboardingOverlay.h"
#include "boardview/HintCellsStrip.h"
#include "boardview/SimpleObjectPool.h"
#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class BoardGameHooks;
class Engine;
class GameCanvasManager;
class Node;

class GameCanvasView : public BoardView {
 public:
  // Room at the top of the game view left for the scene's top bar.
  static constexpr float kDefaultTopBarHeight = 210;
  // Room left and right of the board: clear of the screen's edges and of the time
  // warning's frame.
  static constexpr float kDefaultSideMargin = 56;
  static constexpr float kFallSeconds = 0.3f;
  static constexpr float kRemovalSeconds = 2.0f;
  static constexpr Vec2 defaultScale{1, 1};

  // The engine must outlive the view.
  GameCanvasView(Node& gameViewParent, Engine& engine);
  ~GameCanvasView() override;
  GameCanvasView(const GameCanvasView&) = delete;
  GameCanvasView& operator=(const GameCanvasView&) = delete;

  // The board these views show; the board controller sets it for the board's lifetime.
  void board(GameCanvasManager* board) { board_ = board; }
  // Whose current level decides the level-1 guide; set by the board controller.
  void game(const BoardGameHooks* game) { game_ = game; }

  // ---- Board rules' calls ----
  bool gameViewActive() const override;
  std::optional<BoardScreenArea> layoutArea() const override;
  void refreshGameViewLayoutArea(int columns, int rows) override;
  bool PointIsValidAgainstSelectionMask(Vec2 screenPoint) const override;
  Vec2 TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const override;
  IntPos GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const override;
  void ReturnAllCellViews() override;
  CellViewId CreateCellView(const PuzzleCell& cell, int x, int y) override;
  void EnableLineSelecting(CellViewId view) override;
  void DisableLineSelecting(CellViewId view) override;
  void Correct(CellViewId view) override;
  void Wrong(CellViewId view) override;
  void StartCellFall(CellViewId view, int x, int y) override;
  int32_t movingAnimationCount() const override { return movingAnimationCount_; }
  void PlaySound(std::string_view name) override;
  void UpdateHintCount(bool isShow) override;
  void initializeGameViewHintCells(int lineLength) override;
  void SetHintCellFillColor(int hintCell, PackedColor color) override;
  void HideHintCells() override;
  void LayoutBoardBuilt() override;
  // Draws the cells again in the current colour-vision assist's palette for this board.
  void RefreshColourAssist();
  void LineCleared() override;
  void hideFirstLevelOnboarding() override;
  bool firstLevelOnboardingShown() const override;

  // ---- Layout ----
  // The game view's bottom edge getBannerHeight() units above the screen's bottom.
  void setGameViewLayoutArea();
  float getBannerHeight() const;
  // The banner's height in layout units for a reference resolution, the screen's dots
  // per inch and height in pixels; on bad input the fallback of 90 (120 on a tablet)
  // density-independent pixels, with a log line.
  static float BannerHeight(Vec2 referenceResolution, float dpi, float screenHeightPx, bool isTablet);
  // The layout area's size for a game view of that size and a W x H grid: the grid's
  // proportions at the view's full width or full height; nullopt for an empty grid or
  // game view.
  static std::optional<Vec2> FitLayoutArea(Vec2 gameViewSize, int width, int height);
  // The pointer's arithmetic: a screen point in layout units (the screen is
  // Engine::kLayoutWidth units wide) from the lower-left corner of area; a layout
  // position's cell on a columns x rows board canvasSize units large, clamped into it.
  static Vec2 ScreenToLayout(const BoardScreenArea& area, Vec2 screenPoint);
  static IntPos LayoutToCell(Vec2 layoutPos, Vec2 canvasSize, int columns, int rows);
  // Measures the cell node (colorCellCanvasWidth / Height).
  void OnWindowSizeChanged();
  // The board's size in layout units.
  float colorCellCanvasWidth() const { return colorCellCanvasWidth_; }
  float colorCellCanvasHeight() const { return colorCellCanvasHeight_; }
  // The layout's change notification.
  void HasChanged();
  // Calls HasChanged (after re-placing the game view) when the screen changed size.
  void CheckScreenSize();
  // Space left at the top for the scene's top bar; the hint strip sits below it.
  float topBarHeight() const { return topBarHeight_; }
  void topBarHeight(float v);
  float sideMargin() const { return sideMargin_; }
  void sideMargin(float v);
  // The wide layout's room for the board, from the game view's edges; nullopt puts
  // the portrait placement (top bar, hint strip, banner) back. The board is refitted.
  struct BoardRoom {
    float left = 0, top = 0, right = 0, bottom = 0;
  };
  void wideRoom(std::optional<BoardRoom> room);
  const std::optional<BoardRoom>& wideRoom() const { return wideRoom_; }

  // ---- Cells ----
  Vec2 CellSize() const;
  // Where the view of cell (x, y) stands: its centre from the board's lower-left corner
  // (as the position of a node anchored there; y grows downward on screen).
  Vec2 CellPosition(int x, int y) const;
  ColorCell* FindCellView(CellViewId view) const;
  void doColorCellAnim(ColorCell& c, bool isCorrect);
  // The eased fall of left..right at t in 0..1: fast at first, slowing to a stop.
  static float FallCurve(float left, float right, float t);

  // ---- Hints and onboarding ----
  void ShowHintCellFills() override;
  // The level-1 guide: shown over level 1's first line when its board stands; each
  // clear there takes it away, and the first clear of the run is praised once.
  void showFirstLevelOnboarding();
  void showFirstLineClearedOnboarding();
  void checkLineClearedPostActionForFirstLevel();
  bool hasClearedLineForFirstLevel() const { return hasClearedLineForFirstLevel_; }

  // The scene's hint button (count label and which look shows).
  void onUpdateHintCount(std::function<void(bool)> hook) { updateHintCount_ = std::move(hook); }
  // Also hears of every finished fall.
  void onCellFallFinished(std::function<void()> hook) { cellFallFinished_ = std::move(hook); }

  // ---- Nodes ----
  Node& gameviewObj() const { return parent_; }
  Node& gamingViewRt() const { return *gamingViewRt_; }
  Node& gamingViewLayoutAreaRt() const { return *gamingViewLayoutAreaRt_; }
  Node& colorCellCanvasTransform() const { return *colorCellCanvasTransform_; }
  Node& tempCellCanvasTransform() const { return *tempCellCanvasTransform_; }
  HintCellsStrip& hintCells() const { return *hintCells_; }
  FirstLevelOnboardingOverlay& firstLevelOnboarding() const { return *onboarding_; }
  Node& firstLevelOnboardingCanvasObj() const { return onboarding_->firstLevelOnboardingCanvasObj(); }
  const SimpleObjectPool<ColorCell>& pool() const { return *pool_; }
  // Views on the board or leaving it.
  size_t cellViewCount() const { return cells_.size(); }

 private:
  // Reports once, when the fall's task ends however it ends, and leaves the view at
  // its target.
  class FallEnd {
   public:
    FallEnd(GameCanvasView& view, ColorCell& cell, Vec2 target) : view_(&view), cell_(&cell), target_(target) {}
    FallEnd(FallEnd&& o) noexcept : view_(std::exchange(o.view_, nullptr)), cell_(o.cell_), target_(o.target_) {}
    FallEnd(const FallEnd&) = delete;
    FallEnd& operator=(const FallEnd&) = delete;
    FallEnd& operator=(FallEnd&&) = delete;
    ~FallEnd();

   private:
    GameCanvasView* view_;
    ColorCell* cell_;
    Vec2 target_;
  };

  Task CellMovingAnimationCor(FallEnd end, ColorCell& cell, Vec2 target);
  Task CellRemovalCor(CellViewId view);
  void ReportCellFallFinished();
  void ReturnCellView(CellViewId view);
  void MoveKeepingPlace(ColorCell& cell, Node& newParent);
  std::unique_ptr<ColorCell> MakeCellView();
  std::optional<Rect> FirstLineWindow(const GameCanvasManager& board, Vec2& from, Vec2& to) const;

  Node& parent_;
  Engine& engine_;
  GameCanvasManager* board_ = nullptr;
  const BoardGameHooks* game_ = nullptr;
  int columns_ = 0, rows_ = 0;
  float colorCellCanvasWidth_ = 1080;
  float colorCellCanvasHeight_ = 1920;
  int32_t movingAnimationCount_ = 0;
  bool hasClearedLineForFirstLevel_ = false;
  Node* gamingViewRt_ = nullptr;
  Node* gamingViewLayoutAreaRt_ = nullptr;
  Node* colorCellCanvasTransform_ = nullptr;
  Node* tempCellCanvasTransform_ = nullptr;
  Node* poolNode_ = nullptr;
  std::unique_ptr<HintCellsStrip> hintCells_;
  BoardPalette palette_;
  std::unique_ptr<FirstLevelOnboardingOverlay> onboarding_;
  std::unique_ptr<SimpleObjectPool<ColorCell>> pool_;
  std::map<CellViewId, std::unique_ptr<ColorCell>> cells_;
  CellViewId nextCellViewId_ = 0;
  float topBarHeight_ = kDefaultTopBarHeight;
  float sideMargin_ = kDefaultSideMargin;
  std::optional<BoardRoom> wideRoom_;
  int lastScreenW_ = 0, lastScreenH_ = 0;
  float lastDpi_ = 0;
  std::function<void(bool)> updateHintCount_;
  std::function<void()> cellFallFinished_;
};

}  // namespace quorvel
