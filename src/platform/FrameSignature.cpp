/*
 * Reduces a frame's draw calls to one running 64-bit hash, from which Engine tells whether the
 * tree would look different. BeginFrame() restarts the hash, and each later call folds in a tag
 * for its kind and then its arguments, so the order of calls counts. A property that affects
 * drawing has to be added here, or a change to it alone causes no redraw.
 */
#include "platform/FrameSignature.h"

#include "platform/Image.h"
#include "platform/Text.h"

namespace quorvel {
namespace {
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;
enum class Op : uint8_t { Triangles = 1, Text, Shape, Push, Pop };
}  // namespace

void FrameSignature::Add(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  // Works on raw bytes, so 0.0 and -0.0 count as different, which costs a needless redraw at
  // worst.
  for (size_t i = 0; i < bytes; ++i) hash_ = (hash_ ^ p[i]) * kPrime;
}

// Field by field: padding bytes would make equal frames differ.
void FrameSignature::Add(const Color& c) {
  Add(c.r);
  Add(c.g);
  Add(c.b);
  Add(c.a);
}

void FrameSignature::Add(const Rect& r) {
  Add(r.x);
  Add(r.y);
  Add(r.w);
  Add(r.h);
}

void FrameSignature::Add(const std::string& s) {
  // The length marks where the text ends, so its bytes cannot run into the fields that follow.
  Add(s.size());
  Add(s.data(), s.size());
}

void FrameSignature::BeginFrame(Color clear) {
  hash_ = kOffset;
  Add(clear);
}

void FrameSignature::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
  Add(Op::Triangles);
  for (const Vertex& v : vertices) {
    Add(v.position.x);
    Add(v.position.y);
    Add(v.color);
  }
  Add(indices.data(), indices.size_bytes());
}

void FrameSignature::DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) {
  Add(Op::Text);
  Add(text.text);
  Add(text.fontSize);
  Add(text.bold);
  Add(text.color);
  Add(text.hAlign);
  Add(text.vAlign);
  Add(text.wrap);
  Add(text.autoSize);
  Add(text.minSize);
  Add(px);
  Add(pixelSize);
  Add(alpha);
}

bool FrameSignature::DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  Add(Op::Shape);
  Add(image.color);
  Add(image.shape);
  Add(image.cornerRadius);
  Add(image.starPoints);
  Add(image.starInnerRatio);
  Add(image.ringThickness);
  // The count keeps a varying number of points from blending with the fields after them.
  Add(image.points.size());
  for (const Vec2& p : image.points) {
    Add(p.x);
    Add(p.y);
  }
  Add(image.rotation);
  Add(image.fillMethod);
  Add(image.fillAmount);
  Add(image.gradientBottom);
  Add(px);
  Add(alpha);
  Add(pixelsPerUnit);
  return true;
}

void FrameSignature::PushClip(const Rect& px) {
  Add(Op::Push);
  Add(px);
}

void FrameSignature::PopClip() { Add(Op::Pop); }

}  // namespace quorvel
