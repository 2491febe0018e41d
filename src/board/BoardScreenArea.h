#pragma once
// Where the board's layout area is on screen, as the pointer sees it.
namespace quorvel {

struct BoardScreenArea {
  // Screen pixels, origin at the window's top-left corner, y pointing down.
  float left = 0, top = 0, width = 0, height = 0;
  // The same area in layout units (the screen is 1080 units wide).
  float layoutWidth = 0, layoutHeight = 0;
  // The width in pixels of the 1080 layout units: the screen's, or the letterboxed canvas's.
  float screenWidth = 0;

  // Edges included: a press on the far edge still names the last column or row.
  bool Contains(float x, float y) const { return x >= left && x <= left + width && y >= top && y <= top + height; }
};

}  // namespace quorvel
