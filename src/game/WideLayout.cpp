#include "game/WideLayout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "boardview/HintCellsStrip.h"
#include "game/GameViewLayout.h"
#include "game/LevelMap.h"
#include "game/MainViewLayout.h"
#include "platform/Engine.h"
#include "platform/LayoutChooser.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

constexpr float kColumn = LayoutChooser::kWideColumn;
constexpr float kMargin = LayoutChooser::kWideMargin;
constexpr float kPortraitHeight = 1920;

RectTransform At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  RectTransform r;
  r.anchorMin = r.anchorMax = anchor;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  r.pivot = pivot;
  return r;
}

RectTransform Stretch(float left, float top, float right, float bottom) {
  RectTransform r;
  r.anchorMin = {0, 0};
  r.anchorMax = {1, 1};
  r.pivot = {0.5f, 0.5f};
  r.sizeDelta = {-(left + right), -(top + bottom)};
  r.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  return r;
}

// The y of a node's centre in a 1920-unit portrait parent.
float PortraitCentreY(const RectTransform& r) {
  return r.anchorMin.y * kPortraitHeight + r.anchoredPosition.y + (0.5f - r.pivot.y) * r.sizeDelta.y;
}

bool IsModalPanel(const Node& n) { return n.Find("Dim") && n.Find("Card"); }

}  // namespace

WideLayout::WideLayout(Engine& engine, Targets targets) : engine_(engine), t_(targets) {}

void WideLayout::Update() {
  if (engine_.wideLayout() == lastWide_ && engine_.layoutWidth() == lastWidth_) return;
  Apply();
}

void WideLayout::Apply() {
  try {
    lastWide_ = engine_.wideLayout();
    lastWidth_ = engine_.layoutWidth();
    Restore();
    if (!lastWide_) {
      mapColumns_ = MainViewLayout::kColumns;
      if (t_.board) t_.board->wideRoom(std::nullopt);
      PlaceMap(lastWidth_);
      return;
    }
    PlaceGameView(lastWidth_);
    PlaceMap(lastWidth_);
    PlacePanels(lastWidth_);
    PlaceFullScreens();
  } catch (const std::exception& e) {
    Log(std::string("[WideLayout][Apply] Exception occurred: ") + e.what());
  }
}

void WideLayout::Place(Node* node, const RectTransform& wide) {
  if (!node) return;
  portrait_.try_emplace(node, Saved{node->Path(), node->rect});
  const Vec2 scale = node->rect.scale;
  node->rect = wide;
  if (wide.scale == Vec2{1, 1}) node->rect.scale = scale;
}

void WideLayout::Restore() {
  for (auto& [node, saved] : portrait_)
    if (engine_.root().Find(saved.path) == node) node->rect = saved.rect;
  portrait_.clear();
}

void WideLayout::PlaceGameView(float width) {
  Node* view = t_.gameView;
  if (!view) return;
  if (Node* bar = view->Find("TopBar")) PlaceTopBar(*bar, width);
  // The column's lower half, under the bar's parts: combo and hint side by side,
  // the hint strip below them.
  const float columnCentre = -(kMargin + kColumn * 0.5f);
  Place(view->Find("HintGroup"), At({1, 0}, {columnCentre + 140, 730}, {150, 150}));
  Place(view->Find("Combo"), At({1, 0}, {columnCentre - 120, 730}, GameViewLayout::kComboBadgeSize));
  Place(view->Find("WarningEdges/Pill"), At({1, 0}, {columnCentre, 385}, {240, 110}));
  const float boardRight = kColumn + 2 * kMargin;
  const float boardCentre = (width - boardRight) * 0.5f;
  Place(view->Find("Preparing"), Stretch(0, 0, boardRight, 0));
  // Over the board, but never past the window's left edge (a 4:3 window's board is narrow).
  Place(view->Find("HintTutorial"), At({0, 1}, {std::max(boardCentre, 470 + kMargin), -260}, {940, 200}));
  Place(view->Find("UseHintOnboarding/Card"), At({0, 0}, {std::max(boardCentre, 450 + kMargin), 500}, {900, 300}));
  Place(view->Find("UseHintOnboarding/Hand"), At({1, 0}, {columnCentre + 200, 880}, {150, 150}));
  if (t_.board) {
    Node& strip = t_.board->hintCells().gamingViewHintCellsObj();
    Place(&strip, At({1, 0}, {-kMargin, 820}, {kColumn, HintCellsStrip::kHeight}, {1, 0}));
    t_.board->hintCells().Rearrange();
    t_.board->wideRoom(GameCanvasView::BoardRoom{kMargin, kMargin, boardRight, LayoutChooser::kWideBanner});
  }
}

void WideLayout::PlaceTopBar(Node& bar, float) {
  // The bar becomes the column's card, from top to bottom of the window.
  RectTransform column;
  column.anchorMin = {1, 0};
  column.anchorMax = {1, 1};
  column.pivot = {1, 0.5f};
  column.sizeDelta = {kColumn, -2 * kMargin};
  column.anchoredPosition = {-kMargin, 0};
  Place(&bar, column);
  Place(bar.Find("Bg"), Stretch(0, 0, 0, 0));
  Place(bar.Find("Shadow"), Stretch(0, 12, 0, -12));
  Place(bar.Find("Level"), At({0, 0}, {150, 110}, {240, 170}));
  Place(bar.Find("PauseButton"), At({1, 0}, {-110, 110}, {140, 140}));
  Place(bar.Find("Countdown"), At({0.5f, 0}, {0, 290}, {300, 150}));
  Place(bar.Find("TimeBonus"), At({0.5f, 0}, {0, 395}, {420, 46}));
  Place(bar.Find("Score"), At({0.5f, 0}, {0, 465}, {300, 90}));
  Place(bar.Find("ProgressBar"), At({0.5f, 0}, {0, 555}, {540, 40}));
}

void WideLayout::PlaceMap(float width) {
  Node* view = t_.mainView;
  if (!view) return;
  Node* content = view->Find("LevelMap/Viewport/Content");
  if (!content) return;
  const float colW = MainViewLayout::kColumnWidth;
  const int columns = lastWide_ ? std::max(MainViewLayout::kColumns, static_cast<int>((width - 2 * kMapMargin) / colW))
                                : MainViewLayout::kColumns;
  mapColumns_ = columns;
  if (!lastWide_) return;
  if (Node* bar = view->Find("TopBar")) {
    // The bar's right-hand buttons stay at the right edge.
    for (const auto& child : bar->children()) {
      const RectTransform& r = child->rect;
      if (r.anchorMin.x != 0 || r.anchorMax.x != 0 || r.anchoredPosition.x <= CanvasMapping::kLayoutWidth * 0.5f) continue;
      RectTransform right = r;
      right.anchorMin.x = right.anchorMax.x = 1;
      right.anchoredPosition.x -= CanvasMapping::kLayoutWidth;
      Place(child.get(), right);
    }
  }
  // The board of the day's entry sits in the bar's free middle, clear of the map.
  if (Node* entry = view->Find("DailyEntry")) Place(entry, At({0.5f, 0}, {0, 100}, {700, 150}));
  if (Node* shadow = view->Find("DailyEntryShadow")) Place(shadow, At({0.5f, 0}, {0, 110}, {700, 150}));
  const float left = (width - colW * static_cast<float>(columns)) * 0.5f;
  const float rowH = LevelMap::basicModeObjRowHeight;
  int index = 0;
  for (const auto& child : content->children()) {
    if (child->name().rfind("Level", 0) != 0) continue;
    const int level = std::atoi(child->name().c_str() + 5);
    if (level < 1) continue;
    index = level - 1;
    RectTransform r = child->rect;
    r.anchoredPosition = {left + colW * (static_cast<float>(index % columns) + 0.5f),
                          rowH * (static_cast<float>(index / columns) + 0.5f) + 20};
    Place(child.get(), r);
  }
  const int count = static_cast<int>(content->children().size());
  RectTransform c = content->rect;
  c.sizeDelta.y = static_cast<float>((count + columns - 1) / columns) * rowH + 60;
  Place(content, c);
}

void WideLayout::PlacePanels(float) {
  // A panel's rows are placed from a 1920-unit screen's top: the panel keeps that
  // height, its card's centre at the window's centre.
  auto centre = [this](Node& panel) {
    const Node* card = panel.Find("Card");
    const float cardY = card ? PortraitCentreY(card->rect) : kPortraitHeight * 0.5f;
    RectTransform r;
    r.anchorMin = {0, 0.5f};
    r.anchorMax = {1, 0.5f};
    r.pivot = {0.5f, cardY / kPortraitHeight};
    r.sizeDelta = {0, kPortraitHeight};
    r.anchoredPosition = {0, 0};
    // A card taller than the window (the shops') is shrunk to fit it.
    // All but a sliver of the height: the shops' small print stays readable.
    const float room = LayoutChooser::kWideHeight - 16;
    const float cardH = card ? card->rect.sizeDelta.y : 0;
    const float s = cardH > room ? room / cardH : 1.0f;
    r.scale = {s, s};
    // Shrunk, it is made wider by as much: its dim still covers the whole window.
    if (s < 1.0f) {
      r.anchorMin.x = r.anchorMax.x = 0.5f;
      r.sizeDelta.x = engine_.layoutWidth() / s;
    }
    Place(&panel, r);
  };
  for (Node* host : {t_.gameView, &engine_.root()}) {
    if (!host) continue;
    for (const auto& child : host->children())
      if (IsModalPanel(*child)) centre(*child);
  }
}

void WideLayout::PlaceFullScreens() {
  // The other screens are drawn for a portrait phone: a centred portrait column.
  const float scale = LayoutChooser::kWideHeight / kPortraitHeight;
  for (const auto& child : engine_.root().children()) {
    Node* n = child.get();
    if (n == t_.mainView || n == t_.gameView || IsModalPanel(*n) || n->name() == "SystemCanvas" ||
        n->name() == "KeyFocus")
      continue;
    RectTransform r = At({0.5f, 0.5f}, {0, 0}, {CanvasMapping::kLayoutWidth, kPortraitHeight});
    r.scale = {scale, scale};
    // A screen that is only a dim and centred cards (the main menu) is as wide as the
    // window, so that its dim covers the map beside the column too.
    bool centred = !n->children().empty();
    for (const auto& c : n->children()) {
      const RectTransform& cr = c->rect;
      const bool dim = c->name() == "Dim" && cr.anchorMin == Vec2{0, 0} && cr.anchorMax == Vec2{1, 1};
      const bool middle = cr.anchorMin == Vec2{0.5f, 0.5f} && cr.anchorMax == Vec2{0.5f, 0.5f};
      if (!dim && !middle) centred = false;
    }
    if (centred) r.sizeDelta.x = engine_.layoutWidth() / scale;
    Place(n, r);
  }
}

}  // namespace quorvel
