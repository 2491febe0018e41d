/*
 * Keeps the widgets and the task owner of the current scene in step, so that both are set after a
 * successful check and both are dropped after a failed one. A message should run the check first,
 * then pass its task to Run.
 */
#include "services/SceneOverlay.h"

#include <exception>

#include "platform/Node.h"
#include "platform/SceneManager.h"
#include "platform/base/Log.h"
#include "services/SystemEventManager.h"

namespace quorvel {

bool SceneOverlay::Fail(const std::string& why) {
  Log(check_ + " " + why);
  DropWidgets();
  taskOwner_ = nullptr;
  return false;
}

bool SceneOverlay::CheckReferenceForCurrentScene() {
  try {
    const std::string& sceneName = SceneManager::CurrentName();
    if (!forceReloadObjectsEveryTime_ && !hasChangeScene_ && sceneName == lastSceneName_ && HasWidgets() && taskOwner_)
      return true;
    SystemEventManager* holder = SystemEventManager::Find();
    if (!holder) return Fail("No SystemEventManager found in current scene");
    if (!holder->root() || !TakeWidgets(*holder)) return Fail("Exception occurred when setup.");
    // Recorded only once the widgets are taken, so the shortcut above cannot accept a failed
    // lookup.
    taskOwner_ = holder->root();
    lastSceneName_ = sceneName;
    hasChangeScene_ = false;
    return true;
  } catch (const std::exception&) {
    return Fail("Exception occurred when setup.");
  }
}

void SceneOverlay::Run(Task task) {
  // The old task stops even when there is no owner to run the new one.
  StopTask(runningRoutine_);
  if (taskOwner_) runningRoutine_ = StartTask(*taskOwner_, std::move(task));
}

}  // namespace quorvel
