#pragma once
// The top-level node the long-lived services draw under ("SystemCanvas"). It is a
// child of the engine's root that scenes never own, and it is raised above the
// scene's nodes every frame, so boxes, toasts and hints cover every screen.
#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class SystemCanvas : public Behaviour {
 public:
  static constexpr const char* kName = "SystemCanvas";

  // The first object makes the node; a later one, finding it there, stays inert.
  SystemCanvas();
  ~SystemCanvas() override;

  // The canvas node under the engine's root, or null while there is none.
  static Node* Find();
  // The canvas node, else the engine's root (tests without services).
  static Node& Root();

  Node* node() const { return node_; }
  // Keeps the canvas last among the root's children.
  void Raise();
  void Update() override { Raise(); }

 private:
  Node* node_ = nullptr;
};

}  // namespace quorvel
