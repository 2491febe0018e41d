#pragma once
// A Renderer that draws nothing: it folds every draw call of a frame into one
// number. Two frames with the same signature show the same pixels, which is how
// the loop knows that a frame need not be drawn and presented at all.
#include <cstdint>
#include <string>

#include "platform/Renderer.h"

namespace quorvel {

class FrameSignature : public Renderer {
 public:
  uint64_t value() const { return hash_; }

  void BeginFrame(Color clear) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
  void DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) override;
  Vec2 MeasureText(const std::string&, float, bool, float) override { return {}; }
  // Shapes are taken whole: cheaper than their triangles and just as exact.
  bool DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) override;
  void PushClip(const Rect& px) override;
  void PopClip() override;
  void EndFrame() override {}

 private:
  void Add(const void* data, size_t bytes);
  template <typename T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  void Add(const Color& c);
  void Add(const Rect& r);
  void Add(const std::string& s);

  uint64_t hash_ = 0;
};

}  // namespace quorvel
