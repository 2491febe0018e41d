#pragma once
// Renderer over SDL_Renderer: triangle lists through SDL_RenderGeometry, text
// through SDL2_ttf with a cache of rendered lines.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/sdl/FontCache.h"

namespace quorvel {

class SdlRenderer : public Renderer {
 public:
  // inPart: the renderer draws into the window's surface, which the front end
  // sends to the screen itself, so that a frame may be drawn and shown in part.
  explicit SdlRenderer(SDL_Renderer* renderer, bool inPart = false);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void BeginFrame(Color clear) override;
  bool DrawsInPart() const override { return inPart_; }
  void BeginPartialFrame(Color clear, const Rect& area) override;
  Rect TextBounds(const Text& text, const Rect& px, float pixelSize) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
  void DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) override;
  Vec2 MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) override;
  bool DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) override;
  void PushClip(const Rect& px) override;
  void PopClip() override;
  void EndFrame() override;

  // Reads the current frame (RGBA rows); false on failure.
  bool ReadPixels(int& width, int& height, std::vector<unsigned char>& rgba);
  size_t cachedTextures() const { return textures_.size(); }
  // The parts of the window drawn since the last call; empty when the whole was.
  std::vector<SDL_Rect> TakeDrawnAreas();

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

  const CachedText* RenderedFor(const Text& text, const Rect& px, float pixelSize);

  SDL_Renderer* renderer_;
  bool inPart_;
  std::optional<SDL_Rect> area_;  // the part of the window this frame draws
  std::vector<SDL_Rect> drawnAreas_;
  bool drewWhole_ = false;
  FontCache fonts_;
  std::map<TextKey, CachedText> textures_;
  std::map<ShapeKey, CachedText> shapes_;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> sdlVertices_;
  uint64_t frame_ = 0;
};

}  // namespace quorvel
