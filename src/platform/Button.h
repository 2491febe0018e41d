#pragma once
// Clickable node: a press and release over the same top-most button clicks it.
#include <functional>

namespace quorvel {

class Button {
 public:
  std::function<void()> onClick;
  bool interactable = true;
  bool pressed = false;  // held down now (drawn slightly smaller)
  float pressedScale = 0.94f;
};

}  // namespace quorvel
