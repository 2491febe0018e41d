#pragma once
// A horizontal value between minValue and maxValue; drags on its node set it.
// It moves its fill node's right anchor and its handle's anchor to match.
#include <functional>

namespace quorvel {

class Node;

class Slider {
 public:
  explicit Slider(Node& node) : node_(node) {}
  float minValue = 0, maxValue = 1;
  bool interactable = true;
  Node* fillRect = nullptr;
  Node* handleRect = nullptr;
  std::function<void(float)> onValueChanged;

  float value() const { return value_; }
  // Clamps, updates the visuals, calls onValueChanged when the value changes.
  void value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  Node& node() const { return node_; }

 private:
  void Apply();
  Node& node_;
  float value_ = 0;
};

}  // namespace quorvel
