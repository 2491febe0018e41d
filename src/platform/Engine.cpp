/*
 * Runs one frame in a fixed order and decides whether it has to be drawn. The tree is first drawn
 * into a signature; only when that differs from the last drawn frame, or the picture was
 * invalidated, does the real renderer draw, in part where it can. A drawn frame requests another,
 * so the loop rests only after a frame that drew nothing and asked for nothing. Posted closures
 * are the one way in for other threads, guarded by postedMutex_.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Behaviour.h"
#include "platform/EventSystem.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/WidgetRenderer.h"

namespace quorvel {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : root_(std::make_unique<Node>("Canvas")), events_(std::make_unique<EventSystem>(*this)) {
  // Engines nest: the destructor makes the previous one current again.
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // The tree's nodes own tasks; destroy them while this engine is still current.
  root_.reset();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

float Engine::CurrentDeltaTime() { return g_current ? g_current->deltaTime() : 0.0f; }

void Engine::SetScreenSize(int widthPx, int heightPx, float dpi) {
  screenW_ = std::max(1, widthPx);
  screenH_ = std::max(1, heightPx);
  dpi_ = dpi > 0 ? dpi : 160.0f;
  canvas_ = CanvasMapping::ForWindow(screenW_, screenH_);
}

void Engine::Register(Behaviour* b) {
  behaviours_.push_back(b);
  frameRequested_ = true;  // its Start() runs on the next frame
}

void Engine::Unregister(Behaviour* b) {
  auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
  // The slot is nulled, not erased, because a behaviour may be destroyed while UpdateBehaviours()
  // walks the list by index. The gaps are removed after that walk.
  if (it != behaviours_.end()) {
    *it = nullptr;
    behavioursDirty_ = true;
  }
  tasks_.StopOwnedBy(b);
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
  // The hook runs with the mutex held, so it must not call Post() or SetWakeHook(), which lock it
  // again.
  if (wakeHook_) wakeHook_();
}

void Engine::SetWakeHook(std::function<void()> hook) {
  std::lock_guard lock(postedMutex_);
  wakeHook_ = std::move(hook);
}

void Engine::DrainPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex_);
    // Closures run after the lock is released, so they may call Post(); what they add waits for
    // the next frame.
    batch.swap(posted_);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log(std::string("[Engine][Post] Exception in posted work: ") + e.what());
    }
  }
}

void Engine::UpdateBehaviours() {
  const size_t count = behaviours_.size();  // created this frame: first update next frame
  for (size_t i = 0; i < count; ++i) {
    // Fetched by index each time, since Start() or Update() may register behaviours and move the
    // vector's storage.
    Behaviour* b = behaviours_[i];
    if (!b || !b->enabled || (b->gameObject && !b->gameObject->activeInHierarchy())) continue;
    try {
      if (!b->started_) {
        // Set before the call, so a Start() that throws is not repeated.
        b->started_ = true;
        b->Start();
      }
      // Start() may have destroyed the behaviour; its slot is then null and Update() is skipped.
      if (behaviours_[i] == b) b->Update();
    } catch (const std::exception& e) {
      Log(std::string("[Engine][Update] Exception in a behaviour: ") + e.what());
    }
  }
  if (behavioursDirty_) {
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    behavioursDirty_ = false;
  }
}

void Engine::RunFrame(float dt) {
  deltaTime_ = std::max(0.0f, dt);
  time_ += deltaTime_;
  ++frame_;
  // Both wake requests are cleared before the steps below, so those made during this frame count
  // for the next one.
  frameRequested_ = false;
  wakeAt_ = std::numeric_limits<double>::infinity();
  // Pending scene work and posted closures come before the events, so that clicks are routed in
  // the tree they leave behind.
  SceneManager::ProcessPending(*this);
  DrainPosted();
  input_.BeginFrame();
  events_->Process(deltaTime_);
  TickScrolls();
  tasks_.RunDue(time_, frame_);
  UpdateBehaviours();
  RenderIfChanged();
}

void Engine::TickScrolls() {
  for (ScrollRect* s : ScrollRect::All()) {
    // All() is not tied to one engine; Shows() also rejects viewports in another tree.
    if (!Shows(s->viewport())) continue;
    s->Tick(deltaTime_);
    if (s->moving()) frameRequested_ = true;
  }
}

bool Engine::Shows(const Node& n) const {
  const Node* top = &n;
  for (; top->parent(); top = top->parent())
    if (!top->activeSelf()) return false;
  return top == root_.get() && top->activeSelf();
}

void Engine::RenderIfChanged() {
  drewLastFrame_ = false;
  if (!renderer_) return;
  const bool inPart = renderer_->DrawsInPart();
  signature_.SetTextPlacer(inPart ? renderer_ : nullptr);
  WidgetRenderer(*this, signature_).Draw(clearColor_);
  if (!invalidated_ && signature_.value() == drawnSignature_) return;
  DirtyRegion changed;
  // When this test fails, changed stays empty, which means a full redraw.
  if (inPart && !invalidated_ && signature_.backdrop() == drawnBackdrop_)
    changed = DirtyRegion::Between(drawnOps_, signature_.ops());
  // Nothing found to differ (the frame's setting changed), or most of the window:
  // drawn whole.
  changed.ClipTo({0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)});
  // For 1080 x 1920 the limit is 1,244,160 pixels; above it a partial redraw is given up.
  if (changed.area() > 0.6f * static_cast<float>(screenW_) * static_cast<float>(screenH_)) changed = {};
  WidgetRenderer(*this, *renderer_).Draw(clearColor_, changed.rects());
  drawnOps_ = signature_.ops();
  drawnBackdrop_ = signature_.backdrop();
  drawnSignature_ = signature_.value();
  invalidated_ = false;
  drewLastFrame_ = true;
  ++framesDrawn_;
  // Whatever changed may go on changing (an animation in an Update): look again.
  frameRequested_ = true;
}

void Engine::WakeAt(double t) {
  // A NaN would make the comparison in min meaningless.
  if (std::isnan(t)) return;
  wakeAt_ = std::min(wakeAt_, t);
}

double Engine::NextWakeTime() {
  bool posted = false;
  {
    std::lock_guard lock(postedMutex_);
    posted = !posted_.empty();
  }
  // Without a renderer invalidated_ is never cleared, so counting it alone would keep the loop
  // awake forever.
  if (frameRequested_ || (invalidated_ && renderer_) || posted || input_.pending() || SceneManager::HasPending()) return time_;
  // A request for a time already past yields time_, not an earlier value.
  return std::max(time_, std::min(wakeAt_, tasks_.NextWakeTime()));
}

void Engine::Render() {
  if (!renderer_) return;
  // Leaves the drawn signature alone, so RunFrame() still compares with the last frame it drew
  // itself.
  WidgetRenderer(*this, *renderer_).Draw(clearColor_);
}

}  // namespace quorvel
