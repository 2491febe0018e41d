/*
 * Ties an SDL window, its renderer and its input to the engine, or, when headless, gives the
 * engine a memory renderer and leaves SDL's window and events alone. Init must succeed before
 * drawing starts. In a window, RunInteractive then sleeps until a frame or event is due,
 * PumpEvents turns SDL's queue into engine input, the engine runs a frame and Present shows it.
 * Software drawing goes into the window's own surface, so a resize has to rebuild the renderer
 * before the engine learns the new size.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/SceneManager.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlKeys.h"

namespace quorvel {

// Order matters: the hook goes first so the engine no longer pushes SDL events, the wrapper goes
// before the SDL renderer it was built on, and the controllers close before their subsystem stops.
// The flags keep it from stopping a subsystem that Init never started.
SdlFrontEnd::~SdlFrontEnd() {
  engine_.SetWakeHook(nullptr);
  renderer_.reset();
  software_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::optional<std::string> SdlFrontEnd::Init(const FrontEndOptions& o) {
  headless_ = o.headless;
  const int w = std::clamp(o.width, 64, 8192), h = std::clamp(o.height, 64, 8192);
  if (headless_) {
    // Drawn on the CPU into memory: no display needed.
    software_ = std::make_unique<SoftwareRenderer>(w, h);
    // Without this the engine has no renderer between screenshots; Screenshot attaches the
    // software one just for its own drawing.
    if (o.renderEveryFrame) engine_.SetRenderer(software_.get());
    engine_.SetScreenSize(w, h, 160.0f);
    return std::nullopt;
  }
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return std::string("cannot start the video system: ") + SDL_GetError();
  }
  // Set before anything else can fail, so that the destructor shuts SDL down even when Init
  // returns an error further on.
  sdlStarted_ = true;
  // Controllers are optional: without them the keyboard and mouse still play. Those
  // plugged in now and later arrive as "device added" events.
  controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!controllersStarted_) Log(std::string("[SdlFrontEnd][Init] No controllers: ") + SDL_GetError());
  if (std::optional<std::string> error = CreateWindowAndRenderer(o, w, h)) return error;
  // The window opens at its windowed size first, so OpenWindow has already stored the place to
  // return to when full screen ends.
  if (o.placement && o.placement->fullScreen) SetFullScreen(true);
  stats_ = o.stats;
  wakeEvent_ = SDL_RegisterEvents(1);
  // SDL answers with all bits set when it has no event numbers left; then no hook is installed.
  if (wakeEvent_ != static_cast<Uint32>(-1)) {
    const Uint32 type = wakeEvent_;
    // The event carries nothing: its arrival ends the wait in WaitForEventUntil, and PumpEvents
    // lets it fall through to its default case. The lambda holds a copy of the number and not this
    // object.
    engine_.SetWakeHook([type] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, surface_);
  engine_.SetRenderer(renderer_.get());
  SyncScreenSize();
  return std::nullopt;
}

// Opens the window at w by h in the centre, unless a remembered placement replaces both place and
// size after being fitted to the present screens. The sizes are in SDL's screen coordinates, which
// on a high-DPI screen are not pixels.
std::optional<std::string> SdlFrontEnd::OpenWindow(const FrontEndOptions& o, int w, int h) {
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  if (o.placement) {
    const WindowPlacement p = WindowMemory::Fit(*o.placement, Screens());
    x = p.x;
    y = p.y;
    w = p.width;
    h = p.height;
  }
  window_ = SDL_CreateWindow(o.title.c_str(), x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) return std::string("cannot open a window: ") + SDL_GetError();
  // Smaller than this no screen of the game is usable.
  SDL_SetWindowMinimumSize(window_, WindowMemory::kMinWidth, WindowMemory::kMinHeight);
  RememberWindowed();
  return std::nullopt;
}

// A failed count is negative, so the loop does not run and the list comes back empty. Screens
// whose bounds cannot be read or have no area are left out.
std::vector<Rect> SdlFrontEnd::Screens() {
  std::vector<Rect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
      out.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)});
  }
  return out;
}

// Does nothing in full screen, so the desktop's size never replaces the windowed one that
// placement() reports. Called when the window opens and after each move or change of size.
void SdlFrontEnd::RememberWindowed() {
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement SdlFrontEnd::placement() const {
  WindowPlacement p = windowed_;
  p.fullScreen = fullScreen_;
  return p;
}

void SdlFrontEnd::CloseWindow() {
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  sdlRenderer_ = nullptr;
  window_ = nullptr;
}

namespace {
// Asks the current GL context for its renderer string, so it must run after SDL has made an OpenGL
// renderer. The function is looked up at run time, and a missing function or a null answer gives
// an empty string.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}
}  // namespace

// Tries the GPU first unless software was asked for or no GPU device can exist, and falls back to
// software when SDL cannot make an accelerated renderer or, in Auto, when its GL turns out to draw
// on the CPU. Each fallback closes the first window, so the software path opens a fresh one and
// two never exist together.
std::optional<std::string> SdlFrontEnd::CreateWindowAndRenderer(const FrontEndOptions& o, int w, int h) {
  RendererMode mode = o.renderer;
  // Without a GPU device every GL is a CPU rasteriser: do not even load one.
  if (mode == RendererMode::Auto && !RendererChoice::GpuMayExist()) mode = RendererMode::Software;
  if (mode != RendererMode::Software) {
    if (std::optional<std::string> error = OpenWindow(o, w, h)) return error;
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    // A prefix test, so that \"opengles2\" counts as well as \"opengl\". Other backends have no GL
    // string to ask for and are kept.
    if (sdlRenderer_ && mode == RendererMode::Auto && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name &&
        std::string_view(info.name).rfind("opengl", 0) == 0) {
      const std::string gl = GlRendererName();
      if (RendererChoice::IsSoftwareGl(gl)) {
        Log("[SdlFrontEnd][Init] " + gl + " draws on the CPU; using the software renderer");
        CloseWindow();
        mode = RendererMode::Software;
      }
    }
    // After the CPU check above has closed the window both pointers are null, so this runs only
    // when SDL_CreateRenderer itself failed.
    if (window_ && !sdlRenderer_) {
      CloseWindow();
      mode = RendererMode::Software;
    }
  }
  if (mode == RendererMode::Software) {
    // Otherwise SDL backs the window surface with a GL texture, which brings the
    // CPU rasteriser back.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (std::optional<std::string> error = OpenWindow(o, w, h)) return error;
    sdlRenderer_ = CreateSurfaceRenderer();
  }
  if (!sdlRenderer_) return std::string("cannot create a renderer: ") + SDL_GetError();
  return std::nullopt;
}

// Drawn straight into the window's surface, which goes to the screen only where a
// frame changed it (SDL_UpdateWindowSurfaceRects); SDL's own software renderer
// would send the whole window every frame.
SDL_Renderer* SdlFrontEnd::CreateSurfaceRenderer() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  // Records which path was taken: true means Present must send the surface to the screen itself
  // and a resize must rebuild the renderer; false means SDL's own software renderer does the
  // showing.
  surface_ = r != nullptr;
  return r ? r : SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

// A new size means a new window surface, and the old renderer draws into freed memory.
void SdlFrontEnd::RenewSurfaceRenderer() {
  // The engine lets go first, because the wrapper it points to is deleted next. If no new renderer
  // can be made, it stays without one.
  engine_.SetRenderer(nullptr);
  renderer_.reset();
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  sdlRenderer_ = CreateSurfaceRenderer();
  if (!sdlRenderer_) {
    Log(std::string("[SdlFrontEnd][Resize] Cannot draw into the window: ") + SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, surface_);
  engine_.SetRenderer(renderer_.get());
}

// Gives the engine the drawing size in pixels, not the window's size in screen coordinates. The
// density stays at 160 when SDL cannot tell the display's; without an SDL renderer the size is 0
// by 0.
void SdlFrontEnd::SyncScreenSize() {
  int w = 0, h = 0;
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
  float dpi = 160.0f;
  if (window_) {
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
  }
  engine_.SetScreenSize(w, h, dpi);
}

// Mouse positions come in window coordinates while the engine works in pixels. With a 540 by 960
// window drawn at 1080 by 1920, the point (100, 50) becomes (200, 100). The lower bound of 1
// avoids dividing by zero.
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

// Empties the whole queue even after a quit event, so input queued behind it still reaches the
// engine before false is returned. Without a window there is nothing to read and the answer is
// true.
bool SdlFrontEnd::PumpEvents() {
  if (!window_) return true;
  Input& in = engine_.input();
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // The renderer is rebuilt first because SyncScreenSize reads its output size. Pointer
          // events later in the queue are then scaled by the new size.
          if (surface_) RenewSurfaceRenderer();
          SyncScreenSize();
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED) RememberWindowed();
        // The window's pixels are gone or stale: the next frame draws in full.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
          engine_.Invalidate();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) in.QueuePointerDown(ToPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) in.QueuePointerUp(ToPixels(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION: in.QueuePointerMove(ToPixels(e.motion.x, e.motion.y)); break;
      case SDL_MOUSEWHEEL: in.QueueWheel(static_cast<float>(e.wheel.y)); break;
      case SDL_KEYDOWN: HandleKey(e.key.keysym.sym, e.key.keysym.mod); break;
      case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN: HandleButton(static_cast<SDL_GameControllerButton>(e.cbutton.button)); break;
      case SDL_CONTROLLERAXISMOTION: HandleStick(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value); break;
      default: break;
    }
  }
  return open;
}

void SdlFrontEnd::HandleKey(SDL_Keycode sym, Uint16 mod) {
  const KeyAction a = SdlKeys::Map(sym, mod);
  switch (a.kind) {
    case KeyAction::Kind::Back: engine_.input().QueueBack(); break;
    case KeyAction::Kind::FullScreen: SetFullScreen(!fullScreen_); break;
    case KeyAction::Kind::Game: engine_.input().QueueKey(a.key); break;
    case KeyAction::Kind::None: break;
  }
  // Asked for after every key, even one that maps to nothing.
  engine_.RequestFrame();
}

// Full screen is not handled here because MapButton never returns it.
void SdlFrontEnd::HandleButton(SDL_GameControllerButton button) {
  const KeyAction a = SdlKeys::MapButton(button);
  if (a.kind == KeyAction::Kind::Back) engine_.input().QueueBack();
  if (a.kind == KeyAction::Kind::Game) engine_.input().QueueKey(a.key);
  engine_.RequestFrame();
}

void SdlFrontEnd::InjectButton(SDL_GameControllerButton button) {
  // Headless, PumpEvents reads no events, so a queued press would never arrive.
  if (!window_) {
    HandleButton(button);
    return;
  }
  // Through SDL's queue, as a controller's own press arrives.
  SDL_Event e{};
  e.type = SDL_CONTROLLERBUTTONDOWN;
  e.cbutton.button = static_cast<Uint8>(button);
  e.cbutton.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

// Turns the stick into single D-pad presses with a dead band between the two limits. On one axis,
// 20000 presses right, 10000 keeps it held without a second press, and 7000 releases it. A jump
// from 20000 to -20000 presses left at once, without passing through the centre.
void SdlFrontEnd::HandleStick(SDL_GameControllerAxis axis, Sint16 value) {
  constexpr int kHalf = 16384, kBack = 8000;  // pressed past half way, released under a quarter
  int& at = axis == SDL_CONTROLLER_AXIS_LEFTX ? stickX_ : stickY_;
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const int now = value > kHalf ? 1 : value < -kHalf ? -1 : (std::abs(value) < kBack ? 0 : at);
  if (now == at) return;
  at = now;
  if (now == 0) return;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    HandleButton(now < 0 ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  else
    HandleButton(now < 0 ? SDL_CONTROLLER_BUTTON_DPAD_UP : SDL_CONTROLLER_BUTTON_DPAD_DOWN);
}

// Takes a device index, as the added event gives it, while removal gives an instance id; the two
// numbers are not interchangeable. SDL counts opens, so closing a duplicate leaves the first
// handle working.
void SdlFrontEnd::OpenController(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) {
    Log(std::string("[SdlFrontEnd][OpenController] ") + SDL_GetError());
    return;
  }
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  for (SDL_GameController* open : controllers_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) {
      SDL_GameControllerClose(c);  // the same controller, announced twice
      return;
    }
  controllers_.push_back(c);
  const char* name = SDL_GameControllerName(c);
  Log(std::string("[SdlFrontEnd][OpenController] Controller connected: ") + (name ? name : "unnamed"));
}

void SdlFrontEnd::CloseController(SDL_JoystickID id) {
  for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
    SDL_GameControllerClose(*it);
    // Erasing makes the iterator invalid, so the function must return and not go on with the loop.
    controllers_.erase(it);
    Log("[SdlFrontEnd][CloseController] Controller disconnected");
    return;
  }
}

void SdlFrontEnd::SetFullScreen(bool on) {
  if (window_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(std::string("[SdlFrontEnd][SetFullScreen] ") + SDL_GetError());
    return;
  }
  // Read back from the window instead of assumed. The desktop flag contains the plain full-screen
  // bit, so the whole mask is compared. Without a window the wish itself is stored.
  fullScreen_ = !window_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP
                    ? on
                    : false;
  engine_.Invalidate();
}

void SdlFrontEnd::Present() {
  if (!sdlRenderer_ || !engine_.drewLastFrame()) return;
  SDL_RenderPresent(sdlRenderer_);  // a surface renderer only finishes its drawing here
  if (surface_) {
    // Only the listed rectangles are sent; an empty list sends the whole surface.
    const std::vector<SDL_Rect> areas = renderer_->TakeDrawnAreas();
    if (areas.empty())
      SDL_UpdateWindowSurface(window_);
    else
      SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size()));
  }
  ++presented_;
  // The scene's name lets a watcher tell the loading screen's frames from the game's.
  if (stats_)
    std::fprintf(stderr, "[SdlFrontEnd][Present] frames presented: %llu (%s)\n",
                 static_cast<unsigned long long>(presented_), SceneManager::CurrentName().c_str());
}

// The null event pointer leaves the event in the queue for PumpEvents. A wait of 12.3 ms becomes
// 13, and an hour is the longest single sleep, which keeps the value within an int. An infinite
// due time waits for an event alone, which the wake hook can supply.
void SdlFrontEnd::WaitForEventUntil(double due) {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const double left = due - static_cast<double>(SDL_GetPerformanceCounter()) / freq;
  if (left <= 0) return;
  if (!std::isfinite(left)) {
    SDL_WaitEvent(nullptr);
    return;
  }
  // Rounded up: waking a little early would only mean a frame with nothing due.
  const double ms = std::min(std::ceil(left * 1000.0), 3600.0 * 1000.0);
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

// Each pass sleeps, reads events, then either runs one frame or goes back to sleep. At 60 frames a
// second the next frame is due about 16.7 ms after the last, or later if the engine's next task is
// further off.
void SdlFrontEnd::RunInteractive() {
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  double last = now();
  bool first = true;
  while (!engine_.quitRequested()) {
    double cap = 0.1;  // a stall (the window dragged, the machine busy) is not game time
    if (!first) {
      const double gap = 1.0 / std::max(1, engine_.targetFrameRate());
      const double wait = engine_.NextWakeTime() - engine_.time();
      const double due = last + std::max(gap, wait);
      WaitForEventUntil(due);
      // Events may pour in faster than frames are useful.
      const double early = last + gap - now();
      if (early > 0) SDL_Delay(static_cast<Uint32>(std::ceil(early * 1000.0)));
      // A planned sleep is game time: a timed task wakes exactly as due.
      if (std::isfinite(due)) cap = due - last + 0.1;
    }
    if (!PumpEvents()) break;
    const double t = now();
    // Woken by an event that needs no frame (the pointer moving with no button
    // held): no frame, no tree walk; wait on.
    if (!first && engine_.NextWakeTime() - engine_.time() > t - last) continue;
    first = false;
    const float dt = static_cast<float>(std::min(cap, t - last));
    last = t;
    engine_.RunFrame(dt);
    Present();
  }
}

bool SdlFrontEnd::Screenshot(const std::string& path) {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  if (software_) {
    // The engine's renderer, possibly none, is put back afterwards, so a run that draws only for
    // screenshots stays that way.
    Renderer* previous = engine_.renderer();
    engine_.SetRenderer(software_.get());
    engine_.Render();
    engine_.SetRenderer(previous);
    software_->ReadPixels(rgba);
    return PngWriter::Write(path, software_->width(), software_->height(), rgba);
  }
  // Draws afresh and reads the pixels before anything is presented, since a back buffer's content
  // is not dependable after that.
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
