#pragma once
// The frame loop. RunFrame(dt): game time advances, posted closures run, input is
// read and clicks are routed, due tasks resume, behaviours update, and the tree is
// drawn when it would look different from the last frame drawn.
//
// Between frames the front end may sleep: NextWakeTime() says when the next frame
// is due (a timed task, a WakeAt request, or at once while something moves), and
// Post() wakes it through the wake hook.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/CanvasMapping.h"
#include "platform/FrameSignature.h"
#include "platform/base/Geometry.h"
#include "platform/Input.h"
#include "platform/TaskScheduler.h"

namespace quorvel {

class Behaviour;
class Node;
class Renderer;
class EventSystem;

class Engine {
 public:
  static constexpr float kLayoutWidth = CanvasMapping::kLayoutWidth;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the game runs on (the most recently created one).
  static Engine* Current();
  // The current engine's last frame time, or 0 without an engine.
  static float CurrentDeltaTime();

  void RunFrame(float dt);

  // Game time at which the next frame is needed: time() when it is needed at once,
  // infinity when only an event can change anything.
  double NextWakeTime();
  // Asks for a frame no later than game time t; a request lasts for the next frame.
  void WakeAt(double t);
  // Asks for the next frame at once (something moves that no task drives).
  void RequestFrame() { frameRequested_ = true; }
  // The next frame is drawn whatever it shows (the window lost its pixels).
  void Invalidate() { invalidated_ = true; }
  // Whether the last RunFrame drew, and how many of its frames did.
  bool drewLastFrame() const { return drewLastFrame_; }
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Called (from any thread) when posted work waits; the front end wakes its loop.
  void SetWakeHook(std::function<void()> hook);

  double time() const { return time_; }
  float deltaTime() const { return deltaTime_; }
  uint64_t frameCount() const { return frame_; }

  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }
  // The game follows one pointer; SDL turns only the first finger into it.
  void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }
  bool multiTouchEnabled() const { return multiTouchEnabled_; }

  // Screen in pixels. The portrait layout is 1080 units wide; it fills a portrait
  // window (as high as the aspect asks) and is letterboxed in a wider one; a wide
  // window gets the wide layout (CanvasMapping, LayoutChooser).
  void SetScreenSize(int widthPx, int heightPx, float dpi = 160.0f);
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  float dpi() const { return dpi_; }
  const CanvasMapping& canvas() const { return canvas_; }
  float layoutHeight() const { return canvas_.layoutHeight; }
  // 1080 in the portrait layout; the window's width in units in the wide one.
  float layoutWidth() const { return canvas_.layoutWidth; }
  bool wideLayout() const { return canvas_.wide; }
  float pixelsPerUnit() const { return canvas_.pixelsPerUnit; }
  Vec2 LayoutToScreen(Vec2 p) const { return canvas_.LayoutToScreen(p); }
  Vec2 ScreenToLayout(Vec2 px) const { return canvas_.ScreenToLayout(px); }
  Rect LayoutToScreen(const Rect& r) const { return canvas_.LayoutToScreen(r); }

  Node& root() { return *root_; }
  // Whether the node is in this engine's tree and active all the way up.
  bool Shows(const Node& n) const;
  Input& input() { return input_; }
  TaskScheduler& tasks() { return tasks_; }
  EventSystem& events() { return *events_; }

  // A new renderer has drawn nothing yet: its first frame is drawn whole.
  void SetRenderer(Renderer* renderer) {
    renderer_ = renderer;
    invalidated_ = true;
  }
  Renderer* renderer() const { return renderer_; }
  void SetClearColor(Color c) { clearColor_ = c; }
  // Draws the tree now (RunFrame also does at its end).
  void Render();

  // Thread-safe: runs the closure on the main thread at the start of the next frame.
  void Post(std::function<void()> fn);

  // Asks the front end to leave its loop.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class Behaviour;
  void Register(Behaviour* b);
  void Unregister(Behaviour* b);
  void UpdateBehaviours();
  void DrainPosted();
  void TickScrolls();
  void RenderIfChanged();

  double time_ = 0;
  float deltaTime_ = 0;
  uint64_t frame_ = 0;
  int targetFrameRate_ = 60;
  bool multiTouchEnabled_ = false;
  int screenW_ = 1080, screenH_ = 1920;
  CanvasMapping canvas_ = CanvasMapping::ForWindow(1080, 1920);
  float dpi_ = 160.0f;
  Color clearColor_ = palette::background;
  bool quitRequested_ = false;

  Input input_;
  TaskScheduler tasks_;
  std::unique_ptr<Node> root_;
  std::unique_ptr<EventSystem> events_;
  std::vector<Behaviour*> behaviours_;
  bool behavioursDirty_ = false;
  Renderer* renderer_ = nullptr;
  Engine* previous_ = nullptr;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
  std::function<void()> wakeHook_;

  FrameSignature signature_;
  uint64_t drawnSignature_ = 0;
  uint64_t drawnBackdrop_ = 0;
  std::vector<DrawOp> drawnOps_;  // of the frame on screen, for DirtyRegion
  bool invalidated_ = true;
  bool drewLastFrame_ = false;
  uint64_t framesDrawn_ = 0;
  bool frameRequested_ = false;
  double wakeAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace quorvel
