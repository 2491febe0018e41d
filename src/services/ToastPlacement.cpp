/*
 * Chooses a toast's height by trying candidate offsets in order and keeping the first whose
 * rectangle covers neither a reachable control nor a node on the kept-clear list. Smaller offsets
 * are higher on the screen. The list is one static vector of unowned pointers, shared by
 * KeepClearOf and CoversKeptClear.
 */
#include "services/ToastPlacement.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Node.h"

namespace quorvel {
namespace {

bool IsControl(const Node& n) { return n.button() || n.slider(); }

// Every control shown on screen (faded-out screens left underneath do not count).
void Controls(const Node& n, float alpha, std::vector<const Node*>& out) {
  const float a = alpha * n.alpha;
  // Alpha is multiplied down the tree, so an inactive or nearly invisible parent rules out its
  // whole subtree.
  if (!n.activeSelf() || a <= 0.01f) return;
  if (IsControl(n)) out.push_back(&n);
  for (const auto& c : n.children()) Controls(*c, a, out);
}

std::vector<const Node*>& KeptClear() {
  static std::vector<const Node*> nodes;
  return nodes;
}

}  // namespace

void ToastPlacement::KeepClearOf(std::vector<const Node*> nodes) { KeptClear() = std::move(nodes); }

bool ToastPlacement::CoversKeptClear(const Rect& rect) {
  for (const Node* n : KeptClear()) {
    if (n && n->activeInHierarchy() && n->WorldRect().Overlaps(rect)) return true;
  }
  return false;
}

bool ToastPlacement::CoversControl(Engine& engine, const Rect& rect) {
  std::vector<const Node*> controls;
  Controls(engine.root(), 1.0f, controls);
  for (const Node* c : controls) {
    const Rect r = c->WorldRect();
    if (!r.Overlaps(rect)) continue;
    // Reachable where they meet: not under a dim, a blocker or another control.
    const Rect overlap = r.Intersection(rect);
    // Nine points are probed at 10, 50 and 90 percent of the overlap; for one 200 wide starting at
    // x = 100 the columns are 120, 200 and 280. One hit on this control is enough.
    for (float fx : {0.1f, 0.5f, 0.9f})
      for (float fy : {0.1f, 0.5f, 0.9f}) {
        const Node* hit = engine.events().HitTest({overlap.x + overlap.w * fx, overlap.y + overlap.h * fy});
        if (hit == c) return true;
      }
  }
  return false;
}

void ToastPlacement::Place(Node& image, Node& text) {
  Engine* e = Engine::Current();
  if (!e) return;
  const float height = e->layoutHeight();
  const float half = image.rect.sizeDelta.y * 0.5f;
  std::vector<float> offsets;
  // Upward candidates come first: -330, -370, -410 and so on, while the toast's top edge stays at
  // least 120 units from the top.
  for (float o = kDefaultOffset; height + o - half >= 120; o -= kStep) offsets.push_back(o);
  // Then downward, keeping the bottom edge at least 60 units up: a toast 100 high tries -290 down
  // to -130.
  for (float o = kDefaultOffset + kStep; o + half <= -60; o += kStep) offsets.push_back(o);
  float chosen = kDefaultOffset;
  for (float o : offsets) {
    // The image is really moved for each trial, because WorldRect is read from the node; the last
    // lines set the final height, the default if no candidate was free.
    image.rect.anchoredPosition.y = o;
    if (!CoversControl(*e, image.WorldRect()) && !CoversKeptClear(image.WorldRect())) {
      chosen = o;
      break;
    }
  }
  image.rect.anchoredPosition.y = chosen;
  text.rect.anchoredPosition.y = chosen;
}

}  // namespace quorvel
