#pragma once
// The toast: a one-line message that fades in, stays a second and fades out,
// drawn with the current scene's widgets (published by its SystemEventManager).
// One object lives for the whole run; the first becomes `instance`, a later one
// stays inert. A new toast replaces the one on screen at once.
#include <sstream>
#include <string>
#include <type_traits>

#include "platform/Task.h"

namespace quorvel {

class Node;

class ToastManager {
 public:
  ToastManager();
  ~ToastManager();
  ToastManager(const ToastManager&) = delete;
  ToastManager& operator=(const ToastManager&) = delete;

  static ToastManager* instance() { return instance_; }

  static void PopToast(const std::string& text);
  static void ForceStopToast();
  // The platform's own short toast; here it is the game's toast, raised on the main
  // thread's next frame, so any thread may call it. Any value: its text is shown.
  template <typename T>
  static void PopAndroidNativeToast(const T& value) {
    PopNativeToastText(TextOf(value));
  }

  // ---- Class-wide fields ----
  static Node* ToastImage() { return toastImage_; }
  static Node* ToastText() { return toastTextNode_; }
  static const std::string& toastText() { return toastText_; }
  static float toastDuration() { return toastDuration_; }
  static void toastDuration(float seconds) { toastDuration_ = seconds; }
  static float fadeInAndOutDuration() { return fadeInAndOutDuration_; }
  static void fadeInAndOutDuration(float seconds) { fadeInAndOutDuration_ = seconds; }
  static bool forceReloadObjectsEveryTime() { return forceReloadObjectsEveryTime_; }
  static void forceReloadObjectsEveryTime(bool value) { forceReloadObjectsEveryTime_ = value; }
  static bool hasChangeScene() { return hasChangeScene_; }
  static void hasChangeScene(bool value) { hasChangeScene_ = value; }

  TaskHandle runningRoutine() const { return runningRoutine_; }
  const std::string& lastToastSceneName() const { return lastToastSceneName_; }

 private:
  template <typename T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_convertible_v<const T&, std::string>) {
      return std::string(value);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }
  static void PopNativeToastText(std::string text);

  bool checkToastReferenceForCurrentScene();
  void SetToastAlpha(float a);
  void EnableToast(bool enabled);
  Task showToast();

  static inline ToastManager* instance_ = nullptr;
  static inline Node* toastImage_ = nullptr;
  static inline Node* toastTextNode_ = nullptr;
  static inline Node* taskOwner_ = nullptr;
  static inline std::string toastText_;
  static inline float toastDuration_ = 1.0f;
  static inline float fadeInAndOutDuration_ = 0.3f;
  static inline bool forceReloadObjectsEveryTime_ = true;
  static inline bool hasChangeScene_ = false;

  TaskHandle runningRoutine_;
  std::string lastToastSceneName_;
};

}  // namespace quorvel
