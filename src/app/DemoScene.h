#pragma once
// A small scene that shows the widget layer working: a button that toggles a
// panel, texts, shapes, and a task-driven animation.
#include "platform/Scene.h"
#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class DemoScene : public Scene, public Behaviour {
 public:
  ~DemoScene() override;
  void Build(Engine& engine) override;
  void Start() override;

 private:
  Node* root_ = nullptr;
  Node* panel_ = nullptr;
  Node* star_ = nullptr;
  Node* counterText_ = nullptr;
  int clicks_ = 0;
};

}  // namespace quorvel
