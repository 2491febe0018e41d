#pragma once
// A widget node: a named rectangle in the retained tree, with optional
// components. Layout units, y down; anchors (0,0) = parent's top-left corner.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class Image;
class Text;
class Button;
class Slider;
class ScrollRect;
class Animator;

struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};  // pivot's offset from the anchor point
  Vec2 sizeDelta{100, 100};     // size beyond the anchors' span
  Vec2 scale{1, 1};
};

// Maps a node's local coordinates (origin at its top-left) to layout units.
struct NodeTransform {
  Vec2 origin;
  Vec2 scale{1, 1};
  Vec2 Apply(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
};

class Node : public TaskOwner {
 public:
  explicit Node(std::string name);
  ~Node() override;

  const std::string& name() const { return name_; }
  Node* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

  Node& AddChild(std::string name);
  Node& AddChild(std::unique_ptr<Node> child);
  std::unique_ptr<Node> Detach(Node* child);
  void DestroyChild(Node* child);
  void DestroyChildren();
  void SetSiblingIndex(size_t index);
  void SetAsLastSibling();
  size_t siblingIndex() const;

  // Relative path "A/B/C" below this node, or nullptr.
  Node* Find(std::string_view path) const;
  // Path from the tree's root, without the root's own name ("GameView/TopBar/PauseButton").
  std::string Path() const;

  void SetActive(bool active);
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;

  RectTransform rect;
  float alpha = 1.0f;           // multiplies down the tree (fades)
  bool blocksRaycasts = false;  // swallows clicks over it
  bool clipChildren = false;    // children drawn only inside this rect

  // Placement helpers; all return *this.
  Node& At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
  Node& Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
  Node& Size(Vec2 size);
  Node& Position(Vec2 anchoredPosition);

  Vec2 LocalSize(Vec2 parentSize) const;
  Vec2 size() const;  // in its own units, with the parent's current size
  NodeTransform WorldTransform() const;
  NodeTransform ChildTransform(const NodeTransform& parent, Vec2 parentSize) const;
  Rect WorldRect() const;  // layout units

  Image& AddImage(Color color);
  Text& AddText(std::string text, float fontSize, Color color);
  Button& AddButton(std::function<void()> onClick);
  Slider& AddSlider();
  ScrollRect& AddScrollRect(Node& content);
  Animator& AddAnimator();
  Image* image() const { return image_.get(); }
  Text* text() const { return text_.get(); }
  Button* button() const { return button_.get(); }
  Slider* slider() const { return slider_.get(); }
  ScrollRect* scrollRect() const { return scrollRect_.get(); }
  Animator* animator() const { return animator_.get(); }

  // Depth-first in draw order, visiting active nodes only.
  void ForEachActive(const std::function<void(Node&)>& fn);

 private:
  void OnDeactivated();

  std::string name_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool active_ = true;
  std::unique_ptr<Image> image_;
  std::unique_ptr<Text> text_;
  std::unique_ptr<Button> button_;
  std::unique_ptr<Slider> slider_;
  std::unique_ptr<ScrollRect> scrollRect_;
  std::unique_ptr<Animator> animator_;
};

}  // namespace quorvel
