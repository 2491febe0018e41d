#pragma once
// The keys, shown once on a short panel: a "Keys" button on the main menu's card
// opens it, its close button (or Return on it) shuts it.
namespace quorvel {

class Node;

class KeysHelpLayout {
 public:
  // Adds the panel to root and its button to the main menu's card (when found).
  static Node& Build(Node& root);
};

}  // namespace quorvel
