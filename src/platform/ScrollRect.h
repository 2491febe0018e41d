#pragma once
// A vertical scroll view: its node is the viewport (clipping), `content` a child
// that moves. Dragging (past a small threshold) and the wheel scroll it, unless
// blockScroll is set.
#include <vector>

namespace quorvel {

class Node;

class ScrollRect {
 public:
  ScrollRect(Node& viewport, Node& content);
  ~ScrollRect();
  ScrollRect(const ScrollRect&) = delete;
  ScrollRect& operator=(const ScrollRect&) = delete;
  // Every scroll view that exists, so that the frame loop ticks them without
  // walking the tree.
  static const std::vector<ScrollRect*>& All();
  bool blockScroll = false;
  float wheelStep = 120;  // layout units a notch

  Node& viewport() const { return viewport_; }
  Node& content() const { return content_; }
  // How far the content is scrolled down, in layout units (0 = top).
  float scrollOffset() const;
  void scrollOffset(float offset);
  float maxScrollOffset() const;
  // 1 at the top, 0 at the bottom, as usual for scroll views.
  float verticalNormalizedPosition() const;
  void verticalNormalizedPosition(float v);

  // Called by the event system.
  void BeginDrag();
  void Drag(float deltaUnits);
  void EndDrag(float velocityUnitsPerSecond);
  void Tick(float dt);  // inertia
  bool dragging() const { return dragging_; }
  // Still gliding after a release: it needs more frames.
  bool moving() const;

 private:
  Node& viewport_;
  Node& content_;
  bool dragging_ = false;
  float velocity_ = 0;
};

}  // namespace quorvel
