#pragma once
// Whether a grid can be shown with cells large enough to touch: on a 1080 x 1920
// portrait screen (layout units), less the top bar with the hint strip, the banner
// space and a margin on either side.
namespace quorvel {

struct ScreenFit {
  float screenWidth = 1080;
  float screenHeight = 1920;
  float topBarAndHintStrip = 420;
  float bannerSpace = 170;
  float sideMargin = 40;
  float minCellSize = 90;

  float AreaWidth() const { return screenWidth - 2 * sideMargin; }
  float AreaHeight() const { return screenHeight - topBarAndHintStrip - bannerSpace; }
  // Side of a square cell when the grid fills as much of the area as it can; 0 for an empty grid.
  float CellSize(int width, int height) const;
  bool Fits(int width, int height) const { return CellSize(width, height) >= minCellSize; }
};

}  // namespace quorvel
