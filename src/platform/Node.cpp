/*
 * Implements the widget tree: each node owns its children and its optional components, and
 * children point back to their parent without owning it. Sizes and transforms are not stored but
 * worked out on request by walking up to the root, so a changed rect takes effect at the next
 * query. Hiding a node stops the tasks of its visible subtree, and destroying one tears down its
 * children first.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"
#include "platform/Text.h"

namespace quorvel {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first so that their tasks stop before ours.
  children_.clear();
  // The event system may still refer to this node, and such a pointer would dangle after this.
  EventSystem::ForgetEverywhere(this);
}

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

// `child` must not be null. The returned reference stays valid when more children are added, since
// the list moves pointers and not nodes.
Node& Node::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Looks at direct children only and gives nullptr for any other node. The caller becomes the
// owner, so dropping the result destroys the subtree.
std::unique_ptr<Node> Node::Detach(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void Node::DestroyChild(Node* child) { Detach(child).reset(); }

void Node::DestroyChildren() {
  // The list is taken out first, so code run by the children's destructors sees an empty node and
  // not a list being torn down.
  auto old = std::move(children_);
  children_.clear();
  old.clear();
}

size_t Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  return 0;
}

// `index` is the position after the move: in A, B, C, D, moving A to 2 gives B, C, A, D. Too large
// an index means last.
void Node::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const size_t from = siblingIndex();
  index = std::min(index, s.size() - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + static_cast<long>(from));
  s.insert(s.begin() + static_cast<long>(index), std::move(self));
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

// An empty path gives this node itself. Among siblings of the same name the first is followed,
// with no return to the others if the rest of the path fails there.
Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(at);
}

std::string Node::Path() const {
  // The root yields an empty string, which keeps a leading slash off its children's paths.
  if (!parent_) return "";
  const std::string up = parent_->Path();
  return up.empty() ? name_ : up + "/" + name_;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  // Also under a hidden parent: a hidden node's tasks must not outlive its hiding.
  if (!active) OnDeactivated();
}

void Node::OnDeactivated() {
  StopAllTasks();
  // Otherwise a button hidden in mid-press would still be pressed when shown again.
  if (button_) button_->pressed = false;
  for (auto& c : children_)
    if (c->active_) c->OnDeactivated();
}

bool Node::activeInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

Node& Node::At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
  rect.anchorMin = rect.anchorMax = anchor;
  rect.pivot = pivot;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return *this;
}

// In a parent 200 wide, left 10 and right 30 give a width of 200 - 40 = 160 centred at 100 - 10 =
// 90, so the node spans 10 to 170.
Node& Node::Stretch(float left, float top, float right, float bottom) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.sizeDelta = {-(left + right), -(top + bottom)};
  rect.anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
  return *this;
}

Node& Node::Size(Vec2 size) {
  rect.sizeDelta = size;
  return *this;
}

Node& Node::Position(Vec2 anchoredPosition) {
  rect.anchoredPosition = anchoredPosition;
  return *this;
}

Vec2 Node::LocalSize(Vec2 parentSize) const {
  return {(rect.anchorMax.x - rect.anchorMin.x) * parentSize.x + rect.sizeDelta.x,
          (rect.anchorMax.y - rect.anchorMin.y) * parentSize.y + rect.sizeDelta.y};
}

Vec2 Node::size() const {
  if (!parent_) {
    Engine* e = Engine::Current();
    // The engine's root takes its size from the layout. Another node without a parent has no
    // anchor span, so its sizeDelta is its size.
    if (e && this == &e->root()) return {e->layoutWidth(), e->layoutHeight()};
    return rect.sizeDelta;
  }
  return LocalSize(parent_->size());
}

NodeTransform Node::ChildTransform(const NodeTransform& parent, Vec2 parentSize) const {
  const Vec2 s = LocalSize(parentSize);
  const float ax0 = rect.anchorMin.x * parentSize.x, ax1 = rect.anchorMax.x * parentSize.x;
  const float ay0 = rect.anchorMin.y * parentSize.y, ay1 = rect.anchorMax.y * parentSize.y;
  const Vec2 pivotLocal{ax0 + (ax1 - ax0) * rect.pivot.x + rect.anchoredPosition.x,
                        ay0 + (ay1 - ay0) * rect.pivot.y + rect.anchoredPosition.y};
  NodeTransform t;
  t.scale = {parent.scale.x * rect.scale.x, parent.scale.y * rect.scale.y};
  const Vec2 pivotWorld = parent.Apply(pivotLocal);
  // Scaling keeps the pivot in place. A 100-wide node centred in an unscaled 200-wide parent at 0,
  // with scale 0.5, starts at 100 - 0.5 * 100 * 0.5 = 75 and ends at 125.
  t.origin = {pivotWorld.x - rect.pivot.x * s.x * t.scale.x, pivotWorld.y - rect.pivot.y * s.y * t.scale.y};
  return t;
}

NodeTransform Node::WorldTransform() const {
  if (!parent_) return {};
  return ChildTransform(parent_->WorldTransform(), parent_->size());
}

Rect Node::WorldRect() const {
  const NodeTransform t = WorldTransform();
  const Vec2 s = size();
  return {t.origin.x, t.origin.y, s.x * t.scale.x, s.y * t.scale.y};
}

Image& Node::AddImage(Color color) {
  // A node holds one component of each kind: adding again destroys the earlier one, and references
  // to it become invalid. The other Add methods for components do the same.
  image_ = std::make_unique<Image>();
  image_->color = color;
  return *image_;
}

Text& Node::AddText(std::string text, float fontSize, Color color) {
  text_ = std::make_unique<Text>();
  text_->text = std::move(text);
  text_->fontSize = fontSize;
  text_->color = color;
  return *text_;
}

Button& Node::AddButton(std::function<void()> onClick) {
  button_ = std::make_unique<Button>();
  button_->onClick = std::move(onClick);
  return *button_;
}

Slider& Node::AddSlider() {
  slider_ = std::make_unique<Slider>(*this);
  return *slider_;
}

ScrollRect& Node::AddScrollRect(Node& content) {
  scrollRect_ = std::make_unique<ScrollRect>(*this, content);
  clipChildren = true;
  return *scrollRect_;
}

Animator& Node::AddAnimator() {
  animator_ = std::make_unique<Animator>(*this);
  return *animator_;
}

void Node::ForEachActive(const std::function<void(Node&)>& fn) {
  if (!active_) return;
  fn(*this);
  // Indexing, unlike iterators, survives `fn` adding children, and those are visited too. `fn`
  // must not destroy the node it is given, whose list is read here afterwards.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachActive(fn);
}

}  // namespace quorvel
