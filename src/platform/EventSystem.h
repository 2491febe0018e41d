#pragma once
// Routes the primary pointer to widgets: the top-most active button under a
// press gets the click on release (if the pointer is still over it); a blocker
// (blocksRaycasts) on top swallows it. A drag past a small threshold inside a
// scroll view scrolls it instead. Sliders follow a drag that starts on them.
#include "platform/base/Geometry.h"

namespace quorvel {

class Engine;
class Node;

class EventSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;
  void Process(float dt);
  // A node is going away: every event system lets go of it (called by ~Node).
  static void ForgetEverywhere(const Node* node);
  // The top-most node under the point (layout units) that takes pointer events.
  Node* HitTest(Vec2 layoutPoint);
  // True while the press that is held started over a button, slider or blocker.
  bool pointerOverUi() const { return pressedTarget_ != nullptr; }
  static constexpr float kDragThresholdPx = 18.0f;

 private:
  void OnDown(Vec2 px);
  void OnHeld(Vec2 px, float dt);
  void OnUp(Vec2 px);
  void Forget(const Node* node);
  Engine& engine_;
  Node* pressedTarget_ = nullptr;
  Node* scrollView_ = nullptr;
  Node* slider_ = nullptr;
  bool scrolling_ = false;
  Vec2 lastPx_;
  float velocity_ = 0;
};

}  // namespace quorvel
