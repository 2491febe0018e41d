/*
 * Folds the bytes of each draw call into two hashes at once, one for the whole frame and one for
 * the current call. A draw method opens with BeginOp, adds a tag and its fields, and closes with
 * EndOp, which clips the box to the innermost clip and stores it with the call's hash. BeginFrame
 * has to come first: it resets all of this.
 */
#include "platform/FrameSignature.h"

#include <algorithm>
#include <cmath>

#include "platform/Image.h"
#include "platform/Text.h"

namespace quorvel {
namespace {
constexpr uint64_t kOffset = 14695981039346656037ull;
constexpr uint64_t kPrime = 1099511628211ull;
// Hashed ahead of a call's fields, so that two kinds of call with equal field bytes still differ.
enum class Op : uint8_t { Triangles = 1, Text, Shape, Push, Pop };
}  // namespace

void FrameSignature::Add(const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t h = hash_, o = opHash_;
  for (size_t i = 0; i < bytes; ++i) {
    h = (h ^ p[i]) * kPrime;
    o = (o ^ p[i]) * kPrime;
  }
  hash_ = h;
  opHash_ = o;
}

// Leaves hash_ running. A call's own hash thus does not depend on the calls before it.
void FrameSignature::BeginOp() { opHash_ = kOffset; }

void FrameSignature::EndOp(const Rect& box) {
  Rect r = box;
  if (!clips_.empty()) {
    if (!r.Overlaps(clips_.back())) return;
    r = r.Intersection(clips_.back());
    Add(clips_.back());  // the same call under another clip may show other pixels
  }
  // Written as negations so that a NaN size is dropped too.
  if (!(r.w > 0) || !(r.h > 0)) return;
  ops_.push_back({opHash_, r});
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
  // Length first, so that the string's last bytes cannot pass for the start of the next field.
  Add(s.size());
  Add(s.data(), s.size());
}

void FrameSignature::BeginFrame(Color clear) {
  hash_ = kOffset;
  ops_.clear();
  clips_.clear();
  BeginOp();
  Add(clear);
  backdrop_ = opHash_;
}

void FrameSignature::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
  BeginOp();
  Add(Op::Triangles);
  // Inverted extremes, so that the first vertex sets all four. Vertices from x 10 to 20 end as a
  // box from 9, 12 wide.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vertex& v : vertices) {
    Add(v.position.x);
    Add(v.position.y);
    Add(v.color);
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  Add(indices.data(), indices.size_bytes());
  // A pixel of room: rasterisers round to pixel centres.
  if (!vertices.empty()) EndOp({x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2});
}

void FrameSignature::DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) {
  BeginOp();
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
  const Rect box = placer_ ? placer_->TextBounds(text, px, pixelSize) : px;
  EndOp({box.x - 1, box.y - 1, box.w + 2, box.h + 2});
}

bool FrameSignature::DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  BeginOp();
  Add(Op::Shape);
  Add(image.color);
  Add(image.shape);
  Add(image.cornerRadius);
  Add(image.starPoints);
  Add(image.starInnerRatio);
  Add(image.ringThickness);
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
  EndOp(ShapeBounds(image, px));
  return true;
}

// Where a shape can draw: its rect with a soft edge and rounding, turned about its
// centre when rotated; a polygon may reach past its rect.
Rect FrameSignature::ShapeBounds(const Image& image, const Rect& px) {
  Rect r = px;
  if (image.shape == Shape::Polygon && !image.points.empty()) {
    // Starting from the unit square keeps the whole rect in the box. With px.x 100, px.w 200 and
    // points from -0.5 to 1, it starts at 0 and is 300 wide.
    float x0 = 0, y0 = 0, x1 = 1, y1 = 1;
    for (const Vec2& p : image.points) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    r = {px.x + x0 * px.w, px.y + y0 * px.h, (x1 - x0) * px.w, (y1 - y0) * px.h};
  }
  if (image.rotation != 0) {
    // The pivot is px's centre even when a polygon has widened r. The farthest corner bounds every
    // angle: a 60 x 80 rect has reach 50 and gets a 100 x 100 box.
    const Vec2 c = px.Center();
    float reach = 0;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}})
      reach = std::max(reach, std::hypot(corner.x - c.x, corner.y - c.y));
    r = {c.x - reach, c.y - reach, 2 * reach, 2 * reach};
  }
  constexpr float kRoom = 3;
  return {r.x - kRoom, r.y - kRoom, r.w + 2 * kRoom, r.h + 2 * kRoom};
}

void FrameSignature::PushClip(const Rect& px) {
  // A clip paints nothing, so it gets no entry in ops_; what it leaves in opHash_ goes at the next
  // BeginOp.
  Add(Op::Push);
  Add(px);
  // As the renderers clip: out to whole pixels, within the clip outside.
  const float x0 = std::floor(px.x), y0 = std::floor(px.y);
  Rect r{x0, y0, std::ceil(px.x + px.w) - x0, std::ceil(px.y + px.h) - y0};
  // A clip outside its parent is still pushed, with no size, so that the matching PopClip removes
  // the right entry.
  if (!clips_.empty()) r = r.Overlaps(clips_.back()) ? r.Intersection(clips_.back()) : Rect{r.x, r.y, 0, 0};
  clips_.push_back(r);
}

void FrameSignature::PopClip() {
  Add(Op::Pop);
  if (!clips_.empty()) clips_.pop_back();
}

}  // namespace quorvel
