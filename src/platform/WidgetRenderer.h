#pragma once
// Walks the active tree in draw order and sends it to a Renderer, batching
// shapes into as few triangle lists as text and clipping allow.
#include <span>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/Node.h"
#include "platform/Renderer.h"

namespace quorvel {

class Engine;
class Image;
class Text;

class WidgetRenderer {
 public:
  WidgetRenderer(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {}
  // clear fills the canvas; a letterboxed window gets bars beside it. With areas,
  // only those parts of the window are drawn, one pass each.
  void Draw(Color clear, std::span<const Rect> areas = {});

 private:
  void DrawPass(Color clear, const Rect* area);
  // visible: the part of the window where this node's drawing can show.
  void Visit(Node& node, const NodeTransform& t, Vec2 size, float alpha, const Rect& visible);
  static bool MayShow(const Text& text, const Rect& px, float pixelSize, const Rect& visible);
  void Flush();
  void FillCanvas(Color clear);
  void DrawImage(const Image& image, const Rect& px, float alpha, float pixelsPerUnit, const Rect& visible);
  Engine& engine_;
  Renderer& renderer_;
  float k_ = 1;  // pixels per layout unit
  Vec2 origin_;  // the canvas's top-left corner in pixels
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace quorvel
