/*
 * Places the board on the screen, turns pointer positions into cells, and runs the cell views from
 * the pool to the board and back. refreshGameViewLayoutArea sets the grid and measures the cell
 * canvas; cell sizes, cell positions and pointer lookups all derive from those numbers, so it has
 * to run before views are created. A created view is kept in cells_ under its id until a timed
 * removal or a bulk return hands it to the pool. Falls and removals run as tasks on the view's own
 * node, and movingAnimationCount_ tracks the falls still open. The board and game pointers are set
 * from outside and may be null, in which case the steps that need them are skipped.
 */
#include "boardview/GameCanvasView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "board/BoardGameHooks.h"
#include "board/GameCanvasManager.h"
#include "boardview/BoardServiceCalls.h"
#include "services/ColourAssistSetting.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"

namespace quorvel {
namespace {

void LogException(const char* op, const std::exception& e) {
  Log(std::string("[GameCanvasView][") + op + "] Exception occurred: " + e.what());
}

}  // namespace

GameCanvasView::GameCanvasView(Node& gameViewParent, Engine& engine) : parent_(gameViewParent), engine_(engine) {
  gamingViewRt_ = &parent_.AddChild("GamingView");
  gamingViewLayoutAreaRt_ = &gamingViewRt_->AddChild("LayoutArea");
  // A square to start with; refreshGameViewLayoutArea gives it the grid's proportions.
  gamingViewLayoutAreaRt_->At({0.5f, 0.5f}, {0, 0}, {Engine::kLayoutWidth, Engine::kLayoutWidth});
  colorCellCanvasTransform_ = &gamingViewLayoutAreaRt_->AddChild("ColorCells");
  colorCellCanvasTransform_->Stretch();
  // Leaving cells are drawn over the board.
  tempCellCanvasTransform_ = &gamingViewLayoutAreaRt_->AddChild("TempCells");
  tempCellCanvasTransform_->Stretch();
  hintCells_ = std::make_unique<HintCellsStrip>(parent_);
  poolNode_ = &parent_.AddChild("CellPool");
  // Inactive, so nothing hanging under it is shown.
  poolNode_->SetActive(false);
  pool_ = std::make_unique<SimpleObjectPool<ColorCell>>(*poolNode_, [this] { return MakeCellView(); });
  onboarding_ = std::make_unique<FirstLevelOnboardingOverlay>(parent_, engine_);
  // Needs the hint strip and the game view's node, so it comes after both are built.
  setGameViewLayoutArea();
  lastScreenW_ = engine_.screenWidth();
  lastScreenH_ = engine_.screenHeight();
  lastDpi_ = engine_.dpi();
}

GameCanvasView::~GameCanvasView() {
  // Views first, while the nodes they hang under still exist.
  std::map<CellViewId, std::unique_ptr<ColorCell>> leaving = std::move(cells_);
  // A moved-from map has unspecified contents, so it is cleared explicitly. Destroying a view can
  // end its fall, and FallEnd then reports through this object; with cells_ empty, a lookup made
  // during that report finds nothing half destroyed.
  cells_.clear();
  leaving.clear();
  pool_->Clear();
  pool_.reset();
  onboarding_.reset();
  hintCells_.reset();
  parent_.DestroyChild(poolNode_);
  parent_.DestroyChild(gamingViewRt_);
}

std::unique_ptr<ColorCell> GameCanvasView::MakeCellView() {
  // pool_ is still null while the pool itself is being constructed; a view made then gets number
  // 0.
  return std::make_unique<ColorCell>("ColorCell" + std::to_string(pool_ ? pool_->madeCount() : 0));
}

// ---- Layout ----

bool GameCanvasView::gameViewActive() const { return parent_.activeInHierarchy(); }

// Gives the same rectangle in pixels and in layout units, plus the pixel width of the whole
// layout, so ScreenToLayout can convert without the engine.
std::optional<BoardScreenArea> GameCanvasView::layoutArea() const {
  const Rect r = gamingViewLayoutAreaRt_->WorldRect();
  const Rect px = engine_.LayoutToScreen(r);
  return BoardScreenArea{px.x, px.y, px.w, px.h, r.w, r.h, Engine::kLayoutWidth * engine_.pixelsPerUnit()};
}

bool GameCanvasView::PointIsValidAgainstSelectionMask(Vec2 screenPoint) const {
  const std::optional<BoardScreenArea> area = layoutArea();
  return !area || area->Contains(screenPoint.x, screenPoint.y);
}

Vec2 GameCanvasView::TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const {
  const std::optional<BoardScreenArea> area = layoutArea();
  return area ? ScreenToLayout(*area, screenPoint) : Vec2{0, 0};
}

IntPos GameCanvasView::GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const {
  return LayoutToCell(layoutPos, {colorCellCanvasWidth_, colorCellCanvasHeight_}, columns_, rows_);
}

Vec2 GameCanvasView::ScreenToLayout(const BoardScreenArea& area, Vec2 screenPoint) {
  if (area.screenWidth <= 0) return Vec2{0, 0};
  // If the screen has half as many pixels as the layout has units, one pixel is 2 units. A point
  // 100 pixels right of the centre of an area 800 units wide then gives x = 200 + 400 = 600.
  const float unitsPerPixel = Engine::kLayoutWidth / area.screenWidth;
  const float centreX = area.left + area.width * 0.5f;
  const float centreY = area.top + area.height * 0.5f;
  // Screen pixels grow downward; the board's rows count up from its lower-left corner.
  return Vec2{(screenPoint.x - centreX) * unitsPerPixel + area.layoutWidth * 0.5f,
              (centreY - screenPoint.y) * unitsPerPixel + area.layoutHeight * 0.5f};
}

IntPos GameCanvasView::LayoutToCell(Vec2 layoutPos, Vec2 canvasSize, int columns, int rows) {
  const float width = canvasSize.x;
  const float height = canvasSize.y;
  // An empty grid or an unmeasured canvas has no cells, and the divisions below would have nothing
  // valid to divide by.
  if (columns < 1 || rows < 1 || !(width > 0) || !(height > 0)) return invalidIntPos;
  float x = layoutPos.x;
  float y = layoutPos.y;
  if (!(x >= 0)) x = 0;  // also NaN
  // Points past the far edge count as the last cell: on a canvas 1000 wide with 10 columns, x =
  // 1000 becomes 999.999 and lands in column 9.
  if (x >= width) x = width - 0.001f;
  if (!(y >= 0)) y = 0;
  if (y >= height) y = height - 0.001f;
  // Rounding of the last division must not name a column or row past the edge.
  const int column = std::min(static_cast<int>(x / (width / static_cast<float>(columns))), columns - 1);
  const int row = std::min(static_cast<int>(y / (height / static_cast<float>(rows))), rows - 1);
  return IntPos{column, row};
}

float GameCanvasView::BannerHeight(Vec2 referenceResolution, float dpi, float screenHeightPx, bool isTablet) {
  const float refW = referenceResolution.x, refH = referenceResolution.y;
  // The negated comparisons reject NaN as well as zero and negatives; isfinite rejects infinity.
  if (!(refW > 0) || !(refH > 0) || !(dpi > 0) || !(screenHeightPx > 0) || !std::isfinite(refW) ||
      !std::isfinite(refH) || !std::isfinite(dpi) || !std::isfinite(screenHeightPx)) {
    Log("[GameCanvasManager][getBannerHeight] Exception occurred!");
    // The bad value may be one of those used here, so the result is checked again and becomes 0 if
    // it isn't finite and positive. When only the width is bad, 320 dpi and equal heights give 90
    // * 2 = 180 on a phone.
    const float fallback = (isTablet ? 120.0f : 90.0f) * dpi / 160.0f * refH / screenHeightPx;
    return std::isfinite(fallback) && fallback > 0 ? fallback : 0.0f;
  }
  // A 320 x 50 banner across the reference width, at most 15 % of the height.
  const float a = refW * 0.15625f;
  if (a >= refH * 0.15f) return refH * 0.15f;
  // Banners are at least 50 density-independent pixels high.
  const float b = dpi / 160.0f * 50.0f * refH / screenHeightPx;
  // For a 1080 x 1920 reference on a screen 1920 pixels high, a is 168.75. At 480 dpi b is 150 and
  // a wins; at 640 dpi b is 200 and wins.
  return std::max(a, b);
}

float GameCanvasView::getBannerHeight() const {
  return BannerHeight({Engine::kLayoutWidth, engine_.layoutHeight()}, engine_.dpi(),
                      static_cast<float>(engine_.screenHeight()), BoardServiceCalls::IsTablet());
}

// Places the outer rectangle only; fitting the grid into it is left to refreshGameViewLayoutArea.
void GameCanvasView::setGameViewLayoutArea() {
  if (wideRoom_) {
    // The hint strip is the wide layout's to place; the board takes the room given.
    const BoardRoom& r = *wideRoom_;
    gamingViewRt_->Stretch(r.left, r.top, r.right, r.bottom);
    return;
  }
  hintCells_->Place(topBarHeight_);
  gamingViewRt_->Stretch(sideMargin_, topBarHeight_ + HintCellsStrip::kHeight, sideMargin_, getBannerHeight());
}

void GameCanvasView::wideRoom(std::optional<BoardRoom> room) {
  wideRoom_ = room;
  setGameViewLayoutArea();
  // Before the first grid there is nothing to refit, and no cell size to give out.
  if (columns_ < 1 || rows_ < 1) return;
  refreshGameViewLayoutArea(columns_, rows_);
  // The cells standing on the board follow the new cell size.
  for (auto& [id, cell] : cells_) {
    // Views that are leaving hang under the temporary canvas and keep their size and place, as do
    // views without a board position.
    if (!cell || cell->node().parent() != colorCellCanvasTransform_ || cell->posX() < 0) continue;
    cell->Resize(CellSize());
    cell->node().Position(CellPosition(cell->posX(), cell->posY()));
  }
}

void GameCanvasView::sideMargin(float v) {
  // A quarter of the width at most on each side, so the board keeps at least half.
  sideMargin_ = std::clamp(v, 0.0f, Engine::kLayoutWidth * 0.25f);
  setGameViewLayoutArea();
}

void GameCanvasView::topBarHeight(float v) {
  topBarHeight_ = std::max(0.0f, v);
  setGameViewLayoutArea();
}

// Compares height-to-width ratios to find which side limits the grid. In a 900 x 1200 view a 6 x 6
// grid is limited by width and gets 900 x 900; a 5 x 10 grid is limited by height and gets 600 x
// 1200.
std::optional<Vec2> GameCanvasView::FitLayoutArea(Vec2 gameViewSize, int width, int height) {
  if (width < 1 || height < 1 || !(gameViewSize.x > 0) || !(gameViewSize.y > 0)) return std::nullopt;
  const float r = gameViewSize.y / gameViewSize.x;
  const float q = static_cast<float>(height) / static_cast<float>(width);
  const float w = gameViewSize.x;
  if (r > q) return Vec2{w, q * w};
  return Vec2{r * w / q, r * w};
}

void GameCanvasView::refreshGameViewLayoutArea(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  gamingViewLayoutAreaRt_->rect.scale = {1, 1};
  const std::optional<Vec2> size = FitLayoutArea(gamingViewRt_->size(), columns, rows);
  if (size) {
    gamingViewLayoutAreaRt_->Size(*size);
  } else {
    Log("[GameCanvasView][refreshGameViewLayoutArea] Nothing to fit: no grid or no game view");
  }
  // Measured last, because the cell canvas stretches with the layout area. If nothing could be
  // fitted, the area keeps its previous size and that is measured.
  OnWindowSizeChanged();
}

void GameCanvasView::OnWindowSizeChanged() {
  const Vec2 size = colorCellCanvasTransform_->size();
  colorCellCanvasWidth_ = size.x;
  colorCellCanvasHeight_ = size.y;
}

void GameCanvasView::HasChanged() { OnWindowSizeChanged(); }

void GameCanvasView::CheckScreenSize() {
  const Engine& e = engine_;
  // Returns early while nothing has changed, so frequent calls cost little. Density counts too,
  // since the banner's height depends on it.
  if (e.screenWidth() == lastScreenW_ && e.screenHeight() == lastScreenH_ && e.dpi() == lastDpi_) return;
  lastScreenW_ = e.screenWidth();
  lastScreenH_ = e.screenHeight();
  lastDpi_ = e.dpi();
  setGameViewLayoutArea();
  HasChanged();
}

// ---- Cells ----

Vec2 GameCanvasView::CellSize() const {
  // Without a grid the size is zero rather than a division by zero.
  if (columns_ < 1 || rows_ < 1) return {0, 0};
  return {colorCellCanvasWidth_ / static_cast<float>(columns_), colorCellCanvasHeight_ / static_cast<float>(rows_)};
}

Vec2 GameCanvasView::CellPosition(int x, int y) const {
  const Vec2 cell = CellSize();
  // y is negative because the anchor is the lower-left corner and node positions grow downward.
  // With cells of 100 units, cell (2, 0) stands at (250, -50), in the bottom row.
  return {(static_cast<float>(x) + 0.5f) * cell.x, -(static_cast<float>(y) + 0.5f) * cell.y};
}

ColorCell* GameCanvasView::FindCellView(CellViewId view) const {
  auto it = cells_.find(view);
  return it == cells_.end() ? nullptr : it->second.get();
}

// Takes a view from the pool, prepares it fully and only then files it under a fresh id. Returns
// -1 when the pool gives none or a step throws; a view that was being prepared is then destroyed
// with its unique_ptr.
CellViewId GameCanvasView::CreateCellView(const PuzzleCell& cell, int x, int y) {
  try {
    std::unique_ptr<ColorCell> c = pool_->GetObject();
    if (!c) return -1;
    c->AttachTo(*colorCellCanvasTransform_);
    c->node().rect.scale = defaultScale;
    c->Resize(CellSize());
    c->node().Position(CellPosition(x, y));
    // A pooled view may come back from a burst or a selection, so it is put into its idle look
    // first.
    c->SetRecycling(false);
    c->SetupCell(cell, x, y);
    // The palette picks the drawn colour, which can differ from the one stored in the cell.
    c->Paint(palette_.Drawn(cell));
    // Names stay unique among the views alive, also once the counter wraps.
    do {
      c->viewId = nextCellViewId_;
      // Wraps to 0 instead of going negative, because -1 means failure. The loop then skips ids
      // still held by a living view.
      nextCellViewId_ = nextCellViewId_ == std::numeric_limits<CellViewId>::max() ? 0 : nextCellViewId_ + 1;
    } while (cells_.count(c->viewId) != 0);
    const CellViewId id = c->viewId;
    cells_.emplace(id, std::move(c));
    return id;
  } catch (const std::exception& e) {
    LogException("CreateCellView", e);
    return -1;
  }
}

void GameCanvasView::ReturnCellView(CellViewId view) {
  auto it = cells_.find(view);
  if (it == cells_.end()) return;
  std::unique_ptr<ColorCell> c = std::move(it->second);
  // The entry goes before the pool gets the view, so nothing called while the view's tasks are
  // being stopped can find it by its id.
  cells_.erase(it);
  pool_->ReturnObject(std::move(c));
}

void GameCanvasView::ReturnAllCellViews() {
  std::map<CellViewId, std::unique_ptr<ColorCell>> all = std::move(cells_);
  // Emptied before the views are returned, for the same reason as in ReturnCellView.
  cells_.clear();
  for (auto& entry : all) pool_->ReturnObject(std::move(entry.second));
  // Must follow the loop: falls that end while their views are returned still report and lower the
  // count, and whatever is left is dropped here.
  movingAnimationCount_ = 0;  // the returned views' falls are over
  palette_.Clear(ColourAssistSetting::Current());
}

// Rebuilds the grid from the living views, lets the palette choose colours for it, then repaints
// them. Positions without a view stay dummyPuzzleCell.
void GameCanvasView::RefreshColourAssist() {
  if (columns_ <= 0 || rows_ <= 0) return;
  Grid<PuzzleCell> grid(columns_, rows_, dummyPuzzleCell);
  int lineCount = 0;
  for (const auto& [id, c] : cells_) {
    if (grid.InBounds(c->posX(), c->posY())) grid.at(c->posX(), c->posY()) = c->cellInfo();
    // Line indexes start at 0, so the highest one plus 1 is the count: indexes 0, 3 and 5 give 6.
    lineCount = std::max(lineCount, c->cellInfo().innerIndex + 1);
  }
  palette_.Build(grid, lineCount, ColourAssistSetting::Current());
  for (const auto& [id, c] : cells_) c->Paint(palette_.Drawn(c->cellInfo()));
}

// An unknown id is ignored here and in the three methods that follow.
void GameCanvasView::EnableLineSelecting(CellViewId view) {
  if (ColorCell* c = FindCellView(view)) c->EnableLineSelecting();
}

void GameCanvasView::DisableLineSelecting(CellViewId view) {
  if (ColorCell* c = FindCellView(view)) c->DisableLineSelecting();
}

void GameCanvasView::Correct(CellViewId view) {
  if (ColorCell* c = FindCellView(view)) doColorCellAnim(*c, true);
}

void GameCanvasView::Wrong(CellViewId view) {
  if (ColorCell* c = FindCellView(view)) doColorCellAnim(*c, false);
}

void GameCanvasView::doColorCellAnim(ColorCell& c, bool isCorrect) {
  if (!isCorrect) {
    c.Wrong();
    return;
  }
  // Without a board CellRemovalCor would not return the view, so the burst isn't started either.
  if (!board_) return;
  // Moved to the canvas above the board first, so the pieces fly over the remaining cells. The
  // view keeps its id in cells_ until the removal task returns it, well after the 0.55 second
  // burst.
  MoveKeepingPlace(c, *tempCellCanvasTransform_);
  c.Correct();
  RestartTask(c.node(), c.removalTask, CellRemovalCor(c.viewId));
}

void GameCanvasView::MoveKeepingPlace(ColorCell& cell, Node& newParent) {
  Node& n = cell.node();
  Node* old = n.parent();
  if (old == &newParent) return;
  // Views hang from their parent's lower-left corner.
  const auto corner = [](const Node& p) {
    const Rect r = p.WorldRect();
    return Vec2{r.x, r.y + r.h};
  };
  // The difference between the parents' lower-left corners cancels the change of parent. From
  // corner (100, 1500) to (0, 1600) the shift is (100, -100), so position (50, -50) becomes (150,
  // -150), the same spot on screen. A view without a parent isn't shifted.
  const Vec2 shift = old ? corner(*old) - corner(newParent) : Vec2{0, 0};
  cell.AttachTo(newParent);
  n.rect.anchoredPosition = n.rect.anchoredPosition + shift;
}

Task GameCanvasView::CellRemovalCor(CellViewId view) {
  co_await WaitForSeconds{kRemovalSeconds};
  // Returning the view earlier (a new board) has already stopped this task.
  if (board_) ReturnCellView(view);
}

void GameCanvasView::StartCellFall(CellViewId view, int x, int y) {
  // Counted before the lookup, so the report for an unknown view has something to take back.
  ++movingAnimationCount_;
  ColorCell* c = FindCellView(view);
  if (!c) {
    // An unknown view's fall ends at once.
    ReportCellFallFinished();
    return;
  }
  // The cell's logical position changes at once, while the node is still on its way there.
  c->SetNewPosition(x, y);
  const Vec2 target = CellPosition(x, y);
  // FallEnd is made together with the task, so a fall that is cut short still gives back its
  // count.
  RestartTask(c->node(), c->fallTask, CellMovingAnimationCor(FallEnd(*this, *c, target), *c, target));
}

GameCanvasView::FallEnd::~FallEnd() {
  // A moved-from FallEnd has a null view_. The object is moved on its way into the task's frame,
  // and this test leaves one report per fall.
  if (!view_) return;
  // The loop stops without drawing the final position, so the node is set exactly on its target
  // here. The ColorCell must therefore still exist when its task ends.
  cell_->node().rect.anchoredPosition = target_;
  view_->ReportCellFallFinished();
}

Task GameCanvasView::CellMovingAnimationCor(FallEnd end, ColorCell& cell, Vec2 target) {
  // `end` lives in this task's frame: it reports when the frame goes, however it goes.
  static_cast<void>(end);
  Node& node = cell.node();
  const Vec2 from = node.rect.anchoredPosition;
  float elapsed = 0;
  for (;;) {
    if (elapsed >= kFallSeconds) co_return;
    elapsed += engine_.deltaTime();
    // An overshooting step is not drawn; FallEnd then places the node.
    if (elapsed > kFallSeconds) co_return;
    const float t = elapsed / kFallSeconds;
    node.rect.anchoredPosition = {FallCurve(from.x, target.x, t), FallCurve(from.y, target.y, t)};
    co_await NextFrame{};
  }
}

void GameCanvasView::ReportCellFallFinished() {
  // Reports can arrive when the count is already 0, so it is kept from going negative.
  if (movingAnimationCount_ > 0) --movingAnimationCount_;
  try {
    // This runs inside FallEnd's destructor, where an escaping exception would end the program, so
    // the hook's exceptions are caught and logged.
    if (cellFallFinished_) cellFallFinished_();
  } catch (const std::exception& e) {
    LogException("ReportCellFallFinished", e);
  }
}

float GameCanvasView::FallCurve(float left, float right, float t) {
  // (0.2 i) squared: the progress is a piecewise-linear square root of the time.
  static constexpr std::array<float, 6> s{0.0f, 0.04f, 0.16f, 0.36f, 0.64f, 1.0f};
  if (t == 0) return left;
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (t <= s[i + 1]) {
      // u is the share of the current segment covered. For a fall from 0 to 100 at t = 0.25,
      // segment 2 spans 0.16 to 0.36, so u = 0.45, p = 0.4 + 0.09 = 0.49 and the result is 49,
      // close to the true root's 50.
      const float u = std::clamp((t - s[i]) / (s[i + 1] - s[i]), 0.0f, 1.0f);
      const float p = std::clamp(0.2f * static_cast<float>(i) + 0.2f * u, 0.0f, 1.0f);
      return left + (right - left) * p;
    }
  }
  // Reached for t above 1, and for NaN, which fails the comparisons above.
  return right;
}

// ---- Sound, hints ----

void GameCanvasView::PlaySound(std::string_view name) { BoardServiceCalls::PlaySound(name); }

void GameCanvasView::UpdateHintCount(bool isShow) {
  try {
    if (updateHintCount_) updateHintCount_(isShow);
  } catch (const std::exception& e) {
    LogException("UpdateHintCount", e);
  }
}

void GameCanvasView::initializeGameViewHintCells(int lineLength) { hintCells_->initializeGameViewHintCells(lineLength); }

void GameCanvasView::SetHintCellFillColor(int hintCell, PackedColor color) {
  // Goes through the same palette as the cells, so the hint matches the line as drawn.
  hintCells_->SetHintCellFillColor(hintCell, palette_.Drawn(color));
}

void GameCanvasView::HideHintCells() { hintCells_->HideHintCells(); }

void GameCanvasView::ShowHintCellFills() { hintCells_->ShowHintCellFills(); }

// ---- Level-1 onboarding ----

std::optional<Rect> GameCanvasView::FirstLineWindow(const GameCanvasManager& board, Vec2& from, Vec2& to) const {
  // The last line inserted is whole and straight: nothing was pushed onto it later.
  const LevelGeneratingRecord record = board.generator().ToLevelGeneratingRecord(0);
  if (record.lines.empty()) return std::nullopt;
  const LevelGeneratingLine& line = record.lines.back();
  const Vec2 cell = CellSize();
  const Rect area = colorCellCanvasTransform_->WorldRect();
  // At least one cell, so the window doesn't collapse and the drag below doesn't run backwards.
  const float length = static_cast<float>(std::max(1, line.lineLength));
  const float left = area.x + static_cast<float>(line.posX) * cell.x;
  const float bottom = area.y + area.h - static_cast<float>(line.posY) * cell.y;
  const Vec2 size = line.isHorizontal ? Vec2{length * cell.x, cell.y} : Vec2{cell.x, length * cell.y};
  // Screen y grows downward, so the top edge is the bottom minus the height. With 100-unit cells,
  // an area at (40, 300) that is 1000 high, and a horizontal line of 3 at cell (1, 2), the window
  // is (140, 1000) sized 300 x 100 and the hand goes from (190, 1050) to (390, 1050).
  const Rect window{left, bottom - size.y, size.x, size.y};
  const Vec2 first{left + cell.x * 0.5f, bottom - cell.y * 0.5f};
  from = first;
  to = line.isHorizontal ? Vec2{first.x + (length - 1) * cell.x, first.y} : Vec2{first.x, first.y - (length - 1) * cell.y};
  return window;
}

void GameCanvasView::LayoutBoardBuilt() {
  // Needs the new board's views in place, because the palette is built from them.
  RefreshColourAssist();
  // The guide belongs to level 1's board; the praise for the first clear comes once
  // per run, not once per attempt.
  if (game_ && game_->GetCurrentLevel() == 1) {
    showFirstLevelOnboarding();
  } else {
    hideFirstLevelOnboarding();
  }
}

void GameCanvasView::LineCleared() {
  if (game_ && game_->GetCurrentLevel() == 1) checkLineClearedPostActionForFirstLevel();
}

void GameCanvasView::showFirstLevelOnboarding() {
  const GameCanvasManager* board = board_;
  if (!board) return;
  Vec2 from, to;
  // from and to are filled in only when a window is found, so without one the overlay is left as
  // it is.
  if (const std::optional<Rect> window = FirstLineWindow(*board, from, to)) onboarding_->Show(*window, from, to);
}

void GameCanvasView::hideFirstLevelOnboarding() { onboarding_->Hide(); }

bool GameCanvasView::firstLevelOnboardingShown() const { return onboarding_->shown(); }

void GameCanvasView::showFirstLineClearedOnboarding() {
  BoardServiceCalls::PopSystemHint(BoardServiceCalls::Localize("Well done! Try to clear all of them!"));
}

void GameCanvasView::checkLineClearedPostActionForFirstLevel() {
  // Done before the board check, so the guide goes away even when no board is set.
  hideFirstLevelOnboarding();
  if (!board_) return;
  // Nothing here resets this flag, so a retry of the level isn't praised again; later clears stop
  // the system hint instead.
  if (hasClearedLineForFirstLevel_) {
    BoardServiceCalls::StopSystemHint();
  } else {
    hasClearedLineForFirstLevel_ = true;
    showFirstLineClearedOnboarding();
  }
}

}  // namespace quorvel
