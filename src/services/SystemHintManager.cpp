#include "services/SystemHintManager.h"


#include "platform/Animator.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "services/SystemEventManager.h"

namespace quorvel {

SystemHintManager::SystemHintManager() {
  if (instance_) {
    Log("[SystemHintManager][Awake] A SystemHintManager already exists; this one stays inert");
    return;
  }
  instance_ = this;
}

SystemHintManager::~SystemHintManager() {
  if (instance_ != this) return;
  StopTask(runningRoutine_);
  instance_ = nullptr;
  canvas_ = text_ = taskOwner_ = nullptr;
  animator_ = nullptr;
}

bool SystemHintManager::checkSystemHintReferenceForCurrentScene() {
  const auto setupFailed = [] {
    Log("[SystemHintManager][checkSystemHintReferenceForCurrentScene] Exception occurred when setup.");
    canvas_ = text_ = taskOwner_ = nullptr;
    animator_ = nullptr;
    return false;
  };
  try {
    const std::string& sceneName = SceneManager::CurrentName();
    if (!forceReloadObjectsEveryTime_ && !hasChangeScene_ && sceneName == lastToastSceneName_ && canvas_ && text_ &&
        animator_ && taskOwner_)
      return true;
    SystemEventManager* holder = SystemEventManager::Find();
    if (!holder) {
      canvas_ = text_ = taskOwner_ = nullptr;
      animator_ = nullptr;
      Log("[SystemHintManager][checkSystemHintReferenceForCurrentScene] No SystemEventManager found in current scene");
      return false;
    }
    if (!holder->SystemHintCanvas || !holder->SystemHintText || !holder->SystemHintText->text() ||
        !holder->SystemHintAnimator || !holder->root())
      return setupFailed();
    canvas_ = holder->SystemHintCanvas;
    text_ = holder->SystemHintText;
    animator_ = holder->SystemHintAnimator;
    taskOwner_ = holder->root();
    lastToastSceneName_ = sceneName;
    hasChangeScene_ = false;
    return true;
  } catch (const std::exception&) {
    return setupFailed();
  }
}

void SystemHintManager::PopSystemHint(const std::string& text) {
  if (!instance_) return;
  StopTask(instance_->runningRoutine_);
  if (!instance_->checkSystemHintReferenceForCurrentScene()) return;
  text_->text()->text = text;
  instance_->runningRoutine_ = StartTask(*taskOwner_, instance_->showSystemHint());
}

void SystemHintManager::ForceStopSystemHint() {
  if (!instance_) return;
  StopTask(instance_->runningRoutine_);
  if (!instance_->checkSystemHintReferenceForCurrentScene()) return;
  if (!canvas_) {
    Log("[SystemHintManager][ForceStopSystemHint] Exception occurred when disable system hint.");
    return;
  }
  canvas_->SetActive(false);
}

Task SystemHintManager::showSystemHint() {
  // Hidden first: an overlay left up by a stopped hint starts its entrance again.
  canvas_->SetActive(false);
  canvas_->SetActive(true);
  animator_->SetTrigger("FadeIn");
  co_await WaitForSeconds{hintShowingDuration_};
  animator_->SetTrigger("FadeOut");
  co_await WaitForSeconds{hintDelayDestroyDuration_};
  canvas_->SetActive(false);
}

}  // namespace quorvel
