#pragma once
// Which SDL renderer draws the window. A GL driver that rasterises on the CPU
// (Mesa's llvmpipe, softpipe, swrast) costs far more than SDL's own software
// renderer: tens of megabytes of compiler, a dozen threads, and slower frames.
#include <filesystem>
#include <string>
#include <string_view>

namespace quorvel {

enum class RendererMode { Auto, Gpu, Software };

class RendererChoice {
 public:
  // "auto", "gpu" or "software"; false for anything else.
  static bool Parse(std::string_view text, RendererMode& out);
  static const char* Name(RendererMode mode);
  // True for the GL_RENDERER text of a CPU rasteriser.
  static bool IsSoftwareGl(std::string_view glRenderer);
  // True when the machine has a device a GPU driver could use (a DRM node or an
  // NVIDIA control device under `dev`) and Mesa is not told to draw in software.
  static bool GpuMayExist(const std::filesystem::path& dev = "/dev");
};

}  // namespace quorvel
