#include "platform/WidgetRenderer.h"

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/ShapeMesh.h"
#include "platform/Text.h"

namespace quorvel {

void WidgetRenderer::Draw(Color clear) {
  k_ = engine_.pixelsPerUnit();
  thread_local std::vector<Vertex> vbuf;
  thread_local std::vector<int> ibuf;
  vertices_.swap(vbuf);
  indices_.swap(ibuf);
  vertices_.clear();
  indices_.clear();
  renderer_.BeginFrame(clear);
  Node& root = engine_.root();
  Visit(root, NodeTransform{}, root.size(), 1.0f);
  Flush();
  renderer_.EndFrame();
  vertices_.swap(vbuf);
  indices_.swap(ibuf);
}

void WidgetRenderer::Flush() {
  if (!indices_.empty()) renderer_.DrawTriangles(vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void WidgetRenderer::DrawImage(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  // Off-screen shapes cost nothing.
  if (px.x > engine_.screenWidth() || px.y > engine_.screenHeight() || px.x + px.w < 0 || px.y + px.h < 0) return;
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
  const Rect px{t.origin.x * k_, t.origin.y * k_, size.x * t.scale.x * k_, size.y * t.scale.y * k_};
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
