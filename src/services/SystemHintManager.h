#pragma once
// The system hint: a banner that shows for three seconds and leaves through its
// "FadeOut" animation, drawn with the current scene's widgets (published by its
// SystemEventManager). One object lives for the whole run; the first becomes
// `instance`, a later one stays inert. A new hint replaces the one on screen.
#include <string>

#include "platform/Task.h"

namespace quorvel {

class Animator;
class Node;

class SystemHintManager {
 public:
  SystemHintManager();
  ~SystemHintManager();
  SystemHintManager(const SystemHintManager&) = delete;
  SystemHintManager& operator=(const SystemHintManager&) = delete;

  static SystemHintManager* instance() { return instance_; }

  static void PopSystemHint(const std::string& text);
  static void ForceStopSystemHint();

  // ---- Class-wide fields ----
  static Node* SystemHintCanvasObj() { return canvas_; }
  static Node* SystemHintText() { return text_; }
  static Animator* SystemHintAnimator() { return animator_; }
  static float hintShowingDuration() { return hintShowingDuration_; }
  static void hintShowingDuration(float seconds) { hintShowingDuration_ = seconds; }
  static float hintDelayDestroyDuration() { return hintDelayDestroyDuration_; }
  static void hintDelayDestroyDuration(float seconds) { hintDelayDestroyDuration_ = seconds; }
  static bool forceReloadObjectsEveryTime() { return forceReloadObjectsEveryTime_; }
  static void forceReloadObjectsEveryTime(bool value) { forceReloadObjectsEveryTime_ = value; }
  static bool hasChangeScene() { return hasChangeScene_; }
  static void hasChangeScene(bool value) { hasChangeScene_ = value; }

  TaskHandle runningRoutine() const { return runningRoutine_; }
  const std::string& lastToastSceneName() const { return lastToastSceneName_; }

 private:
  bool checkSystemHintReferenceForCurrentScene();
  Task showSystemHint();

  static inline SystemHintManager* instance_ = nullptr;
  static inline Node* canvas_ = nullptr;
  static inline Node* text_ = nullptr;
  static inline Animator* animator_ = nullptr;
  static inline Node* taskOwner_ = nullptr;
  static inline float hintShowingDuration_ = 3.0f;
  static inline float hintDelayDestroyDuration_ = 1.0f;
  static inline bool forceReloadObjectsEveryTime_ = true;
  static inline bool hasChangeScene_ = false;

  TaskHandle runningRoutine_;
  std::string lastToastSceneName_;
};

}  // namespace quorvel
