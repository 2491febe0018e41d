/*
 * Moves a content node vertically inside a viewport and lets it glide on after a drag. The offset
 * has no field of its own: it is read back from the content's anchored position, and changes pass
 * through one setter that clamps them. BeginDrag stops a glide, Drag moves the content, and
 * EndDrag leaves a speed for Tick to use up. Both nodes are held by reference and must outlive
 * their use here.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"

namespace quorvel {
namespace {
constexpr float kDeceleration = 0.135f;  // share of velocity kept per second
}

namespace {
std::vector<ScrollRect*>& Registry() {
  static std::vector<ScrollRect*> all;
  return all;
}
}  // namespace

ScrollRect::ScrollRect(Node& viewport, Node& content) : viewport_(viewport), content_(content) {
  Registry().push_back(this);
}

ScrollRect::~ScrollRect() { std::erase(Registry(), this); }

const std::vector<ScrollRect*>& ScrollRect::All() { return Registry(); }

float ScrollRect::scrollOffset() const { return content_.rect.anchoredPosition.y * -1.0f; }

void ScrollRect::scrollOffset(float offset) {
  // The content is anchored at the viewport's top, pivot top.
  content_.rect.anchorMin = {0, 0};
  content_.rect.anchorMax = {1, 0};
  content_.rect.pivot = {0.5f, 0};
  content_.rect.anchoredPosition = {0, -std::clamp(offset, 0.0f, maxScrollOffset())};
}

float ScrollRect::maxScrollOffset() const {
  const float viewH = viewport_.size().y;
  const float contentH = content_.LocalSize(viewport_.size()).y;
  // Content of 1000 in a viewport of 600 can scroll by 400; shorter content gives 0.
  return std::max(0.0f, contentH - viewH);
}

float ScrollRect::verticalNormalizedPosition() const {
  const float m = maxScrollOffset();
  // Without a scroll range the position counts as the top, which also avoids dividing by zero.
  return m <= 0 ? 1.0f : 1.0f - scrollOffset() / m;
}

void ScrollRect::verticalNormalizedPosition(float v) { scrollOffset((1.0f - std::clamp(v, 0.0f, 1.0f)) * maxScrollOffset()); }

void ScrollRect::BeginDrag() {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollRect::Drag(float deltaUnits) {
  if (blockScroll) return;
  scrollOffset(scrollOffset() - deltaUnits);
}

void ScrollRect::EndDrag(float velocityUnitsPerSecond) {
  dragging_ = false;
  velocity_ = blockScroll ? 0 : velocityUnitsPerSecond;
}

bool ScrollRect::moving() const { return !dragging_ && !blockScroll && std::fabs(velocity_) >= 1.0f; }

void ScrollRect::Tick(float dt) {
  if (dragging_ || blockScroll || std::fabs(velocity_) < 1.0f) {
    if (!dragging_) velocity_ = 0;
    return;
  }
  scrollOffset(scrollOffset() - velocity_ * dt);
  // The power makes the decay independent of frame rate: two ticks of half a second keep about
  // 0.367 each, together 0.135.
  velocity_ *= std::pow(kDeceleration, dt);
  const float off = scrollOffset();
  // Speed is dropped at either end, so moving() stops asking for frames.
  if (off <= 0 || off >= maxScrollOffset()) velocity_ = 0;
}

}  // namespace quorvel
