#pragma once
// Portrait or wide: whichever layout gives a board's cells more pixels in this window.
// The portrait layout is 1080 units wide (letterboxed beyond 9:16); the wide one is
// kWideHeight units high and as wide as the window, with the board at the left and
// a column of kWideColumn units at the right for the bar's parts.
namespace quorvel {

struct LayoutChoice {
  bool wide = false;
  float portraitCellPx = 0;  // a reference board's cell in each layout
  float wideCellPx = 0;
};

class LayoutChooser {
 public:
  static constexpr float kWideHeight = 1000;
  static constexpr float kWideColumn = 600;
  static constexpr float kWideMargin = 16;
  // The banner's room under the board (15 % of the height, as the banner takes).
  static constexpr float kWideBanner = 150;

  static LayoutChoice Choose(int widthPx, int heightPx);
};

}  // namespace quorvel
