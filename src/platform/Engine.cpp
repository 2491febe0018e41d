#include "platform/Engine.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/ScrollRect.h"
#include "platform/WidgetRenderer.h"

namespace quorvel {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : root_(std::make_unique<Node>("Canvas")), events_(std::make_unique<EventSystem>(*this)) {
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // The tree's nodes own tasks; destroy them while this engine is still current.
  root_.reset();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::SetScreenSize(int widthPx, int heightPx, float dpi) {
  screenW_ = std::max(1, widthPx);
  screenH_ = std::max(1, heightPx);
  dpi_ = dpi > 0 ? dpi : 160.0f;
  canvas_ = CanvasMapping::ForWindow(screenW_, screenH_);
}

void Engine::Register(Behaviour* b) { behaviours_.push_back(b); }

void Engine::Unregister(Behaviour* b) {
  auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
  if (it != behaviours_.end()) {
    *it = nullptr;
    behavioursDirty_ = true;
  }
  tasks_.StopOwnedBy(b);
}

void Engine::Post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

void Engine::DrainPosted() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postedMutex_);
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
    Behaviour* b = behaviours_[i];
    if (!b || !b->enabled || (b->gameObject && !b->gameObject->activeInHierarchy())) continue;
    try {
      if (!b->started_) {
        b->started_ = true;
        b->Start();
      }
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
  SceneManager::ProcessPending(*this);
  DrainPosted();
  input_.BeginFrame();
  events_->Process(deltaTime_);
  root_->ForEachActive([&](Node& n) {
    if (n.scrollRect()) n.scrollRect()->Tick(deltaTime_);
  });
  tasks_.RunDue(time_, frame_);
  UpdateBehaviours();
  Render();
}

void Engine::Render() {
  if (!renderer_) return;
  WidgetRenderer(*this, *renderer_).Draw(clearColor_);
}

}  // namespace quorvel
