#include "services/ToastManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "services/SystemEventManager.h"
#include "services/ToastPlacement.h"

namespace quorvel {
namespace {
constexpr const char* kShowFailed = "[ToastManager][showToast] Exception occurred when showing toast.";
constexpr float kImageOpacity = 0.7f;
}  // namespace

ToastManager::ToastManager() {
  if (instance_) {
    Log("[ToastManager][Awake] A ToastManager already exists; this one stays inert");
    return;
  }
  instance_ = this;
}

ToastManager::~ToastManager() {
  if (instance_ != this) return;
  StopTask(runningRoutine_);
  instance_ = nullptr;
  toastImage_ = toastTextNode_ = taskOwner_ = nullptr;
}

bool ToastManager::checkToastReferenceForCurrentScene() {
  const auto setupFailed = [] {
    Log("[ToastManager][checkToastReferenceForCurrentScene] Exception occurred when setup.");
    toastImage_ = toastTextNode_ = taskOwner_ = nullptr;
    return false;
  };
  try {
    const std::string& sceneName = SceneManager::CurrentName();
    if (!forceReloadObjectsEveryTime_ && !hasChangeScene_ && sceneName == lastToastSceneName_ && toastImage_ &&
        toastTextNode_ && taskOwner_)
      return true;
    SystemEventManager* holder = SystemEventManager::Find();
    if (!holder) {
      toastImage_ = toastTextNode_ = taskOwner_ = nullptr;
      Log("[ToastManager][checkToastReferenceForCurrentScene] No SystemEventManager found in current scene");
      return false;
    }
    if (!holder->ToastImage || !holder->ToastText || !holder->ToastImage->image() || !holder->ToastText->text() ||
        !holder->root())
      return setupFailed();
    toastImage_ = holder->ToastImage;
    toastTextNode_ = holder->ToastText;
    taskOwner_ = holder->root();
    lastToastSceneName_ = sceneName;
    hasChangeScene_ = false;
    return true;
  } catch (const std::exception&) {
    return setupFailed();
  }
}

void ToastManager::PopToast(const std::string& text) {
  if (!instance_) return;
  StopTask(instance_->runningRoutine_);
  if (!instance_->checkToastReferenceForCurrentScene()) return;
  toastText_ = text;
  ToastPlacement::Place(*toastImage_, *toastTextNode_);
  instance_->runningRoutine_ = StartTask(*taskOwner_, instance_->showToast());
}

void ToastManager::ForceStopToast() {
  if (!instance_) return;
  StopTask(instance_->runningRoutine_);
  if (!instance_->checkToastReferenceForCurrentScene()) return;
  try {
    instance_->EnableToast(false);
  } catch (const std::exception&) {
    Log("[ToastManager][ForceStopToast] Exception occurred when disable toast image and text.");
  }
}

void ToastManager::PopNativeToastText(std::string text) {
  try {
    Engine* engine = Engine::Current();
    if (!engine) return;  // no app to show it in
    engine->Post([text = std::move(text)] { PopToast(text); });
  } catch (const std::exception&) {
    Log("[ToastManager][PopAndroidNativeToast] Exception occurred when pop Android native toast");
  }
}

void ToastManager::EnableToast(bool enabled) {
  if (!toastImage_ || !toastTextNode_) throw std::runtime_error("toast widgets missing");
  toastImage_->SetActive(enabled);
  toastTextNode_->SetActive(enabled);
}

void ToastManager::SetToastAlpha(float a) {
  if (!toastImage_ || !toastTextNode_ || !toastImage_->image() || !toastTextNode_->text())
    throw std::runtime_error("toast widgets missing");
  toastTextNode_->text()->color = Color{1, 1, 1, a};
  toastImage_->image()->color = Color{0, 0, 0, kImageOpacity * a};
}

namespace {
float Ratio(float t, float duration) {
  if (duration <= 0) return 1.0f;
  const float r = t / duration;
  return r < 0 ? 0.0f : std::min(r, 1.0f);
}
}  // namespace

Task ToastManager::showToast() {
  if (!toastTextNode_ || !toastTextNode_->text()) {
    Log(kShowFailed);
    co_return;
  }
  try {
    toastTextNode_->text()->text = toastText_;
    EnableToast(true);
  } catch (const std::exception&) {
    Log(kShowFailed);
    co_return;
  }
  const float fade = fadeInAndOutDuration_;
  float t = 0;
  try {
    while (t < fade) {
      t += Engine::CurrentDeltaTime();
      SetToastAlpha(Ratio(t, fade));
      co_await NextFrame{};
    }
  } catch (const std::exception&) {
    Log(kShowFailed);
  }
  co_await WaitForSeconds{toastDuration_};
  t = 0;
  try {
    while (t < fade) {
      t += Engine::CurrentDeltaTime();
      SetToastAlpha(1.0f - Ratio(t, fade));
      co_await NextFrame{};
    }
  } catch (const std::exception&) {
    Log(kShowFailed);
  }
  try {
    EnableToast(false);
  } catch (const std::exception&) {
    Log(kShowFailed);
  }
}

}  // namespace quorvel
