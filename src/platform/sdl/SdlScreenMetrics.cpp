/*
 * Reads the current mode and diagonal DPI of display 0, the first one; a failed query throws with
 * SDL's error text, so the caller gets no half-filled metrics.
 */
#include "platform/sdl/SdlScreenMetrics.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace quorvel {

ScreenMetrics SdlScreenMetrics::Query() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) throw std::runtime_error("SDL video is not running");
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(0, &mode) != 0) throw std::runtime_error(std::string("display mode: ") + SDL_GetError());
  float ddpi = 0;
  if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0) throw std::runtime_error(std::string("display DPI: ") + SDL_GetError());
  return ScreenMetrics{mode.w, mode.h, ddpi};
}

}  // namespace quorvel
