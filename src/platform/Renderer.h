#pragma once
// What the widget tree needs from a drawing back end. Coordinates are pixels.
#include <span>
#include <string>

#include "platform/Geometry.h"

namespace quorvel {

class Text;

struct Vertex {
  Vec2 position;
  Color color;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) = 0;
  // Draws the text inside `px`, with the given pixel font size and overall alpha.
  virtual void DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) = 0;
  // Width and height in pixels of one line (or wrapped block when wrapWidth > 0).
  virtual Vec2 MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) = 0;
  virtual void PushClip(const Rect& px) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;
};

}  // namespace quorvel
