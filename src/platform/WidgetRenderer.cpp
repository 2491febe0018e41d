#include "platform/WidgetRenderer.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ShapeMesh.h"
#include "platform/Text.h"

namespace quorvel {

void WidgetRenderer::Draw(Color clear, std::span<const Rect> areas) {
  if (areas.empty()) {
    DrawPass(clear, nullptr);
    return;
  }
  for (const Rect& area : areas) DrawPass(clear, &area);
}

void WidgetRenderer::DrawPass(Color clear, const Rect* area) {
  area_ = area;
  const CanvasMapping& canvas = engine_.canvas();
  const bool letterboxed = canvas.letterboxed(engine_.screenWidth());
  k_ = canvas.pixelsPerUnit;
  origin_ = {canvas.canvasPx.x, canvas.canvasPx.y};
  thread_local std::vector<Vertex> vbuf;
  thread_local std::vector<int> ibuf;
  vertices_.swap(vbuf);
  indices_.swap(ibuf);
  vertices_.clear();
  indices_.clear();
  const Color backdrop = letterboxed ? palette::letterbox : clear;
  if (area)
    renderer_.BeginPartialFrame(backdrop, *area);
  else
    renderer_.BeginFrame(backdrop);
  if (letterboxed) {
    // Nodes that slide in from outside the layout stay off the bars.
    FillCanvas(clear);
    renderer_.PushClip(canvas.canvasPx);
  }
  Node& root = engine_.root();
  Visit(root, NodeTransform{}, root.size(), 1.0f);
  Flush();
  if (letterboxed) renderer_.PopClip();
  renderer_.EndFrame();
  vertices_.swap(vbuf);
  indices_.swap(ibuf);
}

void WidgetRenderer::FillCanvas(Color clear) {
  const Rect& r = engine_.canvas().canvasPx;
  const Vertex quad[] = {{{r.x, r.y}, clear}, {{r.x + r.w, r.y}, clear}, {{r.x + r.w, r.y + r.h}, clear},
                         {{r.x, r.y + r.h}, clear}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  renderer_.DrawTriangles(quad, indices);
}

void WidgetRenderer::Flush() {
  if (!indices_.empty()) renderer_.DrawTriangles(vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void WidgetRenderer::DrawImage(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  // Off-screen shapes cost nothing, nor those outside the part being drawn (with
  // room for a soft edge; a rotated one may reach to its rect's half diagonal).
  if (px.x > engine_.screenWidth() || px.y > engine_.screenHeight() || px.x + px.w < 0 || px.y + px.h < 0) return;
  if (area_ && image.shape != Shape::Polygon) {
    const float room = 3 + (image.rotation != 0 ? std::max(px.w, px.h) * 0.5f : 0.0f);
    if (!Rect{px.x - room, px.y - room, px.w + 2 * room, px.h + 2 * room}.Overlaps(*area_)) return;
  }
  if (indices_.empty() && renderer_.DrawShape(image, px, alpha, pixelsPerUnit)) return;
  if (!indices_.empty()) {
    // Keep draw order: shapes the back end draws itself go after the pending triangles.
    Flush();
    if (renderer_.DrawShape(image, px, alpha, pixelsPerUnit)) return;
  }
  ShapeMesh::Append(image, px, alpha, pixelsPerUnit, vertices_, indices_);
}

void WidgetRenderer::Visit(Node& node, const NodeTransform& tIn, Vec2 size, float alphaIn) {
  const float alpha = alphaIn * node.alpha;
  if (alpha <= 0.001f) return;
  NodeTransform t = tIn;
  if (node.button() && node.button()->pressed) {
    // A held button shrinks a little around its centre.
    const float s = node.button()->pressedScale;
    const Vec2 c{t.origin.x + size.x * t.scale.x * 0.5f, t.origin.y + size.y * t.scale.y * 0.5f};
    t.scale = t.scale * s;
    t.origin = {c.x - size.x * t.scale.x * 0.5f, c.y - size.y * t.scale.y * 0.5f};
  }
  const Rect px{origin_.x + t.origin.x * k_, origin_.y + t.origin.y * k_, size.x * t.scale.x * k_,
                size.y * t.scale.y * k_};
  if (node.image() && node.image()->visible) DrawImage(*node.image(), px, alpha, k_ * t.scale.x);
  if (node.text() && !node.text()->text.empty()) {
    Flush();
    renderer_.DrawText(*node.text(), Renderer::TextArea(*node.text(), px, t.scale.x * k_),
                       node.text()->fontSize * t.scale.y * k_, alpha);
  }
  if (node.clipChildren) {
    Flush();
    renderer_.PushClip(px);
  }
  for (const auto& c : node.children())
    if (c->activeSelf()) Visit(*c, c->ChildTransform(t, size), c->LocalSize(size), alpha);
  if (node.clipChildren) {
    Flush();
    renderer_.PopClip();
  }
}

}  // namespace quorvel
