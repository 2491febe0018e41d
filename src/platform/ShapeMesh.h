#pragma once
// Turns an Image's shape into triangles with a soft one-pixel edge, so shapes
// look smooth without multisampling.
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/Renderer.h"

namespace quorvel {

class Image;

// The triangles of one drawing of a shape, with what they were made from.
struct ShapeMeshCache {
  struct Key {
    int shape, starPoints, fillMethod;
    float cornerRadius, starInnerRatio, ringThickness, rotation, fillAmount, alpha, pixelsPerUnit;
    Color color, gradientBottom;
    Rect px;
    bool operator==(const Key&) const = default;
  };
  Key key;
  std::vector<Vec2> points;
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

class ShapeMesh {
 public:
  // Appends the image drawn in `px` (pixels) with overall alpha to the buffers.
  // The triangles are kept with the image and made again only when anything they
  // depend on changed (a shape moves, resizes, changes colour).
  static void Append(const Image& image, const Rect& px, float alpha, float pixelsPerUnit,
                     std::vector<Vertex>& vertices, std::vector<int>& indices);
  // The same, made afresh every call.
  static void Build(const Image& image, const Rect& px, float alpha, float pixelsPerUnit,
                    std::vector<Vertex>& vertices, std::vector<int>& indices);
  // Outline of the shape in pixels, clockwise on screen (y down).
  static void Outline(const Image& image, const Rect& px, float pixelsPerUnit, std::vector<Vec2>& out);
  // Ear-clipping triangulation of a simple polygon; indices into `poly`.
  static void Triangulate(const std::vector<Vec2>& poly, std::vector<int>& out);
};

}  // namespace quorvel
