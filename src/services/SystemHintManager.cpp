/*
 * Runs the system hint as one timed task over widgets borrowed from the current scene's holder.
 * Both static entry points return at once without an instance, then call Stop before they look the
 * widgets up, so a task already under way does not go on beside the new state. The text is written
 * before the task starts, because the task itself drives just the canvas and the animator.
 */
#include "services/SystemHintManager.h"

#include "platform/Animator.h"
#include "platform/Node.h"
#include "platform/Text.h"
#include "platform/base/Log.h"
#include "services/SystemEventManager.h"

namespace quorvel {

SystemHintManager::SystemHintManager()
    : SceneOverlay("[SystemHintManager][checkSystemHintReferenceForCurrentScene]") {
  if (instance_) {
    Log("[SystemHintManager][Awake] A SystemHintManager already exists; this one stays inert");
    return;
  }
  instance_ = this;
}

SystemHintManager::~SystemHintManager() {
  // Destroying an inert duplicate must leave the registered object in place.
  if (instance_ == this) instance_ = nullptr;
}

bool SystemHintManager::TakeWidgets(const SystemEventManager& holder) {
  // All four checks come before the first assignment, so a half-built holder changes none of the
  // three pointers.
  if (!holder.SystemHintCanvas || !holder.SystemHintText || !holder.SystemHintText->text() || !holder.SystemHintAnimator)
    return false;
  canvas_ = holder.SystemHintCanvas;
  text_ = holder.SystemHintText;
  animator_ = holder.SystemHintAnimator;
  return true;
}

void SystemHintManager::PopSystemHint(const std::string& text) {
  if (!instance_) return;
  instance_->Stop();
  if (!instance_->CheckReferenceForCurrentScene()) return;
  instance_->text_->text()->text = text;
  instance_->Run(instance_->showSystemHint());
}

void SystemHintManager::ForceStopSystemHint() {
  if (!instance_) return;
  instance_->Stop();
  if (!instance_->CheckReferenceForCurrentScene()) return;
  // A stopped task does not reach its own last step, so the canvas is hidden here, without the
  // exit animation.
  instance_->canvas_->SetActive(false);
}

Task SystemHintManager::showSystemHint() {
  // Hidden first: an overlay left up by a stopped hint starts its entrance again.
  canvas_->SetActive(false);
  canvas_->SetActive(true);
  animator_->SetTrigger("FadeIn");
  co_await WaitForSeconds{hintShowingDuration_};
  animator_->SetTrigger("FadeOut");
  // Keeps the canvas active while the exit animation plays. With the default durations the hint is
  // hidden 3 + 1 = 4 seconds after it appeared.
  co_await WaitForSeconds{hintDelayDestroyDuration_};
  canvas_->SetActive(false);
}

}  // namespace quorvel
