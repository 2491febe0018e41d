#pragma once
// The system hint: a banner that shows for three seconds and leaves through its
// "FadeOut" animation, drawn with the current scene's widgets (published by its
// SystemEventManager). One object lives for the whole run; the first becomes
// `instance`, a later one stays inert. A new hint replaces the one on screen.
#include <string>

#include "services/SceneOverlay.h"

namespace quorvel {

class Animator;
class Node;

class SystemHintManager : public SceneOverlay {
 public:
  SystemHintManager();
  ~SystemHintManager() override;

  static SystemHintManager* instance() { return instance_; }

  static void PopSystemHint(const std::string& text);
  static void ForceStopSystemHint();

  // ---- The hint in use (none: null) ----
  static Node* SystemHintCanvasObj() { return instance_ ? instance_->canvas_ : nullptr; }
  static Node* SystemHintText() { return instance_ ? instance_->text_ : nullptr; }
  static Animator* SystemHintAnimator() { return instance_ ? instance_->animator_ : nullptr; }
  float hintShowingDuration() const { return hintShowingDuration_; }
  void hintShowingDuration(float seconds) { hintShowingDuration_ = seconds; }
  float hintDelayDestroyDuration() const { return hintDelayDestroyDuration_; }
  void hintDelayDestroyDuration(float seconds) { hintDelayDestroyDuration_ = seconds; }

 private:
  bool TakeWidgets(const SystemEventManager& holder) override;
  void DropWidgets() override {
    canvas_ = text_ = nullptr;
    animator_ = nullptr;
  }
  bool HasWidgets() const override { return canvas_ && text_ && animator_; }
  Task showSystemHint();

  static inline SystemHintManager* instance_ = nullptr;
  Node* canvas_ = nullptr;
  Node* text_ = nullptr;
  Animator* animator_ = nullptr;
  float hintShowingDuration_ = 3.0f;
  float hintDelayDestroyDuration_ = 1.0f;
};

}  // namespace quorvel
