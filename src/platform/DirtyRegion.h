#pragma once
// The part of the window that changed between two frames, as a few whole-pixel
// rectangles: what a renderer that can draw part of a frame redraws, and what the
// front end sends to the screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

// One draw call as the frame signature saw it: its own hash (parameters, clip)
// and the pixels it can touch, already clipped.
struct DrawOp {
  uint64_t hash = 0;
  Rect box;
  bool operator==(const DrawOp&) const = default;
};

class DirtyRegion {
 public:
  static constexpr size_t kMaxRects = 4;
  // Rects this close are drawn as one: a second pass over the tree costs more.
  static constexpr float kMergeGap = 24;

  // Adds r, rounded out to whole pixels; overlapping or close rects merge.
  void Add(const Rect& r);
  // Keeps only what lies inside r (the window: nothing may be sent beyond it).
  void ClipTo(const Rect& r);
  const std::vector<Rect>& rects() const { return rects_; }
  bool empty() const { return rects_.empty(); }
  float area() const;

  // The pixels that differ between two frames' draw calls: those of every call
  // that is not the same in both, at the same place in the order.
  static DirtyRegion Between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after);

 private:
  void MergeClosest();
  std::vector<Rect> rects_;
};

}  // namespace quorvel
