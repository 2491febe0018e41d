#pragma once
// A Renderer that draws nothing: it folds every draw call of a frame into one
// number. Two frames with the same signature show the same pixels, which is how
// the loop knows that a frame need not be drawn and presented at all. It also
// keeps each call's own hash and pixel box, so that the changed part of a frame
// can be found (DirtyRegion::Between).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/DirtyRegion.h"
#include "platform/Renderer.h"

namespace quorvel {

class FrameSignature : public Renderer {
 public:
  uint64_t value() const { return hash_; }
  // The frame's draw calls that touch pixels, in order; and what they draw on.
  const std::vector<DrawOp>& ops() const { return ops_; }
  uint64_t backdrop() const { return backdrop_; }
  // Where text lands depends on the font: the renderer that will draw it says
  // (nullptr: the text's rect).
  void SetTextPlacer(Renderer* placer) { placer_ = placer; }
  // Where a shape drawn in px can put pixels.
  static Rect ShapeBounds(const Image& image, const Rect& px);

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
  void BeginOp();
  // Ends the call begun last: its box, clipped, goes into ops() unless empty.
  void EndOp(const Rect& box);

  uint64_t hash_ = 0;
  uint64_t opHash_ = 0;
  uint64_t backdrop_ = 0;
  std::vector<DrawOp> ops_;
  std::vector<Rect> clips_;
  Renderer* placer_ = nullptr;
};

}  // namespace quorvel
