#pragma once
// Filled vector shape drawn in its node's rect.
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

struct ShapeMeshCache;

// An image's last triangles, kept by ShapeMesh; a copied image starts without.
class MeshSlot {
 public:
  MeshSlot();
  MeshSlot(const MeshSlot&);
  MeshSlot& operator=(const MeshSlot&);
  MeshSlot(MeshSlot&&) noexcept;
  MeshSlot& operator=(MeshSlot&&) noexcept;
  ~MeshSlot();
  std::unique_ptr<ShapeMeshCache> cache;
};

}  // namespace quorvel

namespace quorvel {

enum class Shape { Rect, RoundedRect, Circle, Star, Diamond, Polygon, Ring };
enum class FillMethod { None, Horizontal, Radial };

class Image {
 public:
  Color color;
  Shape shape = Shape::Rect;
  float cornerRadius = 0;       // RoundedRect, layout units
  int starPoints = 5;           // Star
  float starInnerRatio = 0.45f; // Star
  float ringThickness = 0.15f;  // Ring, share of the radius
  std::vector<Vec2> points;     // Polygon, 0..1 across the rect, any simple polygon
  float rotation = 0;           // degrees, around the rect's centre (drawing only)
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;      // Horizontal: share of the width; Radial: share of the turn, clockwise from 12
  Color gradientBottom{0, 0, 0, 0}; // when alpha > 0: a vertical gradient to this colour
  bool visible = true;
  mutable MeshSlot mesh;

  Image& RoundedRect(float radius) { shape = Shape::RoundedRect; cornerRadius = radius; return *this; }
  Image& Circle() { shape = Shape::Circle; return *this; }
  Image& Star(int pointsCount = 5, float innerRatio = 0.45f) {
    shape = Shape::Star; starPoints = pointsCount; starInnerRatio = innerRatio; return *this;
  }
  Image& Diamond() { shape = Shape::Diamond; return *this; }
  Image& Ring(float thickness) { shape = Shape::Ring; ringThickness = thickness; return *this; }
  Image& Polygon(std::vector<Vec2> pts) { shape = Shape::Polygon; points = std::move(pts); return *this; }
};

}  // namespace quorvel
