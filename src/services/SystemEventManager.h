#pragma once
// The current scene's overlay widgets, published for the long-lived services: the
// loading overlay, the system hint and the toast. A scene makes one and owns it;
// its widgets are drawn under the SystemCanvas (above the scene) and go with it.
#include <memory>

namespace quorvel {

class Animator;
class LoadingCircle;
class Node;

class SystemEventManager {
 public:
  SystemEventManager();
  ~SystemEventManager();
  SystemEventManager(const SystemEventManager&) = delete;
  SystemEventManager& operator=(const SystemEventManager&) = delete;

  // The holder of the current scene (the latest one alive), or nullptr.
  static SystemEventManager* Find();

  // Shows or hides the current scene's loading overlay; nothing without one.
  static void EnableLoadingCanvas(bool enabled);
  // False without a loading overlay, else whether it is shown.
  static bool isLoadingCanvasActive();

  // The node everything below hangs from ("SceneOverlay"); the display tasks of the
  // toast and the hint belong to it, so they end with the scene.
  Node* root() const { return root_; }

  Node* LoadingCanvas = nullptr;
  Node* SystemHintCanvas = nullptr;
  Node* SystemHintText = nullptr;
  Animator* SystemHintAnimator = nullptr;
  Node* ToastImage = nullptr;
  Node* ToastText = nullptr;

 private:
  void BuildLoadingCanvas(Node& parent);
  void BuildSystemHint(Node& parent);
  void BuildToast(Node& parent);

  Node* parent_ = nullptr;
  bool underSystemCanvas_ = false;
  Node* root_ = nullptr;
  std::unique_ptr<LoadingCircle> loadingCircle_;
};

}  // namespace quorvel
