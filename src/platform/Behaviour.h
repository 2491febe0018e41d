#pragma once
// Base of every controller: Start() runs once just before the first Update(),
// Update() runs every frame in creation order while the behaviour is enabled
// (and, when it is bound to a node, while that node is active in the hierarchy).
#include "platform/Task.h"

namespace quorvel {

class Node;

class Behaviour : public TaskOwner {
 public:
  Behaviour();
  ~Behaviour() override;

  virtual void Start() {}
  virtual void Update() {}

  bool enabled = true;
  // Optional node whose visibility gates Update (like a component on that node).
  Node* gameObject = nullptr;

  bool started() const { return started_; }

 protected:
  TaskHandle StartTask(Task task);
  void RestartTask(TaskHandle& handle, Task task);

 private:
  friend class Engine;
  bool started_ = false;
};

}  // namespace quorvel
