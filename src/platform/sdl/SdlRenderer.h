/*
 * Keeps rendered text and shapes as textures in two maps, keyed by content, size and colour; the
 * draw calls look there first and build what is missing. Entries carry the frame of their last
 * use, compared with frame_ when EndFrame sweeps. The class owns these textures but not the
 * SDL_Renderer, and copying is deleted because two copies would free the same textures.
 */
#pragma once
// Renderer over SDL_Renderer: triangle lists through SDL_RenderGeometry, text
// through SDL2_ttf with a cache of rendered lines.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/sdl/FontCache.h"

namespace quorvel {

class SdlRenderer : public Renderer {
 public:
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Color clear) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
  void DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) override;
  Vec2 MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) override;
  bool DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) override;
  void PushClip(const Rect& px) override;
  void PopClip() override;
  void EndFrame() override;

  // Reads the current frame (RGBA rows); false on failure.
  bool ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba);
  // Counts text entries only; cached shapes are left out.
  size_t cachedTextures() const { return textures_.size(); }

 private:
  struct TextKey {
    std::string text;
    int size;
    bool bold;
    int wrap;
    int align;
    uint32_t rgb;
    // std::map orders keys by this member-by-member comparison, so a field added to the key
    // separates entries without further code.
    auto operator<=>(const TextKey&) const = default;
  };
  // A plain record used for text and shapes alike. Copies share the texture, which SdlRenderer
  // destroys on eviction or in its destructor.
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;
  };
  struct ShapeKey {
    int shape, w, h, radius, points, inner, ring;
    // Unlike the colour in TextKey, this one carries alpha in its top byte.
    uint32_t rgb;
    auto operator<=>(const ShapeKey&) const = default;
  };
  SDL_Texture* ShapeTexture(const Image& image, const ShapeKey& key, float pixelsPerUnit);
  SDL_Texture* BakeAlpha(SDL_Texture* opaque, const ShapeKey& key, Uint8 alpha);
  const CachedText* Rendered(const TextKey& key, HAlign align);
  void ApplyClip();
  void EvictUnused();

  SDL_Renderer* renderer_;
  FontCache fonts_;
  std::map<TextKey, CachedText> textures_;
  std::map<ShapeKey, CachedText> shapes_;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> sdlVertices_;
  uint64_t frame_ = 0;
};

}  // namespace quorvel
