/*
 * Turns the pointer state of a frame into button clicks, slider values and scrolling. A press
 * stores the node hit, its nearest scroll view and its slider; moves act on these, and the release
 * clears them. Once a press has become a scroll it can no longer click. The stored nodes are raw
 * pointers, so they must be dropped when a node is destroyed, through ForgetEverywhere(), or stops
 * being shown, at the start of Process().
 */
#include "platform/EventSystem.h"

#include <cmath>
#include <functional>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"
#include "platform/Slider.h"

namespace quorvel {
namespace {

// A button that is not interactable does not take the pointer by itself, so the press can reach
// what lies behind it.
bool TakesPointer(const Node& n) {
  return n.blocksRaycasts || (n.button() && n.button()->interactable) || n.slider() || n.scrollRect();
}

// The live event systems (one an engine), for ~Node.
std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// The search includes the node itself and accepts null, so a missed hit test needs no check.
Node* ScrollAncestor(Node* n) {
  for (; n; n = n->parent())
    if (n->scrollRect()) return n;
  return nullptr;
}

void SetSliderFromPointer(Node& node, Vec2 layoutPoint) {
  Slider* s = node.slider();
  if (!s || !s->interactable) return;
  const Rect r = node.WorldRect();
  if (r.w <= 0) return;
  // With the slider at x 100, 400 wide and ranging 0 to 10, a pointer at 200 gives t = 0.25 and
  // sets 2.5. Clamp01 holds the ends when the pointer leaves the slider.
  const float t = Clamp01((layoutPoint.x - r.x) / r.w);
  s->value(s->minValue + t * (s->maxValue - s->minValue));
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) { Systems().push_back(this); }

EventSystem::~EventSystem() { std::erase(Systems(), this); }

// A node does not say which engine's event system holds it, so all live ones are told.
void EventSystem::ForgetEverywhere(const Node* node) {
  for (EventSystem* s : Systems()) s->Forget(node);
}

void EventSystem::Forget(const Node* node) {
  if (pressedTarget_ == node) pressedTarget_ = nullptr;
  if (scrollView_ == node) scrollView_ = nullptr;
  if (slider_ == node) slider_ = nullptr;
}

Node* EventSystem::HitTest(Vec2 p) {
  Node* hit = nullptr;
  std::function<void(Node&, const NodeTransform&, Vec2, bool)> visit =
      [&](Node& n, const NodeTransform& t, Vec2 size, bool clippedOut) {
        const Rect r{t.origin.x, t.origin.y, size.x * t.scale.x, size.y * t.scale.y};
        const bool inside = r.Contains(p);
        // Parents are visited before children and siblings in order, so the last match overwrites
        // earlier ones and is the top-most.
        if (!clippedOut && inside && TakesPointer(n)) hit = &n;
        // Clipping is inherited by the whole subtree. Without clipChildren, children outside their
        // parent can still be hit.
        const bool childClipped = clippedOut || (n.clipChildren && !inside);
        for (const auto& c : n.children())
          if (c->activeSelf()) visit(*c, c->ChildTransform(t, size), c->LocalSize(size), childClipped);
      };
  Node& root = engine_.root();
  visit(root, NodeTransform{}, root.size(), false);
  return hit;
}

void EventSystem::Process(float dt) {
  Input& in = engine_.input();
  // Destroyed nodes were forgotten already; detached or hidden ones let go here.
  for (Node* n : {pressedTarget_, scrollView_, slider_})
    if (n && !engine_.Shows(*n)) Forget(n);
  // Down, held, up in this order lets a press and release within one frame still click.
  if (in.pointerDown()) OnDown(in.pointerDownPosition());
  if (in.pointerHeld() || in.pointerUp()) OnHeld(in.pointerPosition(), dt);
  if (in.pointerUp()) OnUp(in.pointerPosition());
  const float wheel = in.wheel();
  if (wheel != 0) {
    if (Node* sv = ScrollAncestor(HitTest(engine_.ScreenToLayout(in.pointerPosition()))))
      if (!sv->scrollRect()->blockScroll)
        sv->scrollRect()->scrollOffset(sv->scrollRect()->scrollOffset() - wheel * sv->scrollRect()->wheelStep);
  }
}

void EventSystem::OnDown(Vec2 px) {
  Node* hit = HitTest(engine_.ScreenToLayout(px));
  pressedTarget_ = hit;
  scrollView_ = ScrollAncestor(hit);
  slider_ = (hit && hit->slider()) ? hit : nullptr;
  scrolling_ = false;
  velocity_ = 0;
  lastPx_ = px;
  if (hit && hit->button() && hit->button()->interactable) hit->button()->pressed = true;
  if (slider_) SetSliderFromPointer(*slider_, engine_.ScreenToLayout(px));
}

void EventSystem::OnHeld(Vec2 px, float dt) {
  // A slider wins over the scroll view around it: dragging it never scrolls.
  if (slider_) {
    SetSliderFromPointer(*slider_, engine_.ScreenToLayout(px));
    return;
  }
  if (!scrollView_) return;
  ScrollRect& sr = *scrollView_->scrollRect();
  const Vec2 fromDown = px - engine_.input().pointerDownPosition();
  // The distance is in screen pixels and vertical only; smaller movements leave the press a click.
  if (!scrolling_ && !sr.blockScroll && std::fabs(fromDown.y) > kDragThresholdPx) {
    scrolling_ = true;
    sr.BeginDrag();
    if (pressedTarget_ && pressedTarget_->button()) pressedTarget_->button()->pressed = false;
    // Restarting here makes the first delta 0, so the content does not jump by the threshold.
    lastPx_ = px;
  }
  if (scrolling_) {
    const float deltaUnits = (px.y - lastPx_.y) / engine_.pixelsPerUnit();
    sr.Drag(deltaUnits);
    // Averages the old and the newest speed to smooth jitter: from 0, a steady 300 units per
    // second gives 150, then 225. A zero dt is left out to avoid dividing by it.
    if (dt > 0) velocity_ = velocity_ * 0.5f + 0.5f * (deltaUnits / dt);
    lastPx_ = px;
  }
}

void EventSystem::OnUp(Vec2 px) {
  // The press is copied and cleared before the handler runs, since onClick may change the tree or
  // handle further events.
  Node* target = pressedTarget_;
  const bool wasScrolling = scrolling_;
  if (scrolling_ && scrollView_) scrollView_->scrollRect()->EndDrag(velocity_);
  pressedTarget_ = nullptr;
  scrollView_ = nullptr;
  slider_ = nullptr;
  scrolling_ = false;
  if (!target || !target->button()) return;
  Button& b = *target->button();
  b.pressed = false;
  if (wasScrolling || !b.interactable) return;
  // Releasing elsewhere, or under something that now covers the button, cancels the click.
  if (HitTest(engine_.ScreenToLayout(px)) != target) return;
  if (!b.onClick) return;
  try {
    b.onClick();
  } catch (const std::exception& e) {
    Log(std::string("[EventSystem][Click] Exception in click handler of ") + target->name() + ": " + e.what());
  } catch (...) {
    Log("[EventSystem][Click] Exception in click handler of " + target->name());
  }
}

}  // namespace quorvel
