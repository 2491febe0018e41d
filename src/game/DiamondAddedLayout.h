#pragma once
// Builds the two "+N" animations: a diamond and its amount in a pill that rises
// from under a diamond counter, one for the main view, one for the diamond shop.
#include "game/DiamondWallet.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Node;
class Text;

class DiamondAddedLayout {
 public:
  // Each animation goes under the node showing that counter's text; a counter that
  // is not in the tree gets none.
  static DiamondAnimationWidgets Build(Node& root, const Text* mainCounter, const Text* shopCounter);

 private:
  static Node* NodeOfText(Node& from, const Text* text);
  static Node& BuildAnimation(Node& counter, const char* name, Vec2 anchor, Vec2 at, Text*& amount);
};

}  // namespace quorvel
