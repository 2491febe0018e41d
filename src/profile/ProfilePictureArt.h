#pragma once
// One profile picture as drawn: its box and its shapes in drawing order, each
// either a paintable region (size class and index) or a fixed colour.
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

enum class PictureShapeKind { Ellipse, Rect, Polygon, Ring };

struct PictureShape {
  PictureShapeKind kind = PictureShapeKind::Rect;
  Vec2 center;               // Ellipse, Ring
  Vec2 radius;               // Ellipse, Ring
  float thickness = 0;       // Ring: the band lies inside the radius
  Rect rect;                 // Rect
  float corner = 0;          // Rect
  std::vector<Vec2> points;  // Polygon
  // Paint: regionClass is -1 for a fixed colour, else 0 (S), 1 (M) or 2 (L).
  int regionClass = -1;
  int regionIndex = -1;
  Color color;

  bool paintable() const { return regionClass >= 0; }
  // The shape's bounding box in picture units.
  Rect Bounds() const;
};

struct ProfilePictureArt {
  std::string name;
  Vec2 size{100, 100};
  std::vector<PictureShape> shapes;
  // Number of regions of each class (highest index + 1).
  int RegionCount(int regionClass) const;
};

}  // namespace quorvel
