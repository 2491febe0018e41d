/*
 * Builds the loading screen as one node tree under the engine's root and hands its progress cells,
 * in left-to-right order, to SceneLoadingManager. The logo and the progress row both take their
 * colours from RowColor, so a change to kStops shows in both. The scene keeps the parent and view
 * pointers to remove the whole tree at its end.
 */
#include "services/LoadingScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "services/SceneLoadingManager.h"
#include "services/SystemEventManager.h"
#include "services/TextManager.h"

namespace quorvel {
namespace {

constexpr std::array<Color, 5> kStops{Color::RGB(0xF4C02F), Color::RGB(0xEF6C43), Color::RGB(0xE8587F),
                                      Color::RGB(0x9466D6), Color::RGB(0x4A8FE0)};
constexpr int kLogoSize = 4;
constexpr float kLogoCell = 96;
constexpr float kLogoGap = 14;
constexpr float kRowCell = 70;
constexpr float kRowGap = 16;

}  // namespace

Color LoadingScene::RowColor(float t) {
  // Spreads t over the four gaps between the five stops: 0.6 becomes 2.4, which lies 0.4 of the
  // way from stop 2 to stop 3. The min keeps t = 1 in the last gap (i = 3, full blend); without it
  // stop 5 would be read past the end.
  t = Clamp01(t) * static_cast<float>(kStops.size() - 1);
  const size_t i = std::min(static_cast<size_t>(t), kStops.size() - 2);
  return Lerp(kStops[i], kStops[i + 1], t - static_cast<float>(i));
}

LoadingScene::LoadingScene() = default;

LoadingScene::~LoadingScene() {
  // The manager was given the view and the cells, so it goes before those nodes are destroyed.
  loading_.reset();
  events_.reset();
  if (parent_ && view_) parent_->DestroyChild(view_);
}

void LoadingScene::Build(Engine& engine) {
  parent_ = &engine.root();
  Node& view = parent_->AddChild("LoadingView");
  view_ = &view;
  view.Stretch();
  Image& bg = view.AddImage(palette::background);
  bg.gradientBottom = Color::RGB(0xFCE6C4);
  view.blocksRaycasts = true;

  BuildLogo(view);
  Node& title = view.AddChild("Title");
  title.At({0.5f, 0.53f}, {0, 0}, {900, 180});
  title.AddText("Quorvel", 156, palette::text).Bold();
  Node& tagline = view.AddChild("Tagline");
  tagline.At({0.5f, 0.53f}, {0, 120}, {900, 70});
  tagline.AddText(TextManager::localizeText("Find the line, clear the board"), 44, palette::secondary);

  std::vector<Node*> cells = BuildProgressRow(view);
  events_ = std::make_unique<SystemEventManager>();
  loading_ = std::make_unique<SceneLoadingManager>(&view, std::move(cells));
}

void LoadingScene::BuildLogo(Node& parent) {
  // Four cells of 96 and three gaps of 14 make 426; the 36 margin on each side brings the board to
  // 498.
  const float side = kLogoSize * kLogoCell + (kLogoSize - 1) * kLogoGap;
  Node& logo = parent.AddChild("Logo");
  logo.At({0.5f, 0.33f}, {0, 0}, {side + 72, side + 72});
  logo.AddChild("Shadow").Stretch(6, 22, 6, -22).AddImage(palette::shadow).RoundedRect(64);
  logo.AddChild("Board").Stretch().AddImage(palette::panel).RoundedRect(64);
  // Each row shades between two neighbouring stops: four colour lines of four cells.
  for (int y = 0; y < kLogoSize; ++y)
    for (int x = 0; x < kLogoSize; ++x) {
      // Across row y, t runs from y/4 to (y + 1)/4: row 1 goes from 0.25 to 0.5, exactly stop 1 to
      // stop 2.
      const float t = (static_cast<float>(y) + static_cast<float>(x) / (kLogoSize - 1)) / kLogoSize;
      logo.AddChild("Cell" + std::to_string(y * kLogoSize + x))
          .At({0, 0}, {36 + kLogoCell * 0.5f + (kLogoCell + kLogoGap) * x, 36 + kLogoCell * 0.5f + (kLogoCell + kLogoGap) * y},
              {kLogoCell, kLogoCell})
          .AddImage(RowColor(t))
          .RoundedRect(22);
    }
}

std::vector<Node*> LoadingScene::BuildProgressRow(Node& parent) {
  const float width = kCellCount * kRowCell + (kCellCount - 1) * kRowGap;
  Node& row = parent.AddChild("ProgressRow");
  row.At({0.5f, 0.8f}, {0, 0}, {width, kRowCell});
  Node& label = parent.AddChild("LoadingText");
  label.At({0.5f, 0.8f}, {0, -100}, {900, 60});
  label.AddText(TextManager::localizeText("Loading..."), 40, palette::secondary);
  std::vector<Node*> cells;
  for (int i = 0; i < kCellCount; ++i) {
    const Vec2 at{kRowCell * 0.5f + (kRowCell + kRowGap) * i, 0};
    row.AddChild("Slot" + std::to_string(i))
        .At({0, 0.5f}, at, {kRowCell, kRowCell})
        .AddImage(palette::locked.WithAlpha(0.35f))
        .RoundedRect(18);
    // Added after its slot and at the same place, so it covers the faint slot once it is made
    // active.
    Node& cell = row.AddChild("Cell" + std::to_string(i));
    cell.At({0, 0.5f}, at, {kRowCell, kRowCell});
    // Dividing by kCellCount - 1 puts the first and last cells exactly on the end stops; the count
    // must stay above 1.
    cell.AddImage(RowColor(static_cast<float>(i) / (kCellCount - 1))).RoundedRect(18);
    cell.SetActive(false);
    cells.push_back(&cell);
  }
  return cells;
}

}  // namespace quorvel
