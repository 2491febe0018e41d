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

  // The first object becomes `instance` and makes the node; a later one stays inert.
  SystemCanvas();
  ~SystemCanvas() override;

  static SystemCanvas* instance() { return instance_; }
  // The canvas node of the instance, else the engine's root (tests without services).
  static Node& Root();

  Node* node() const { return node_; }
  // Keeps the canvas last among the root's children.
  void Raise();
  void Update() override { Raise(); }

 private:
  static inline SystemCanvas* instance_ = nullptr;
  Node* node_ = nullptr;
};

}  // namespace quorvel
