#pragma once
// What the toast and the system hint share: a message drawn with the current scene's
// widgets (published by its SystemEventManager), found again after a scene change,
// and shown by one task that a new message replaces. Of each kind, the first object
// made is the one in use; a later one stays inert.
#include <string>

#include "platform/Task.h"

namespace quorvel {

class Node;
class SystemEventManager;

class SceneOverlay {
 public:
  SceneOverlay(const SceneOverlay&) = delete;
  SceneOverlay& operator=(const SceneOverlay&) = delete;

  // Looks the widgets up before every message (the default), or only after a change.
  bool forceReloadObjectsEveryTime() const { return forceReloadObjectsEveryTime_; }
  void forceReloadObjectsEveryTime(bool value) { forceReloadObjectsEveryTime_ = value; }
  bool hasChangeScene() const { return hasChangeScene_; }
  void hasChangeScene(bool value) { hasChangeScene_ = value; }
  TaskHandle runningRoutine() const { return runningRoutine_; }
  const std::string& lastToastSceneName() const { return lastSceneName_; }

 protected:
  // check names the lookup in its log lines ("[Class][operation]").
  explicit SceneOverlay(std::string check) : check_(std::move(check)) {}
  virtual ~SceneOverlay() { StopTask(runningRoutine_); }

  // This scene's widgets are at hand; false (widgets dropped, one log line) otherwise.
  bool CheckReferenceForCurrentScene();
  // Replaces what shows with task, run by the scene's overlay root.
  void Run(Task task);
  void Stop() { StopTask(runningRoutine_); }

  // Takes the kind's widgets from the scene's holder; false when one is missing.
  virtual bool TakeWidgets(const SystemEventManager& holder) = 0;
  virtual void DropWidgets() = 0;
  virtual bool HasWidgets() const = 0;

 private:
  bool Fail(const std::string& why);

  std::string check_;
  Node* taskOwner_ = nullptr;
  TaskHandle runningRoutine_;
  std::string lastSceneName_;
  bool forceReloadObjectsEveryTime_ = true;
  bool hasChangeScene_ = false;
};

}  // namespace quorvel
