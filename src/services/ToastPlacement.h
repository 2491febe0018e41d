#pragma once
// Where a toast stands: at its usual height above the bottom edge, unless a button
// that a tap would reach is there (a panel's or a dialog's) or something the player
// reads while playing (the board's cells, the score bar, the combo badge, the hint
// strip: the scene names them); then at the nearest height above, or else below,
// where it covers none. The toast takes no taps itself, so over a button it would
// hide the very control the player needs.
#include <functional>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

class Engine;
class Node;

class ToastPlacement {
 public:
  // The toast's centre above the bottom edge, in layout units, when nothing is there.
  static constexpr float kDefaultOffset = -330;
  static constexpr float kStep = 40;

  // Moves the toast's image and text (both anchored at the bottom centre) together.
  static void Place(Node& image, Node& text);
  // Whether a tap somewhere inside `rect` (layout units) would reach a button or slider.
  static bool CoversControl(Engine& engine, const Rect& rect);
  // The nodes to keep clear of while they are shown; the scene that owns them sets
  // them and clears them (an empty list) before they go.
  static void KeepClearOf(std::vector<const Node*> nodes);
  // Whether rect (layout units) covers a shown node of that list.
  static bool CoversKeptClear(const Rect& rect);
};

}  // namespace quorvel
