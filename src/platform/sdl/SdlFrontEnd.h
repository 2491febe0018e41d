#pragma once
// The SDL2 front end: a resizable, high-DPI aware window (or, headless, a
// software-rendered offscreen surface), events fed to the engine's input, and
// screenshots.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareRenderer.h"
#include "platform/sdl/WindowMemory.h"

namespace quorvel {

class Engine;

struct FrontEndOptions {
  bool headless = false;
  int width = 540;
  int height = 960;
  std::string title = "Quorvel";
  // Headless runs may draw only when a screenshot asks for it.
  bool renderEveryFrame = true;
  RendererMode renderer = RendererMode::Auto;
  // One stderr line per presented frame, with the running count.
  bool stats = false;
  // Where the window was last time (fitted to today's screens before it opens).
  std::optional<WindowPlacement> placement = std::nullopt;
};

class SdlFrontEnd {
 public:
  explicit SdlFrontEnd(Engine& engine) : engine_(engine) {}
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Why no window or renderer can be made; nullopt when they are.
  std::optional<std::string> Init(const FrontEndOptions& options);
  // Reads window events into the engine's input; false once the window closes.
  bool PumpEvents();
  // Shows the last frame when the engine drew one.
  void Present();
  // Runs frames until the window closes: at most at the engine's target rate, and
  // only when something is due; otherwise it sleeps until the next task or event.
  void RunInteractive();
  uint64_t presentedFrames() const { return presented_; }
  bool Screenshot(const std::string& path);
  void Minimise();
  // A key pressed on the keyboard (or named by a script): Back, full screen or a game key.
  void HandleKey(SDL_Keycode sym, Uint16 mod);
  // A controller's button went down (from SDL's events, or named by a script).
  void HandleButton(SDL_GameControllerButton button);
  // A script's button: in a window it goes through SDL's event queue.
  void InjectButton(SDL_GameControllerButton button);
  // The left stick past half way in a direction counts as that D-pad button, once
  // until it comes back.
  void HandleStick(SDL_GameControllerAxis axis, Sint16 value);
  int openControllers() const { return static_cast<int>(controllers_.size()); }
  // Full screen on the desktop's own size, or back to the window.
  void SetFullScreen(bool on);
  bool fullScreen() const { return fullScreen_; }
  // The window's place and size out of full screen, and whether it is full screen now.
  WindowPlacement placement() const;
  // The usable areas of the screens, in SDL's screen coordinates.
  static std::vector<Rect> Screens();
  bool headless() const { return headless_; }
  // The renderer in use: the CPU one when headless, SDL's otherwise.
  Renderer& renderer();

 private:
  void SyncScreenSize();
  Vec2 ToPixels(int x, int y) const;
  std::optional<std::string> CreateWindowAndRenderer(const FrontEndOptions& o, int w, int h);
  std::optional<std::string> OpenWindow(const FrontEndOptions& o, int w, int h);
  void CloseWindow();
  SDL_Renderer* CreateSurfaceRenderer();
  void RenewSurfaceRenderer();
  // Sleeps until `due` (seconds of the performance counter) or the next event.
  void WaitForEventUntil(double due);

  Engine& engine_;
  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SoftwareRenderer> software_;
  bool sdlStarted_ = false;
  bool surface_ = false;  // drawing into the window's surface (software)
  bool controllersStarted_ = false;
  bool stats_ = false;
  uint64_t presented_ = 0;
  Uint32 wakeEvent_ = 0;
  bool fullScreen_ = false;
  WindowPlacement windowed_;
  std::vector<SDL_GameController*> controllers_;
  int stickX_ = 0, stickY_ = 0;  // -1, 0, 1: where the left stick points now
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id);
  void RememberWindowed();
};

}  // namespace quorvel
