#pragma once
// A CPU renderer into a plain ARGB pixel buffer, used for headless runs and
// benchmarks. Shapes and text lines are rasterised once into premultiplied
// sprites and then blitted, so a frame costs little more than its pixels.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Renderer.h"
#include "platform/Text.h"
#include "platform/sdl/FontCache.h"

namespace quorvel {

class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer(int width, int height);
  ~SoftwareRenderer() override;
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  void BeginFrame(Color clear) override;
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices) override;
  bool DrawShape(const Image& image, const Rect& px, float alpha, float pixelsPerUnit) override;
  void DrawText(const Text& text, const Rect& px, float pixelSize, float alpha) override;
  Vec2 MeasureText(const std::string& text, float pixelSize, bool bold, float wrapWidth) override;
  void PushClip(const Rect& px) override;
  void PopClip() override;
  void EndFrame() override;

  int width() const { return w_; }
  int height() const { return h_; }
  // RGBA bytes, rows top to bottom.
  void ReadPixels(std::vector<unsigned char>& rgba) const;

 private:
  struct Sprite {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB
    // Per row, the run of fully opaque pixels [begin, end): copied, not blended.
    std::vector<std::pair<int, int>> opaque;
    uint64_t lastUsed = 0;
    void FindOpaqueRuns();
  };
  struct ClipRect {
    int x0, y0, x1, y1;
  };
  struct ShapeKey {
    int shape, w, h, radius, points, inner, ring;
    uint32_t rgb;
    uint64_t outline;  // polygons: a hash of their points
    auto operator<=>(const ShapeKey&) const = default;
  };
  struct TextKey {
    std::string text;
    int size, wrap, align;
    bool bold;
    uint32_t rgb;
    auto operator<=>(const TextKey&) const = default;
  };

  // Drawing is recorded, then carried out tile by tile at EndFrame so that the
  // pixels being blended stay in the cache.
  struct Command {
    const Sprite* sprite = nullptr;  // a blit, or else triangles
    int x = 0, y = 0;
    uint32_t alpha = 255;
    size_t firstIndex = 0, indexCount = 0;
    ClipRect bounds;  // already clipped
  };
  void Record(Command c, ClipRect bounds);
  void Execute(const Command& c, const ClipRect& tile);

  // Rasterises triangles into a premultiplied target with its own clip.
  static void Raster(std::span<const Vertex> v, std::span<const int> idx, uint32_t* target, int tw, int th,
                     const ClipRect& clip);
  void Blit(const Sprite& s, int x, int y, uint32_t alpha, const ClipRect& c);
  const Sprite* TextSprite(const TextKey& key, HAlign align);
  template <typename Map>
  void Evict(Map& map);

  int w_, h_;
  std::vector<uint32_t> buffer_;
  std::vector<ClipRect> clips_;
  std::vector<Command> commands_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  uint32_t clearPixel_ = 0xFF000000u;
  std::vector<uint32_t> clearRow_;  // one row of the clear colour, copied (fast) rather than filled
  std::map<ShapeKey, Sprite> shapes_;
  std::map<TextKey, Sprite> texts_;
  FontCache fonts_;
  uint64_t frame_ = 0;
};

}  // namespace quorvel
