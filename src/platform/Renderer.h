#pragma once
// What the widget tree needs from a drawing back end. Coordinates are pixels.
#include <span>
#include <string>

#include "platform/base/Geometry.h"

namespace quorvel {

class Text;
class Image;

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
  // Draws a shape in one go when the back end can (e.g. from a cached texture);
  // false means "send me triangles instead".
  virtual bool DrawShape(const Image& /*image*/, const Rect& /*px*/, float /*alpha*/, float /*pixelsPerUnit*/) {
    return false;
  }
  // Back ends that can redraw part of a frame (dirty rectangles) say so; a partial
  // frame begins here instead of BeginFrame, and draws only inside area.
  virtual bool DrawsInPart() const { return false; }
  virtual void BeginPartialFrame(Color clear, const Rect& /*area*/) { BeginFrame(clear); }
  // The pixels DrawText would cover (renderers that draw in part know exactly).
  virtual Rect TextBounds(const Text& /*text*/, const Rect& px, float /*pixelSize*/) { return px; }
  virtual void PushClip(const Rect& px) = 0;
  virtual void PopClip() = 0;
  virtual void EndFrame() = 0;

  // The pixel size that fits the text into px (auto-sized texts shrink to fit).
  int FitTextSize(const Text& text, const Rect& px, float pixelSize);
  // The part of a node's rect px that its text may use: without its side padding
  // (pixelsPerUnit converts the padding to pixels).
  static Rect TextArea(const Text& text, const Rect& px, float pixelsPerUnit);

 protected:
  // Top-left corner of a w x h block aligned inside px as the text asks.
  static Vec2 PlaceText(const Text& text, const Rect& px, int w, int h);
};

}  // namespace quorvel
