#pragma once
// Scenes by name. A load is carried out at the start of a frame (never inside
// a click handler or task step): the current scene is destroyed, then the new one
// is built. Long-lived services are not owned by scenes and survive the change.
#include <functional>
#include <memory>
#include <string>

#include "platform/Scene.h"

namespace quorvel {

class Engine;

// An asynchronous load: `progress` reaches 0.9 once the scene is ready to build,
// and the scene replaces the current one once `allowSceneActivation` is set.
struct SceneLoadOperation {
  std::string sceneName;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

class SceneManager {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  static void Register(const std::string& name, Factory factory);
  static bool Has(const std::string& name);
  // False (with a log line) for an unknown name.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
  static Scene* Current();
  static const std::string& CurrentName();
  // Called by the engine at the start of every frame.
  static void ProcessPending(Engine& engine);
  // A load waits to be built.
  static bool HasPending();
  // Destroys the current scene (app exit, tests).
  static void Unload();
};

}  // namespace quorvel
