#pragma once
// The busy indicator: spins its widget while the overlay it belongs to is shown.
#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class LoadingCircle : public Behaviour {
 public:
  // `circle` carries the image that turns; `loadingCanvasObj` gates the spin.
  LoadingCircle(Node& circle, Node* loadingCanvasObj);

  Node* loadingCanvasObj() const { return loadingCanvasObj_; }
  void loadingCanvasObj(Node* node) { loadingCanvasObj_ = node; }
  float rotateSpeed() const { return rotateSpeed_; }
  void rotateSpeed(float degreesPerSecond) { rotateSpeed_ = degreesPerSecond; }

  void Update() override;

 private:
  Node& circle_;
  Node* loadingCanvasObj_ = nullptr;
  float rotateSpeed_ = 360.0f;
};

}  // namespace quorvel
