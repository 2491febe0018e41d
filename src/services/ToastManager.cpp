/*
 * Shows one toast at a time through a task that fades the current scene's image and text together.
 * PopToast stops the running task, takes the widgets, stores the text, places the toast and then
 * starts the new task, which reads the stored text from the member. Requests from other threads
 * are posted to the engine and come back through PopToast.
 */
#include "services/ToastManager.h"

#include <algorithm>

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

ToastManager::ToastManager() : SceneOverlay("[ToastManager][checkToastReferenceForCurrentScene]") {
  if (instance_) {
    Log("[ToastManager][Awake] A ToastManager already exists; this one stays inert");
    return;
  }
  instance_ = this;
}

ToastManager::~ToastManager() {
  if (instance_ == this) instance_ = nullptr;
}

const std::string& ToastManager::toastText() {
  // The function returns a reference, so without an instance it needs an empty string that
  // outlives the call.
  static const std::string none;
  return instance_ ? instance_->text_ : none;
}

bool ToastManager::TakeWidgets(const SystemEventManager& holder) {
  if (!holder.ToastImage || !holder.ToastText || !holder.ToastImage->image() || !holder.ToastText->text()) return false;
  image_ = holder.ToastImage;
  textNode_ = holder.ToastText;
  return true;
}

void ToastManager::PopToast(const std::string& text) {
  if (!instance_) return;
  instance_->Stop();
  if (!instance_->CheckReferenceForCurrentScene()) return;
  instance_->text_ = text;
  ToastPlacement::Place(*instance_->image_, *instance_->textNode_);
  instance_->Run(instance_->showToast());
}

void ToastManager::ForceStopToast() {
  if (!instance_) return;
  instance_->Stop();
  if (!instance_->CheckReferenceForCurrentScene()) return;
  // Stopping the task leaves the widgets as they were at that moment, so they are switched off
  // here without a fade.
  if (!instance_->EnableToast(false)) Log("[ToastManager][ForceStopToast] Exception occurred when disable toast image and text.");
}

void ToastManager::PopNativeToastText(std::string text) {
  try {
    Engine* engine = Engine::Current();
    if (!engine) return;  // no app to show it in
    // The text is moved into the posted function, which then owns it until it runs.
    engine->Post([text = std::move(text)] { PopToast(text); });
  } catch (const std::exception&) {
    Log("[ToastManager][PopAndroidNativeToast] Exception occurred when pop Android native toast");
  }
}

bool ToastManager::EnableToast(bool enabled) {
  if (!image_ || !textNode_) return false;
  image_->SetActive(enabled);
  textNode_->SetActive(enabled);
  return true;
}

bool ToastManager::SetToastAlpha(float a) {
  if (!image_ || !textNode_ || !image_->image() || !textNode_->text()) return false;
  textNode_->text()->color = Color{1, 1, 1, a};
  // The image keeps 0.7 of the text's opacity throughout: at a = 0.5 the white text has alpha 0.5
  // and the black image 0.35.
  image_->image()->color = Color{0, 0, 0, kImageOpacity * a};
  return true;
}

namespace {
float Ratio(float t, float duration) {
  // A zero or negative duration counts as finished, which also avoids dividing by zero. For a
  // duration of 0.3, t = 0.15 gives 0.5 and t = 0.45 is capped at 1.
  if (duration <= 0) return 1.0f;
  const float r = t / duration;
  return r < 0 ? 0.0f : std::min(r, 1.0f);
}
}  // namespace

Task ToastManager::showToast() {
  if (!textNode_ || !textNode_->text() || !EnableToast(true)) {
    Log(kShowFailed);
    co_return;
  }
  textNode_->text()->text = text_;
  const float fade = fadeInAndOutDuration_;
  bool shown = true;
  for (float t = 0; shown && t < fade; co_await NextFrame{}) {
    // Time is added before the alpha is set, so the last pass has t >= fade and lands on full
    // opacity. The first pass runs before the first wait, so the toast starts from a low alpha,
    // not from its previous colour.
    t += Engine::CurrentDeltaTime();
    shown = SetToastAlpha(Ratio(t, fade));
  }
  co_await WaitForSeconds{toastDuration_};
  for (float t = 0; shown && t < fade; co_await NextFrame{}) {
    t += Engine::CurrentDeltaTime();
    // The same steps mirrored, ending on alpha 0 before the widgets are switched off.
    shown = SetToastAlpha(1.0f - Ratio(t, fade));
  }
  if (!shown || !EnableToast(false)) Log(kShowFailed);
}

}  // namespace quorvel
