/*
 * Derives a shape's bounding box from the fields its kind uses, and a class's region count from
 * the shapes.
 */
#include "profile/ProfilePictureArt.h"

#include <algorithm>

namespace quorvel {

Rect PictureShape::Bounds() const {
  switch (kind) {
    case PictureShapeKind::Ellipse:
    case PictureShapeKind::Ring:
      return {center.x - radius.x, center.y - radius.y, radius.x * 2, radius.y * 2};
    case PictureShapeKind::Rect:
      return rect;
    case PictureShapeKind::Polygon: {
      if (points.empty()) return {};
      float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
      for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      return {x0, y0, x1 - x0, y1 - y0};
    }
  }
  return {};
}

// Gaps count too: indices 0 and 3 give 4, while a class without shapes gives 0.
int ProfilePictureArt::RegionCount(int regionClass) const {
  int n = 0;
  for (const PictureShape& s : shapes)
    if (s.regionClass == regionClass) n = std::max(n, s.regionIndex + 1);
  return n;
}

}  // namespace quorvel
