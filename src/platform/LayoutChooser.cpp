#include "platform/LayoutChooser.h"

#include <algorithm>

namespace quorvel {
namespace {

// The levels' boards are a little taller than wide (11 x 13 is typical).
constexpr float kRefColumns = 11, kRefRows = 13;
// The portrait game view: the board between the top bar with the hint strip and the
// banner, clear of the side margins.
constexpr float kPortraitWidth = 1080, kPortraitMinHeight = 1920;
constexpr float kPortraitBoardWidth = 1080 - 2 * 56;
constexpr float kPortraitAbove = 330 + 190, kPortraitBanner = 150;

float Cell(float areaW, float areaH) {
  if (!(areaW > 0) || !(areaH > 0)) return 0;
  return std::min(areaW / kRefColumns, areaH / kRefRows);
}

}  // namespace

LayoutChoice LayoutChooser::Choose(int widthPx, int heightPx) {
  const float w = static_cast<float>(std::max(1, widthPx));
  const float h = static_cast<float>(std::max(1, heightPx));
  LayoutChoice c;
  const float portraitPpu = std::min(w / kPortraitWidth, h / kPortraitMinHeight);
  const float portraitHeight = std::max(kPortraitMinHeight, kPortraitWidth * h / w);
  c.portraitCellPx = Cell(kPortraitBoardWidth, portraitHeight - kPortraitAbove - kPortraitBanner) * portraitPpu;
  const float widePpu = h / kWideHeight;
  const float wideWidth = w / widePpu;
  c.wideCellPx = Cell(wideWidth - kWideColumn - 2 * kWideMargin, kWideHeight - kWideMargin - kWideBanner) * widePpu;
  c.wide = c.wideCellPx > c.portraitCellPx;
  return c;
}

}  // namespace quorvel
