#include "platform/sdl/SdlFrontEnd.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/PngWriter.h"

namespace quorvel {

SdlFrontEnd::~SdlFrontEnd() {
  renderer_.reset();
  software_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlFrontEnd::Init(const FrontEndOptions& o, std::string& error) {
  headless_ = o.headless;
  const int w = std::clamp(o.width, 64, 8192), h = std::clamp(o.height, 64, 8192);
  if (headless_) {
    // Drawn on the CPU into memory: no display needed.
    software_ = std::make_unique<SoftwareRenderer>(w, h);
    if (o.renderEveryFrame) engine_.SetRenderer(software_.get());
    engine_.SetScreenSize(w, h, 160.0f);
    return true;
  }
  {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("cannot start the video system: ") + SDL_GetError();
      return false;
    }
    sdlStarted_ = true;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdlRenderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  engine_.SetRenderer(renderer_.get());
  SyncScreenSize();
  return true;
}

void SdlFrontEnd::SyncScreenSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  float dpi = 160.0f;
  if (window_) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  }
  engine_.SetScreenSize(w, h, dpi);
}

Vec2 SdlFrontEnd::ToPixels(int x, int y) const {
  if (!window_) return {static_cast<float>(x), static_cast<float>(y)};
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  return {static_cast<float>(x) * engine_.screenWidth() / std::max(ww, 1),
          static_cast<float>(y) * engine_.screenHeight() / std::max(wh, 1)};
}

Renderer& SdlFrontEnd::renderer() {
  if (software_) return *software_;
  return *renderer_;
}

bool SdlFrontEnd::PumpEvents() {
  if (!window_) return true;
  Input& in = engine_.input();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreenSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.QueuePointerDown(ToPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.QueuePointerUp(ToPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: in.QueuePointerMove(ToPixels(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEWHEEL: in.QueueWheel(static_cast<float>(e.wheel.y)); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.QueueBack();
        break;
      default: break;
    }
  }
  return open;
}

void SdlFrontEnd::Present() {
  if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
}

void SdlFrontEnd::RunInteractive() {
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  while (!engine_.quitRequested() && PumpEvents()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(std::min(0.1, (now - last) / freq));
    last = now;
    engine_.RunFrame(dt);
    Present();
    // Cap the rate when the renderer has no vertical sync.
    const int fps = std::max(1, engine_.targetFrameRate());
    const double spent = (SDL_GetPerformanceCounter() - now) / freq;
    const double budget = 1.0 / fps;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
}

bool SdlFrontEnd::Screenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  if (software_) {
    Renderer* previous = engine_.renderer();
    engine_.SetRenderer(software_.get());
    engine_.Render();
    engine_.SetRenderer(previous);
    software_->ReadPixels(rgba);
    return PngWriter::Write(path, software_->width(), software_->height(), rgba);
  }
  engine_.Render();
  if (!renderer_->ReadPixels(w, h, rgba)) {
    Log(std::string("[SdlFrontEnd][Screenshot] Cannot read pixels: ") + SDL_GetError());
    return false;
  }
  return PngWriter::Write(path, w, h, rgba);
}

void SdlFrontEnd::Minimise() {
  if (window_) SDL_MinimizeWindow(window_);
}

}  // namespace quorvel
