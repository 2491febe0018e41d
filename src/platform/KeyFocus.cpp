/*
 * Keeps a keyboard selection among the buttons and turns a press into queued pointer events. Move
 * and Press gather the candidates afresh on each call, since the tree may have changed, and check
 * the remembered focus against them. Setting the focus scrolls the button into view before Refresh
 * places the ring, because the ring follows the rect where the button ends up.
 */
#include "platform/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"

namespace quorvel {
namespace {

// Starts at the parent, so a node's own scroll view does not count; the nearest one above wins.
Node* ScrollAncestor(Node* n) {
  for (n = n ? n->parent() : nullptr; n; n = n->parent())
    if (n->scrollRect()) return n;
  return nullptr;
}

// A node lies within itself; a null n, as when a hit test finds nothing, gives false.
bool Within(const Node* n, const Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

}  // namespace

KeyFocus::~KeyFocus() {
  if (ring_ && ring_->parent()) ring_->parent()->DestroyChild(ring_);
}

std::vector<Node*> KeyFocus::Candidates() const {
  std::vector<Node*> out;
  EventSystem& events = engine_.events();
  // Verdicts are kept per scroll view, so that a long list costs one hit test rather than one per
  // button.
  std::vector<Node*> reachableScrolls, unreachableScrolls;
  engine_.root().ForEachActive([&](Node& n) {
    if (&n == ring_ || !n.button() || !n.button()->interactable) return;
    if (Node* scroll = ScrollAncestor(&n)) {
      if (std::find(unreachableScrolls.begin(), unreachableScrolls.end(), scroll) != unreachableScrolls.end()) return;
      if (std::find(reachableScrolls.begin(), reachableScrolls.end(), scroll) == reachableScrolls.end()) {
        // The scroll view is in reach when a click at its centre lands inside it.
        if (!Within(events.HitTest(scroll->WorldRect().Center()), scroll)) {
          unreachableScrolls.push_back(scroll);
          return;
        }
        reachableScrolls.push_back(scroll);
      }
      out.push_back(&n);
      return;
    }
    const Rect r = n.WorldRect();
    if (r.w <= 0 || r.h <= 0) return;
    // The hit may be a child of the button. A button covered at its centre is left out even if its
    // edges show.
    if (Within(events.HitTest(r.Center()), &n)) out.push_back(&n);
  });
  return out;
}

Node* KeyFocus::Preferred(const std::vector<Node*>& candidates) {
  // What the player sees: a button scrolled out of its list is no place to start.
  auto shown = [](const Node* n) {
    const Node* scroll = ScrollAncestor(const_cast<Node*>(n));
    if (!scroll) return true;
    const Rect port = scroll->WorldRect(), r = n->WorldRect();
    // Height only, with one unit of slack: in a port from 100 to 600, a button from 580 to 620 is
    // not shown.
    return r.y >= port.y - 1 && r.y + r.h <= port.y + port.h + 1;
  };
  for (Node* n : candidates)
    if (const Node* mark = n->Find("NextMark"); mark && mark->activeSelf() && shown(n)) return n;
  // Then the list in view (the map's levels, a shop's offers): the player's content.
  for (Node* n : candidates)
    if (ScrollAncestor(n) && shown(n)) return n;
  for (Node* n : candidates)
    if (shown(n)) return n;
  return candidates.empty() ? nullptr : candidates.front();
}

Node* KeyFocus::Step(const std::vector<Node*>& candidates, const Node* from, Key key) {
  if (candidates.empty()) return nullptr;
  const auto at = std::find(candidates.begin(), candidates.end(), from);
  if (key == Key::Next || key == Key::Previous) {
    if (at == candidates.end()) return candidates.front();
    const size_t i = static_cast<size_t>(at - candidates.begin());
    const size_t n = candidates.size();
    // Adding n before taking 1 keeps the unsigned index from wrapping below zero: at 0 of 5,
    // Previous gives 4.
    return candidates[key == Key::Next ? (i + 1) % n : (i + n - 1) % n];
  }
  if (!from || at == candidates.end()) return Preferred(candidates);
  Vec2 dir{0, 0};
  if (key == Key::Left) dir = {-1, 0};
  if (key == Key::Right) dir = {1, 0};
  if (key == Key::Up) dir = {0, -1};
  if (key == Key::Down) dir = {0, 1};
  const Vec2 c = from->WorldRect().Center();
  Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Node* n : candidates) {
    if (n == from) continue;
    const Vec2 p = n->WorldRect().Center();
    const float along = (p.x - c.x) * dir.x + (p.y - c.y) * dir.y;
    const float across = std::abs((p.x - c.x) * dir.y - (p.y - c.y) * dir.x);
    // Drops what lies behind or level. Going Right, a button 300 straight ahead scores 300 and
    // beats one 100 ahead and 120 aside, at 340.
    if (along < 1) continue;
    // Straight on first: a step to the side costs twice its length.
    const float score = along + 2 * across;
    if (score < bestScore) {
      bestScore = score;
      best = n;
    }
  }
  return best ? best : const_cast<Node*>(from);
}

Node* KeyFocus::focused() const {
  if (focusedPath_.empty()) return nullptr;
  return engine_.root().Find(focusedPath_);
}

void KeyFocus::focused(Node* n) {
  focusedPath_ = n ? n->Path() : "";
  if (n) ScrollIntoView(*n);
  Refresh();
}

void KeyFocus::Move(Key key) {
  const std::vector<Node*> candidates = Candidates();
  Node* now = focused();
  const bool valid = std::find(candidates.begin(), candidates.end(), now) != candidates.end();
  focused(valid ? Step(candidates, now, key) : Preferred(candidates));
}

bool KeyFocus::Press() {
  const std::vector<Node*> candidates = Candidates();
  Node* now = focused();
  if (!now || std::find(candidates.begin(), candidates.end(), now) == candidates.end()) return false;
  // Done before the centre is read, since the click has to land inside the view. True means
  // queued: the events count only from the input's next BeginFrame.
  ScrollIntoView(*now);
  const Vec2 px = engine_.LayoutToScreen(now->WorldRect().Center());
  engine_.input().QueuePointerMove(px);
  engine_.input().QueuePointerDown(px);
  engine_.input().QueuePointerUp(px);
  return true;
}

void KeyFocus::ScrollIntoView(Node& n) const {
  Node* view = ScrollAncestor(&n);
  if (!view) return;
  ScrollRect& s = *view->scrollRect();
  const Rect port = view->WorldRect();
  const Rect r = n.WorldRect();
  const float margin = 20;
  float offset = s.scrollOffset();
  // With a port from 100 to 600 the band to stay in is 120 to 580: a button ending at 650 adds 70
  // to the offset. At either end of the list the clamp below wins over the margin.
  if (r.y < port.y + margin) offset -= port.y + margin - r.y;
  if (r.y + r.h > port.y + port.h - margin) offset += r.y + r.h - (port.y + port.h - margin);
  s.scrollOffset(std::clamp(offset, 0.0f, s.maxScrollOffset()));
}

void KeyFocus::Refresh() {
  Node* now = focused();
  if (!now || !now->activeInHierarchy()) {
    // Forgotten, not just hidden: a button that becomes active again later does not regain the
    // focus.
    focusedPath_.clear();
    Hide();
    return;
  }
  PlaceRing(now->WorldRect());
}

void KeyFocus::Hide() {
  // focusedPath_ stays, so the next Refresh can show the ring again.
  if (ring_) ring_->SetActive(false);
}

void KeyFocus::PlaceRing(const Rect& r) {
  Node& root = engine_.root();
  if (!ring_) {
    ring_ = &root.AddChild("KeyFocus");
    for (const char* side : {"Top", "Bottom", "Left", "Right"}) ring_->AddChild(side).AddImage(palette::text);
  }
  ring_->SetActive(true);
  if (root.children().back().get() != ring_) ring_->SetAsLastSibling();
  const float k = kRingWidth;
  // The ring lies outside the button: for one at 100, 200 of 300 x 80 it starts at 90, 190 and is
  // 320 x 100.
  ring_->At({0, 0}, {r.x - k, r.y - k}, {r.w + 2 * k, r.h + 2 * k}, {0, 0});
  ring_->Find("Top")->At({0, 0}, {0, 0}, {r.w + 2 * k, k}, {0, 0});
  ring_->Find("Bottom")->At({0, 1}, {0, 0}, {r.w + 2 * k, k}, {0, 1});
  ring_->Find("Left")->At({0, 0}, {0, 0}, {k, r.h + 2 * k}, {0, 0});
  ring_->Find("Right")->At({1, 0}, {0, 0}, {k, r.h + 2 * k}, {1, 0});
}

}  // namespace quorvel
