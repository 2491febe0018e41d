/*
 * Collects changed rectangles and keeps their number small by merging. Between() compares two
 * lists of draw calls and feeds the boxes of differing calls to Add(), which rounds, merges with
 * neighbours and, above kMaxRects, calls MergeClosest(). That in turn puts its result back through
 * Add(), so the stored rectangles stay at least kMergeGap apart until they are clipped.
 */
#include "platform/DirtyRegion.h"

#include <cmath>
#include <limits>

namespace quorvel {
namespace {

Rect Union(const Rect& a, const Rect& b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

bool Near(const Rect& a, const Rect& b) {
  // The gap is measured on both axes, and the tests are strict: 23 pixels apart merges, 24 does
  // not.
  const float g = DirtyRegion::kMergeGap;
  return a.x - g < b.x + b.w && b.x - g < a.x + a.w && a.y - g < b.y + b.h && b.y - g < a.y + a.h;
}

}  // namespace

void DirtyRegion::Add(const Rect& in) {
  // Written as negations so that a NaN size is rejected too.
  if (!(in.w > 0) || !(in.h > 0)) return;
  // Rounds the edges, not the size: x 10.4 with width 5.2 covers 10 to 16, so the width becomes 6.
  const float x0 = std::floor(in.x), y0 = std::floor(in.y);
  Rect r{x0, y0, std::ceil(in.x + in.w) - x0, std::ceil(in.y + in.h) - y0};
  // A merged rect may now reach others: merge until none is near.
  for (size_t i = 0; i < rects_.size();) {
    if (Near(rects_[i], r)) {
      r = Union(rects_[i], r);
      rects_.erase(rects_.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects_.push_back(r);
  while (rects_.size() > kMaxRects) MergeClosest();
}

void DirtyRegion::MergeClosest() {
  size_t bi = 0, bj = 1;
  float best = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < rects_.size(); ++i)
    for (size_t j = i + 1; j < rects_.size(); ++j) {
      const Rect u = Union(rects_[i], rects_[j]);
      // The extra area a merge would cover; the pair that wastes least is joined.
      const float growth = u.w * u.h - rects_[i].w * rects_[i].h - rects_[j].w * rects_[j].h;
      if (growth < best) {
        best = growth;
        bi = i;
        bj = j;
      }
    }
  const Rect u = Union(rects_[bi], rects_[bj]);
  // bj is greater than bi, so erasing it first leaves the index bi valid.
  rects_.erase(rects_.begin() + static_cast<long>(bj));
  rects_.erase(rects_.begin() + static_cast<long>(bi));
  // The union may now be near another rectangle, hence Add(). Two were removed for this one, so
  // the recursion ends.
  Add(u);
}

void DirtyRegion::ClipTo(const Rect& r) {
  std::vector<Rect> kept;
  for (const Rect& d : rects_)
    if (d.Overlaps(r)) kept.push_back(d.Intersection(r));
  rects_.swap(kept);
}

float DirtyRegion::area() const {
  float a = 0;
  // A plain sum counts no pixel twice, because Add() leaves no overlaps.
  for (const Rect& r : rects_) a += r.w * r.h;
  return a;
}

DirtyRegion DirtyRegion::Between(const std::vector<DrawOp>& before, const std::vector<DrawOp>& after) {
  DirtyRegion d;
  // The calls both frames share at the start and at the end; between them, calls
  // pair up one to one when as many were made (the usual case: something moved or
  // changed colour), and otherwise all of them count.
  size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  // The limit keeps the tail from reaching into the head when calls repeat.
  size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const size_t endBefore = before.size() - tail, endAfter = after.size() - tail;
  if (endBefore - head == endAfter - head) {
    for (size_t i = head; i < endBefore; ++i)
      if (!(before[i] == after[i])) {
        // Both boxes are needed: the old place must be repaired and the new one painted.
        d.Add(before[i].box);
        d.Add(after[i].box);
      }
  } else {
    for (size_t i = head; i < endBefore; ++i) d.Add(before[i].box);
    for (size_t i = head; i < endAfter; ++i) d.Add(after[i].box);
  }
  return d;
}

}  // namespace quorvel
