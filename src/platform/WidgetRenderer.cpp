#include "platform/WidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FrameSignature.h"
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
  Rect visible{0, 0, static_cast<float>(engine_.screenWidth()), static_cast<float>(engine_.screenHeight())};
  if (area) visible = visible.Overlaps(*area) ? visible.Intersection(*area) : Rect{};
  if (letterboxed) visible = visible.Overlaps(canvas.canvasPx) ? visible.Intersection(canvas.canvasPx) : Rect{};
  Node& root = engine_.root();
  Visit(root, NodeTransform{}, root.size(), 1.0f, visible);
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

void WidgetRenderer::DrawImage(const Image& image, const Rect& px, float alpha, float pixelsPerUnit,
                               const Rect& visible) {
  // Shapes off the screen, outside their clip or the part being drawn cost nothing.
  if (px.x > engine_.screenWidth() || px.y > engine_.screenHeight() || px.x + px.w < 0 || px.y + px.h < 0) return;
  if (!FrameSignature::ShapeBounds(image, px).Overlaps(visible)) return;
  if (indices_.empty() && renderer_.DrawShape(image, px, alpha, pixelsPerUnit)) return;
  if (!indices_.empty()) {
    // Keep draw order: shapes the back end draws itself go after the pending triangles.
    Flush();
    if (renderer_.DrawShape(image, px, alpha, pixelsPerUnit)) return;
  }
  ShapeMesh::Append(image, px, alpha, pixelsPerUnit, vertices_, indices_);
}

void WidgetRenderer::Visit(Node& node, const NodeTransform& tIn, Vec2 size, float alphaIn, const Rect& visible) {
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
  if (node.image() && node.image()->visible) DrawImage(*node.image(), px, alpha, k_ * t.scale.x, visible);
  if (node.text() && !node.text()->text.empty()) {
    Flush();
    const Text& text = *node.text();
    const float pixelSize = text.fontSize * t.scale.y * k_;
    if (MayShow(text, px, pixelSize, visible))
      renderer_.DrawText(text, Renderer::TextArea(text, px, t.scale.x * k_), pixelSize, alpha);
  }
  Rect inside = visible;
  if (node.clipChildren) {
    Flush();
    // As the renderers clip: out to whole pixels. Nothing shows inside an empty clip.
    const float x0 = std::floor(px.x), y0 = std::floor(px.y);
    const Rect clip{x0, y0, std::ceil(px.x + px.w) - x0, std::ceil(px.y + px.h) - y0};
    if (!clip.Overlaps(visible)) return;
    inside = clip.Intersection(visible);
    renderer_.PushClip(px);
  }
  for (const auto& c : node.children())
    if (c->activeSelf()) Visit(*c, c->ChildTransform(t, size), c->LocalSize(size), alpha, inside);
  if (node.clipChildren) {
    Flush();
    renderer_.PopClip();
  }
}

// Whether a text may reach into the visible part: it can run past its rect (a long
// word, more lines), but no further than a pixel size a byte across and down.
bool WidgetRenderer::MayShow(const Text& text, const Rect& px, float pixelSize, const Rect& visible) {
  const float reach = static_cast<float>(text.text.size()) * std::max(pixelSize, 1.0f) * 1.5f + 4;
  return Rect{px.x - reach, px.y - reach, px.w + 2 * reach, px.h + 2 * reach}.Overlaps(visible);
}

}  // namespace quorvel
