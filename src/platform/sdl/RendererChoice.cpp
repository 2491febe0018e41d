/*
 * Converts renderer modes to and from text, and judges from a GL renderer string, the environment
 * and device nodes whether drawing would really use a GPU.
 */
#include "platform/sdl/RendererChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace quorvel {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool EnvSaysSoftware() {
  const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  // Unset, empty, "0" and "false" in any letter case mean no; other values, such as "1", mean yes.
  return v && *v && std::string_view(v) != "0" && Lower(v) != "false";
}

}  // namespace

// Matching is case-sensitive, and out keeps its old value when the text is not recognised.
bool RendererChoice::Parse(std::string_view text, RendererMode& out) {
  if (text == "auto") out = RendererMode::Auto;
  else if (text == "gpu") out = RendererMode::Gpu;
  else if (text == "software") out = RendererMode::Software;
  else return false;
  return true;
}

const char* RendererChoice::Name(RendererMode mode) {
  switch (mode) {
    case RendererMode::Gpu: return "gpu";
    case RendererMode::Software: return "software";
    case RendererMode::Auto: break;
  }
  return "auto";
}

bool RendererChoice::IsSoftwareGl(std::string_view glRenderer) {
  const std::string r = Lower(glRenderer);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (r.find(cpu) != std::string::npos) return true;
  return false;
}

bool RendererChoice::GpuMayExist(const std::filesystem::path& dev) {
  if (EnvSaysSoftware()) return false;
  std::error_code ec;
  if (std::filesystem::exists(dev / "nvidiactl", ec)) return true;
  // The error_code forms make a missing or unreadable directory end the loop instead of throwing.
  // Names such as "renderD128" and "card0" match.
  for (std::filesystem::directory_iterator it(dev / "dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}

}  // namespace quorvel
