#pragma once
// The long-lived app services, made once at start-up (never by a scene) and kept
// until the app ends: the overlay canvas, message boxes, text, toasts and hints.
// Make it after the Engine; unload the scene before it goes.
#include <memory>

namespace quorvel {

class MessageBoxManager;
class SaveFailureNotice;
class SystemCanvas;
class SystemHintManager;
class TextManager;
class ToastManager;

class AppServices {
 public:
  AppServices();
  ~AppServices();
  AppServices(const AppServices&) = delete;
  AppServices& operator=(const AppServices&) = delete;

 private:
  std::unique_ptr<SystemCanvas> canvas_;
  std::unique_ptr<MessageBoxManager> messageBoxes_;
  std::unique_ptr<TextManager> text_;
  std::unique_ptr<ToastManager> toasts_;
  std::unique_ptr<SystemHintManager> hints_;
  std::unique_ptr<SaveFailureNotice> saveFailureNotice_;
};

}  // namespace quorvel
