/*
 * Draws a frame through an SDL_Renderer: triangles go straight to SDL_RenderGeometry, while text
 * and simple shapes are rendered once into textures and copied from then on. A frame starts with
 * BeginFrame or BeginPartialFrame, which set the clip state that PushClip and PopClip narrow and
 * widen. Both caches are keyed by what changes the pixels, and a hit stamps the entry with the
 * frame number, by which EndFrame drops entries long out of use. Nothing here presents the frame;
 * TakeDrawnAreas tells the caller which parts were redrawn.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/ShapeMesh.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

// Tested only when the frame number is a multiple of 60, so an entry goes 181 to 240 frames after
// its last use: one used in frame 10 stays at frame 180 and goes at 240.
constexpr uint64_t kEvictAfterFrames = 180;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Rounds outwards, so that a partly covered pixel counts as inside: x 10.4 with width 5.2 ends at
// 15.6 and gives x 10, width 6.
SDL_Rect ToSdl(const Rect& r) {
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool inPart) : renderer_(renderer), inPart_(inPart) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The renderer is borrowed and not freed here. Its textures die with it, so this object has to go
// first.
SdlRenderer::~SdlRenderer() {
  for (auto& [k, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : shapes_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::BeginFrame(Color clear) {
  ++frame_;
  clips_.clear();
  area_.reset();
  drewWhole_ = true;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderClear(renderer_);
}

void SdlRenderer::BeginPartialFrame(Color clear, const Rect& area) {
  ++frame_;
  clips_.clear();
  // Only inside the window: the front end sends these parts to the screen.
  SDL_Rect whole{0, 0, 0, 0}, part = ToSdl(area), inside{0, 0, 0, 0};
  SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
  // An area wholly outside leaves an empty rectangle, not an unset one: ApplyClip then blocks all
  // drawing, where an unset area would open the whole window.
  if (!SDL_IntersectRect(&whole, &part, &inside)) inside = {0, 0, 0, 0};
  area_ = inside;
  if (inside.w > 0 && inside.h > 0) drawnAreas_.push_back(inside);
  ApplyClip();
  // A clear would ignore the clip: the part is filled instead.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
  SDL_RenderFillRect(renderer_, &*area_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Hands the list over and starts a new one. A whole frame since the last call outweighs any parts,
// so the list is then dropped and an empty one returned.
std::vector<SDL_Rect> SdlRenderer::TakeDrawnAreas() {
  std::vector<SDL_Rect> out;
  if (!drewWhole_) out.swap(drawnAreas_);
  drawnAreas_.clear();
  drewWhole_ = false;
  return out;
}

void SdlRenderer::DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) {
  sdlVertices_.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    sdlVertices_[i] = {{v.position.x, v.position.y},
                       {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                       {0, 0}};
  }
  SDL_RenderGeometry(renderer_, nullptr, sdlVertices_.data(), static_cast<int>(sdlVertices_.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

// Finds the text in the cache or renders it. A failure returns null and stores nothing, so the
// next call tries again. The pointer is into a std::map, whose entries stay put when others are
// added; it holds until EvictUnused removes the entry.
const SdlRenderer::CachedText* SdlRenderer::Rendered(const TextKey& key, HAlign align) {
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.Get(key.size, key.bold);
  if (!font) return nullptr;
  FontCache::AlignWrapped(font, align);
  // The colour is baked in: tinting on every copy takes the slow blit path.
  const SDL_Color white{static_cast<Uint8>(key.rgb >> 16), static_cast<Uint8>(key.rgb >> 8), static_cast<Uint8>(key.rgb), 255};
  SDL_Surface* s = key.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, static_cast<Uint32>(key.wrap))
                                : TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
  if (!s) return nullptr;
  CachedText c;
  c.texture = SDL_CreateTextureFromSurface(renderer_, s);
  c.w = s->w;
  c.h = s->h;
  c.lastUsed = frame_;
  SDL_FreeSurface(s);
  if (!c.texture) return nullptr;
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return &(textures_[key] = c);
}

Vec2 SdlRenderer::MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) {
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
  if (text.empty()) return {0, 0};
  // Wrapped text is measured by rendering it. The texture stays cached as white and centred, so a
  // later draw reuses it only if colour and alignment match too.
  if (wrapWidth > 0) {
    const CachedText* c = Rendered({text, size, bold, static_cast<int>(wrapWidth), static_cast<int>(HAlign::Center), 0xFFFFFF}, HAlign::Center);
    return c ? Vec2{static_cast<float>(c->w), static_cast<float>(c->h)} : Vec2{};
  }
  return fonts_.LineSize(text, size, bold);
}

// DrawText and TextBounds both come through here, so the bounds are those of the very texture that
// is drawn. A wrap of 0 means no wrapping to Rendered, hence at least 1 for wrapped text in a box
// narrower than a pixel.
const SdlRenderer::CachedText* SdlRenderer::RenderedFor(const Text& text, const Rect& px, float pixelSize) {
  const int size = FitTextSize(text, px, pixelSize);
  return Rendered({text.text, size, text.bold, text.wrap ? std::max(1, static_cast<int>(px.w)) : 0,
                   static_cast<int>(text.hAlign),
                   (Uint32(Byte(text.color.r)) << 16) | (Uint32(Byte(text.color.g)) << 8) | Byte(text.color.b)},
                  text.hAlign);
}

Rect SdlRenderer::TextBounds(const Text& text, const Rect& px, float pixelSize) {
  const CachedText* c = text.text.empty() ? nullptr : RenderedFor(text, px, pixelSize);
  if (!c) return {px.x, px.y, 0, 0};
  const Vec2 at = PlaceText(text, px, c->w, c->h);
  return {at.x, at.y, static_cast<float>(c->w), static_cast<float>(c->h)};
}

void SdlRenderer::DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) {
  const CachedText* c = RenderedFor(text, px, pixelSize);
  if (!c) return;
  const Vec2 at = PlaceText(text, px, c->w, c->h);
  // Opacity is not in the key, so one texture serves every step of a fade. The modulation stays on
  // the shared texture and has to be set before each copy.
  SDL_SetTextureAlphaMod(c->texture, Byte(text.color.a * alpha));
  const SDL_FRect dst{at.x, at.y, static_cast<float>(c->w), static_cast<float>(c->h)};
  SDL_RenderCopyF(renderer_, c->texture, nullptr, &dst);
}

// Shapes are drawn once, white, into a texture (with a pixel of room for the soft
// edge) and then copied tinted: far cheaper than rasterising triangles every frame.
// A translucent colour goes into the pixels too, so that the copy to the screen
// needs no alpha modulation (the software renderer's slow path). Copied, not drawn
// translucent: the shape's triangles overlap along their seams.
SDL_Texture* SdlRenderer::BakeAlpha(SDL_Texture* opaque, const ShapeKey& key, Uint8 alpha) {
  SDL_Texture* baked =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w + 2, key.h + 2);
  if (!baked) return opaque;
  SDL_SetRenderTarget(renderer_, baked);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, (key.rgb >> 16) & 0xFF, (key.rgb >> 8) & 0xFF, key.rgb & 0xFF, 0);
  SDL_RenderClear(renderer_);
  // With blending off the copy overwrites: the colour passes unchanged and each pixel's alpha is
  // scaled by alpha / 255, so a solid 255 becomes 128 for alpha 128 and the soft edge fades in
  // step.
  SDL_SetTextureBlendMode(opaque, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(opaque, alpha);
  SDL_RenderCopy(renderer_, opaque, nullptr, nullptr);
  SDL_DestroyTexture(opaque);
  return baked;
}

SDL_Texture* SdlRenderer::ShapeTexture(const Image& image, const ShapeKey& key, float pixelsPerUnit) {
  auto it = shapes_.find(key);
  if (it != shapes_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  // The margin makes the texture 2 pixels larger each way; the target rectangle in DrawShape has
  // to match.
  SDL_Texture* tex =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w + 2, key.h + 2);
  if (!tex) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, tex);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(image.color.r), Byte(image.color.g), Byte(image.color.b), 0);  // clear, same colour: soft edges keep it
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The colour is baked in: tinting on every copy takes the slow blit path.
  Image white = image;
  white.color = image.color.WithAlpha(1);
  // Drawn upright: DrawShape turns the copy, so one texture serves all angles.
  white.rotation = 0;
  std::vector<Vertex> v;
  std::vector<int> idx;
  ShapeMesh::Build(white, {1, 1, static_cast<float>(key.w), static_cast<float>(key.h)}, 1.0f, pixelsPerUnit, v, idx);
  DrawTriangles(v, idx);
  // The key's top byte is the image's own alpha, and 255 needs no second pass. The alpha given to
  // DrawShape is not in the key and is applied at the copy.
  if (key.rgb >> 24 != 255) tex = BakeAlpha(tex, key, Byte(image.color.a));
  SDL_SetRenderTarget(renderer_, previous);
  // The frame's clip was lifted so that it could not cut the bake; this puts it back.
  ApplyClip();
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  CachedText c;
  c.texture = tex;
  c.w = key.w + 2;
  c.h = key.h + 2;
  c.lastUsed = frame_;
  shapes_[key] = c;
  return tex;
}

// Returns true when the shape is dealt with, also when there was nothing to see, and false when
// nothing was drawn and the shape is left to the caller.
bool SdlRenderer::DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) {
  // Gradients, free polygons and partial fills change too often or too freely to cache.
  if (image.gradientBottom.a > 0 || image.shape == Shape::Polygon || image.fillMethod != FillMethod::None)
    return false;
  const int w = static_cast<int>(std::lround(px.w)), h = static_cast<int>(std::lround(px.h));
  if (w <= 0 || h <= 0 || alpha * image.color.a <= 0.001f) return true;
  if (w > 2048 || h > 2048) return false;
  // A setting the shape does not use goes in as 0, so that it cannot split the cache. Ratios count
  // in thousandths: an inner ratio of 0.5 gives 500.
  const ShapeKey key{static_cast<int>(image.shape),
                     w,
                     h,
                     image.shape == Shape::RoundedRect ? static_cast<int>(std::lround(image.cornerRadius * pixelsPerUnit)) : 0,
                     image.shape == Shape::Star ? image.starPoints : 0,
                     image.shape == Shape::Star ? static_cast<int>(image.starInnerRatio * 1000) : 0,
                     image.shape == Shape::Ring ? static_cast<int>(image.ringThickness * 1000) : 0,
                     (Uint32(Byte(image.color.a)) << 24) | (Uint32(Byte(image.color.r)) << 16) |
                         (Uint32(Byte(image.color.g)) << 8) | Byte(image.color.b)};
  SDL_Texture* tex = ShapeTexture(image, key, pixelsPerUnit);
  if (!tex) return false;
  SDL_SetTextureAlphaMod(tex, Byte(alpha));
  // Centres the rounded size in px on a whole pixel, then steps back 1 for the margin: x 10 with
  // width 20.4 gives w 20, round(10.2) - 1 = 9 and a target width of 22.
  const SDL_FRect dst{std::round(px.x + (px.w - w) * 0.5f) - 1, std::round(px.y + (px.h - h) * 0.5f) - 1,
                      static_cast<float>(w + 2), static_cast<float>(h + 2)};
  if (image.rotation != 0 && image.shape != Shape::Ring)
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, image.rotation, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  return true;
}

void SdlRenderer::PushClip(const Rect& px) {
  SDL_Rect r = ToSdl(px);
  if (!clips_.empty() || area_) {
    SDL_Rect out;
    // Without overlap the clip becomes an empty rectangle, which still hides everything, also for
    // clips pushed inside it.
    if (!SDL_IntersectRect(clips_.empty() ? &*area_ : &clips_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
    r = out;
  }
  clips_.push_back(r);
  ApplyClip();
}

void SdlRenderer::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderer::ApplyClip() {
  const SDL_Rect* clip = clips_.empty() ? (area_ ? &*area_ : nullptr) : &clips_.back();
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else if (clip->w <= 0 || clip->h <= 0) {
    const SDL_Rect nothing{-10, -10, 1, 1};  // an empty clip rect would mean "no clipping"
    SDL_RenderSetClipRect(renderer_, &nothing);
  } else {
    SDL_RenderSetClipRect(renderer_, clip);
  }
}

void SdlRenderer::EvictUnused() {
  for (auto it = shapes_.begin(); it != shapes_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = shapes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::EndFrame() {
  if (frame_ % 60 == 0) EvictUnused();
}

bool SdlRenderer::ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba) {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // ABGR8888 names a 32-bit value, which lies in memory as R, G, B, A on a little-endian machine.
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) == 0;
}

}  // namespace quorvel
