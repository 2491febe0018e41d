/*
 * Draws frames on the CPU into a buffer of premultiplied ARGB pixels. The draw calls only record
 * commands, already cut to the current clip; EndFrame then clears the buffer tile by tile and
 * replays the commands in order through Execute, which blits a sprite or rasterises triangles.
 * Shapes and text are cached as sprites, and the commands point into those caches until EndFrame
 * clears them. BeginFrame has to come first, since it empties the lists and prepares the clear
 * row, and the picture is complete for ReadPixels only after EndFrame.
 */
#include "platform/sdl/SoftwareRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/ShapeMesh.h"

namespace quorvel {
namespace {

constexpr uint64_t kEvictAfterFrames = 180;

// Rounded x / 255 without a division, for products of two bytes: 128 * 128 = 16384 gives 64, as
// 64.25 rounds.
inline uint32_t Div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

inline uint32_t Byte(float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// No channel comes out above its alpha, which Over relies on. Full red at alpha 0.5 gives alpha
// 128 and red 128, so 0x80800000.
inline uint32_t Premultiply(const Color& c) {
  const uint32_t a = Byte(c.a);
  return (a << 24) | (Div255(Byte(c.r) * a) << 16) | (Div255(Byte(c.g) * a) << 8) | Div255(Byte(c.b) * a);
}

// Source-over for premultiplied pixels.
inline uint32_t Over(uint32_t src, uint32_t dst) {
  const uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  const uint32_t inv = 255 - sa;
  // Works on two channels at once, each in a 16-bit lane; a product is at most 255 * 255 = 65025,
  // so even with the rounding terms nothing carries into the next lane. 0x80800000 over 0xFF0000FF
  // has inv 127 and gives 0xFF80007F.
  const uint32_t rb = (dst & 0x00FF00FF) * inv, ag = ((dst >> 8) & 0x00FF00FF) * inv;
  const uint32_t rb2 = ((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
  const uint32_t ag2 = (ag + 0x00800080 + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
  // The plain sum cannot overflow a byte: a source channel is at most sa and the scaled one at
  // most 255 - sa.
  return src + (rb2 | ag2);
}

// Multiplies all four channels by a / 255, alpha included, so a premultiplied pixel stays
// premultiplied.
inline uint32_t Scale(uint32_t p, uint32_t a) {
  const uint32_t rb = (p & 0x00FF00FF) * a, ag = ((p >> 8) & 0x00FF00FF) * a;
  return (((rb + 0x00800080 + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF) |
         ((ag + 0x00800080 + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00);
}

}  // namespace

// The buffer is at least 1 x 1 and starts opaque black. Its size is read from w_ and h_, so the
// class has to declare those before buffer_.
SoftwareRenderer::SoftwareRenderer(int width, int height)
    : w_(std::max(1, width)), h_(std::max(1, height)), buffer_(static_cast<size_t>(w_) * h_, 0xFF000000u) {}

SoftwareRenderer::~SoftwareRenderer() = default;

// One tile covers 256 * 128 pixels of 4 bytes, 128 KiB, so a replay works on that much of the
// buffer at a time.
constexpr int kTileW = 256, kTileH = 128;

void SoftwareRenderer::BeginFrame(Color clear) {
  ++frame_;
  clips_.clear();
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  // The clear alpha is forced to 255. Over keeps an opaque target opaque, so the whole buffer
  // stays so.
  clearPixel_ = 0xFF000000u | (Byte(clear.r) << 16) | (Byte(clear.g) << 8) | Byte(clear.b);
  if (clearRow_.size() != static_cast<size_t>(w_) || clearRow_.front() != clearPixel_) clearRow_.assign(w_, clearPixel_);
}

// The clip is applied now, because clips_ will have changed by the time EndFrame replays the
// command. What falls wholly outside is not recorded.
void SoftwareRenderer::Record(Command c, ClipRect b) {
  const ClipRect clip = clips_.empty() ? ClipRect{0, 0, w_, h_} : clips_.back();
  c.bounds = {std::max({b.x0, clip.x0, 0}), std::max({b.y0, clip.y0, 0}), std::min({b.x1, clip.x1, w_}),
              std::min({b.y1, clip.y1, h_})};
  if (c.bounds.x0 >= c.bounds.x1 || c.bounds.y0 >= c.bounds.y1) return;
  commands_.push_back(c);
}

// A command that spans several tiles runs once for each, cut to the tile. Coverage is worked out
// from absolute positions, so the pieces join without a seam.
void SoftwareRenderer::Execute(const Command& c, const ClipRect& tile) {
  const ClipRect r{std::max(c.bounds.x0, tile.x0), std::max(c.bounds.y0, tile.y0), std::min(c.bounds.x1, tile.x1),
                   std::min(c.bounds.y1, tile.y1)};
  if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
  if (c.sprite) {
    Blit(*c.sprite, c.x, c.y, c.alpha, r);
  } else {
    Raster(vertices_, std::span<const int>(indices_).subspan(c.firstIndex, c.indexCount), buffer_.data(), w_, h_, r);
  }
}

void SoftwareRenderer::Raster(std::span<const Vertex> v, std::span<const int> idx, uint32_t* target, int tw, int th,
                              const ClipRect& clip) {
  const int cx0 = std::max(0, clip.x0), cy0 = std::max(0, clip.y0);
  const int cx1 = std::min(tw, clip.x1), cy1 = std::min(th, clip.y1);
  // Vertices snap to 1/16 pixel so that edge functions are exact integers: two
  // triangles sharing an edge then cover each pixel along it exactly once.
  struct P {
    int64_t x, y;
  };
  auto snap = [](Vec2 v) { return P{std::llround(v.x * 16.0f), std::llround(v.y * 16.0f)}; };
  auto edge = [](P e0, P e1, int64_t x, int64_t y) { return (e1.x - e0.x) * (y - e0.y) - (e1.y - e0.y) * (x - e0.x); };
  // Decides who owns a pixel centre lying exactly on an edge. Two triangles of the same winding
  // run their shared edge in opposite directions, so the test holds for just one of them and a
  // translucent seam is not blended twice.
  auto topLeft = [](P a, P b) { return (a.y == b.y && b.x < a.x) || b.y < a.y; };
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const Vertex* p[3] = {&v[idx[t]], &v[idx[t + 1]], &v[idx[t + 2]]};
    P a = snap(p[0]->position), b = snap(p[1]->position), c = snap(p[2]->position);
    int64_t area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0) continue;
    // Swapping two corners turns the winding, so that inside always means three edge values of 0
    // or more. The vertex pointers swap too, which keeps the colours with their corners.
    if (area < 0) {
      std::swap(p[1], p[2]);
      std::swap(b, c);
      area = -area;
    }
    // The box in whole pixels: >> 4 rounds down, + 15 first rounds up, and the last + 1 makes an
    // exclusive end. A largest x of 37 (2.3 pixels) ends the loop before 4; the edge tests sort
    // out the surplus.
    const int x0 = std::max(cx0, static_cast<int>(std::min({a.x, b.x, c.x}) >> 4));
    const int x1 = std::min(cx1, static_cast<int>((std::max({a.x, b.x, c.x}) + 15) >> 4) + 1);
    const int y0 = std::max(cy0, static_cast<int>(std::min({a.y, b.y, c.y}) >> 4));
    const int y1 = std::min(cy1, static_cast<int>((std::max({a.y, b.y, c.y}) + 15) >> 4) + 1);
    if (x0 >= x1 || y0 >= y1) continue;
    const bool tl0 = topLeft(b, c), tl1 = topLeft(c, a), tl2 = topLeft(a, b);
    const Color& c0 = p[0]->color;
    const Color& c1 = p[1]->color;
    const Color& c2 = p[2]->color;
    const bool flat = c0 == c1 && c1 == c2;
    const uint32_t flatPixel = Premultiply(c0);
    if (flat && (flatPixel >> 24) == 0) continue;
    const float inv = 1.0f / static_cast<float>(area);
    for (int y = y0; y < y1; ++y) {
      // Pixels are tested at their centre, 8 sixteenths in.
      const int64_t py = static_cast<int64_t>(y) * 16 + 8;
      uint32_t* row = target + static_cast<size_t>(y) * tw;
      for (int x = x0; x < x1; ++x) {
        const int64_t px = static_cast<int64_t>(x) * 16 + 8;
        const int64_t w0 = edge(b, c, px, py), w1 = edge(c, a, px, py), w2 = edge(a, b, px, py);
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
        uint32_t src = flatPixel;
        if (!flat) {
          // The three edge values add up to area, so these weights add up to 1. Colours are mixed
          // unpremultiplied and only the result is premultiplied.
          const float l0 = static_cast<float>(w0) * inv, l1 = static_cast<float>(w1) * inv,
                      l2 = static_cast<float>(w2) * inv;
          src = Premultiply({c0.r * l0 + c1.r * l1 + c2.r * l2, c0.g * l0 + c1.g * l1 + c2.g * l2,
                             c0.b * l0 + c1.b * l1 + c2.b * l2, c0.a * l0 + c1.a * l1 + c2.a * l2});
        }
        row[x] = Over(src, row[x]);
      }
    }
  }
}

void SoftwareRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
  if (indices.empty()) return;
  Command c;
  c.firstIndex = indices_.size();
  c.indexCount = indices.size();
  // All calls share one vertex list, so indices are shifted by its length so far: with 100
  // vertices stored, index 2 becomes 102.
  const int base = static_cast<int>(vertices_.size());
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Vertex& v : vertices) {
    vertices_.push_back(v);
    x0 = std::min(x0, v.position.x);
    y0 = std::min(y0, v.position.y);
    x1 = std::max(x1, v.position.x);
    y1 = std::max(y1, v.position.y);
  }
  for (int i : indices) indices_.push_back(base + i);
  Record(c, {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), static_cast<int>(std::ceil(x1)) + 1,
             static_cast<int>(std::ceil(y1)) + 1});
}

// Notes the longest run of fully opaque pixels in each row as begin and exclusive end, for Blit to
// copy unblended. Alphas 0, 90, 255, 255, 255, 90 give {2, 5}; a row without any gives {0, 0}. Has
// to run again if the pixels change.
void SoftwareRenderer::Sprite::FindOpaqueRuns() {
  opaque.assign(static_cast<size_t>(h), {0, 0});
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels.data() + static_cast<size_t>(y) * w;
    int best = 0, bestBegin = 0, runBegin = -1;
    // Goes one past the last column, which counts as not solid, so that a run reaching the edge is
    // closed too.
    for (int x = 0; x <= w; ++x) {
      const bool solid = x < w && (row[x] >> 24) == 255;
      if (solid && runBegin < 0) runBegin = x;
      if (!solid && runBegin >= 0) {
        if (x - runBegin > best) {
          best = x - runBegin;
          bestBegin = runBegin;
        }
        runBegin = -1;
      }
    }
    opaque[static_cast<size_t>(y)] = {bestBegin, bestBegin + best};
  }
}

void SoftwareRenderer::Blit(const Sprite& s, int x, int y, uint32_t ga, const ClipRect& c) {
  const int x0 = std::max({x, c.x0, 0}), y0 = std::max({y, c.y0, 0});
  const int x1 = std::min({x + s.w, c.x1, w_}), y1 = std::min({y + s.h, c.y1, h_});
  if (x0 >= x1 || y0 >= y1 || ga == 0) return;
  for (int yy = y0; yy < y1; ++yy) {
    const uint32_t* src = s.pixels.data() + static_cast<size_t>(yy - y) * s.w + (x0 - x);
    uint32_t* dst = buffer_.data() + static_cast<size_t>(yy) * w_ + x0;
    const int n = x1 - x0;
    if (ga == 255) {
      // Blend the soft edges, copy the solid middle.
      const auto [ob, oe] = s.opaque[static_cast<size_t>(yy - y)];
      // Moves the run from sprite columns to offsets from x0 and cuts it to the visible span. With
      // x 10, x0 20, n 25 and a run of 2 to 30, cb is 0 and ce is 20. A run out of view leaves cb
      // equal to ce, so all is blended.
      const int cb = std::clamp(ob + x - x0, 0, n), ce = std::clamp(oe + x - x0, cb, n);
      for (int i = 0; i < cb; ++i) dst[i] = Over(src[i], dst[i]);
      std::copy(src + cb, src + ce, dst + cb);
      for (int i = ce; i < n; ++i) dst[i] = Over(src[i], dst[i]);
    } else {
      for (int i = 0; i < n; ++i) dst[i] = Over(Scale(src[i], ga), dst[i]);
    }
  }
}

namespace {

// Polygons are cached like the other shapes (pictures are mostly polygons, and
// ear clipping and rasterising them every frame costs); the key needs their points.
uint64_t PointsHash(const std::vector<Vec2>& points) {
  uint64_t h = 1469598103934665603ull;
  for (const Vec2& p : points) {
    // Hashes the bits of the coordinates in order, so the same points listed in another order give
    // another key.
    for (float f : {p.x, p.y}) {
      uint32_t bits;
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ull;
    }
  }
  return h;
}

}  // namespace

bool SoftwareRenderer::DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  // A turned shape is refused, except for rings and circles, which look the same at any angle and
  // use the upright sprite.
  if (image.gradientBottom.a > 0 || image.fillMethod != FillMethod::None ||
      (image.rotation != 0 && image.shape != Shape::Ring && image.shape != Shape::Circle))
    return false;
  const int w = static_cast<int>(std::lround(px.w)), h = static_cast<int>(std::lround(px.h));
  if (w <= 0 || h <= 0 || alpha * image.color.a <= 0.001f) return true;
  if (w > 4096 || h > 4096) return false;
  // Opacity is left out of the key: the sprite is baked opaque and c.alpha fades it at the blit,
  // so a fade needs no new sprites.
  const ShapeKey key{static_cast<int>(image.shape), w, h,
                     image.shape == Shape::RoundedRect ? static_cast<int>(std::lround(image.cornerRadius * pixelsPerUnit)) : 0,
                     image.shape == Shape::Star ? image.starPoints : 0,
                     image.shape == Shape::Star ? static_cast<int>(image.starInnerRatio * 1000) : 0,
                     image.shape == Shape::Ring ? static_cast<int>(image.ringThickness * 1000) : 0,
                     (Byte(image.color.r) << 16) | (Byte(image.color.g) << 8) | Byte(image.color.b),
                     image.shape == Shape::Polygon ? PointsHash(image.points) : 0};
  auto it = shapes_.find(key);
  if (it == shapes_.end()) {
    Sprite s;
    s.w = w + 2;
    s.h = h + 2;
    // Starts fully transparent, and the shape is built from (1, 1), so a pixel of room is left
    // around it for the soft edge.
    s.pixels.assign(static_cast<size_t>(s.w) * s.h, 0);
    Image opaque = image;
    opaque.color = image.color.WithAlpha(1);
    opaque.rotation = 0;
    std::vector<Vertex> v;
    std::vector<int> idx;
    ShapeMesh::Build(opaque, {1, 1, static_cast<float>(w), static_cast<float>(h)}, 1.0f, pixelsPerUnit, v, idx);
    Raster(v, idx, s.pixels.data(), s.w, s.h, {0, 0, s.w, s.h});
    s.FindOpaqueRuns();
    it = shapes_.emplace(key, std::move(s)).first;
  }
  it->second.lastUsed = frame_;
  Command c;
  // The command keeps this pointer until EndFrame, so an entry must not be removed from the cache
  // during a frame.
  c.sprite = &it->second;
  // The extra - 1 makes up for the sprite's margin: x 10 with width 20.4 gives w 20 and
  // lround(10.2) - 1 = 9.
  c.x = static_cast<int>(std::lround(px.x + (px.w - w) * 0.5f)) - 1;
  c.y = static_cast<int>(std::lround(px.y + (px.h - h) * 0.5f)) - 1;
  c.alpha = Byte(image.color.a * alpha);
  if (c.alpha > 0) Record(c, {c.x, c.y, c.x + c.sprite->w, c.y + c.sprite->h});
  return true;
}

// Returns the cached sprite or renders it; null on failure, with nothing stored, so the next call
// tries again.
const SoftwareRenderer::Sprite* SoftwareRenderer::TextSprite(const TextKey& key, HAlign align) {
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.Get(key.size, key.bold);
  if (!font) return nullptr;
  FontCache::AlignWrapped(font, align);
  const SDL_Color color{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8), static_cast<Uint8>(key.rgb),
                        255};
  SDL_Surface* raw = key.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), color, static_cast<Uint32>(key.wrap))
                                  : TTF_RenderUTF8_Blended(font, key.text.c_str(), color);
  if (!raw) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return nullptr;
  Sprite sprite;
  sprite.w = s->w;
  sprite.h = s->h;
  sprite.pixels.resize(static_cast<size_t>(s->w) * s->h);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are found through pitch, which is in bytes and may be larger than the width needs.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      const uint32_t p = row[x], a = p >> 24;
      // SDL_ttf's pixels are not premultiplied. Scale would multiply the alpha by itself as well,
      // so its top byte is masked off and the true alpha put back.
      sprite.pixels[static_cast<size_t>(y) * s->w + x] = (a << 24) | (Scale(p, a) & 0x00FFFFFF);
    }
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  sprite.lastUsed = frame_;
  sprite.FindOpaqueRuns();
  return &(texts_[key] = std::move(sprite));
}

Vec2 SoftwareRenderer::MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) {
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
  if (text.empty()) return {0, 0};
  if (wrapWidth > 0) {
    // Rendered only for its size, with colour 0; a draw in another colour makes its own sprite.
    const Sprite* s = TextSprite({text, size, static_cast<int>(wrapWidth), 1, bold, 0}, HAlign::Center);
    return s ? Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} : Vec2{};
  }
  return fonts_.LineSize(text, size, bold);
}

void SoftwareRenderer::DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) {
  const int size = FitTextSize(text, px, pixelSize);
  const Sprite* s = TextSprite({text.text, size, text.wrap ? std::max(1, static_cast<int>(px.w)) : 0,
                                static_cast<int>(text.hAlign), text.bold,
                                (Byte(text.color.r) << 16) | (Byte(text.color.g) << 8) | Byte(text.color.b)},
                               text.hAlign);
  if (!s) return;
  const Vec2 at = PlaceText(text, px, s->w, s->h);
  Command c;
  c.sprite = s;
  c.x = static_cast<int>(at.x);
  c.y = static_cast<int>(at.y);
  c.alpha = Byte(text.color.a * alpha);
  if (c.alpha > 0) Record(c, {c.x, c.y, c.x + s->w, c.y + s->h});
}

void SoftwareRenderer::PushClip(const Rect& px) {
  // Rounds outwards, so that partly covered pixels are kept. Clips that do not overlap give an end
  // before the start; Record drops whatever is drawn under it, and a further push can only shrink
  // it.
  ClipRect r{static_cast<int>(std::floor(px.x)), static_cast<int>(std::floor(px.y)),
             static_cast<int>(std::ceil(px.x + px.w)), static_cast<int>(std::ceil(px.y + px.h))};
  if (!clips_.empty()) {
    const ClipRect& o = clips_.back();
    r = {std::max(r.x0, o.x0), std::max(r.y0, o.y0), std::min(r.x1, o.x1), std::min(r.y1, o.y1)};
  }
  clips_.push_back(r);
}

void SoftwareRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

template <typename Map>
void SoftwareRenderer::Evict(Map& map) {
  for (auto it = map.begin(); it != map.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames)
      it = map.erase(it);
    else
      ++it;
  }
}

void SoftwareRenderer::EndFrame() {
  for (int ty = 0; ty < h_; ty += kTileH) {
    for (int tx = 0; tx < w_; tx += kTileW) {
      const ClipRect tile{tx, ty, std::min(tx + kTileW, w_), std::min(ty + kTileH, h_)};
      for (int y = tile.y0; y < tile.y1; ++y)
        std::copy_n(clearRow_.data() + tile.x0, tile.x1 - tile.x0, buffer_.data() + static_cast<size_t>(y) * w_ + tile.x0);
      // Commands run in the order they were recorded, in every tile, so later draws land on top.
      for (const Command& c : commands_)
        if (c.bounds.x0 < tile.x1 && c.bounds.x1 > tile.x0 && c.bounds.y0 < tile.y1 && c.bounds.y1 > tile.y0)
          Execute(c, tile);
    }
  }
  // Comes before the eviction, since commands point at the sprites that may be erased.
  commands_.clear();
  if (frame_ % 60 == 0) {
    Evict(shapes_);
    Evict(texts_);
  }
}

// Writes R, G, B, A bytes by shifting, whatever the machine's byte order. Colours need no
// unpremultiplying, as the buffer is opaque.
void SoftwareRenderer::ReadPixels(std::vector<unsigned char>& rgba) const {
  rgba.resize(buffer_.size() * 4);
  for (size_t i = 0; i < buffer_.size(); ++i) {
    const uint32_t p = buffer_[i];
    rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
    rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
    rgba[i * 4 + 2] = static_cast<unsigned char>(p);
    rgba[i * 4 + 3] = 255;
  }
}

}  // namespace quorvel
