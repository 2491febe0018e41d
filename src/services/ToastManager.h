#pragma once
// The toast: a one-line message that fades in, stays a second and fades out,
// drawn with the current scene's widgets (published by its SystemEventManager).
// One object lives for the whole run; the first becomes `instance`, a later one
// stays inert. A new toast replaces the one on screen at once.
#include <sstream>
#include <string>
#include <type_traits>

#include "services/SceneOverlay.h"

namespace quorvel {

class Node;

class ToastManager : public SceneOverlay {
 public:
  ToastManager();
  ~ToastManager() override;

  static ToastManager* instance() { return instance_; }

  static void PopToast(const std::string& text);
  static void ForceStopToast();
  // The platform's own short toast; here it is the game's toast, raised on the main
  // thread's next frame, so any thread may call it. Any value: its text is shown.
  template <typename T>
  static void PopAndroidNativeToast(const T& value) {
    PopNativeToastText(TextOf(value));
  }

  // ---- The toast in use (none: null, empty) ----
  static Node* ToastImage() { return instance_ ? instance_->image_ : nullptr; }
  static Node* ToastText() { return instance_ ? instance_->textNode_ : nullptr; }
  static const std::string& toastText();
  float toastDuration() const { return toastDuration_; }
  void toastDuration(float seconds) { toastDuration_ = seconds; }
  float fadeInAndOutDuration() const { return fadeInAndOutDuration_; }
  void fadeInAndOutDuration(float seconds) { fadeInAndOutDuration_ = seconds; }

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

  bool TakeWidgets(const SystemEventManager& holder) override;
  void DropWidgets() override { image_ = textNode_ = nullptr; }
  bool HasWidgets() const override { return image_ && textNode_; }
  // Each false (and nothing done) while the widgets are missing.
  bool SetToastAlpha(float a);
  bool EnableToast(bool enabled);
  Task showToast();

  static inline ToastManager* instance_ = nullptr;
  Node* image_ = nullptr;
  Node* textNode_ = nullptr;
  std::string text_;
  float toastDuration_ = 1.0f;
  float fadeInAndOutDuration_ = 0.3f;
};

}  // namespace quorvel
