/*
 * Keeps scene factories by name, one current scene and at most one pending load. LoadSceneAsync
 * only records a request; ProcessPending later destroys the old scene, calls the factory and
 * builds the result. The operation is shared with the caller, who can watch its progress or delay
 * the switch. Nothing here locks, so calls must not run concurrently.
 */
#include "platform/SceneManager.h"

#include <map>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

struct SceneState {
  std::map<std::string, SceneManager::Factory> factories;
  std::unique_ptr<Scene> current;
  std::string currentName;
  std::shared_ptr<SceneLoadOperation> pending;
};

SceneState& State() {
  static SceneState s;
  return s;
}

}  // namespace

void SceneManager::Register(const std::string& name, Factory factory) { State().factories[name] = std::move(factory); }

bool SceneManager::Has(const std::string& name) { return State().factories.count(name) > 0; }

bool SceneManager::LoadScene(const std::string& name) {
  auto op = LoadSceneAsync(name);
  return op != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!Has(name)) {
    Log("[SceneManager][LoadScene] Unknown scene " + name);
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  op->sceneName = name;
  // A newer request takes the place of one still waiting, which is then no longer processed.
  State().pending = op;
  return op;
}

Scene* SceneManager::Current() { return State().current.get(); }

const std::string& SceneManager::CurrentName() { return State().currentName; }

void SceneManager::ProcessPending(Engine& engine) {
  SceneState& s = State();
  if (!s.pending) return;
  auto op = s.pending;
  op->progress = 0.9f;
  // The request stays pending at 0.9 and is looked at again on the next call.
  if (!op->allowSceneActivation) return;
  // Cleared before building, so that a load requested from within Build is kept for the next call.
  s.pending.reset();
  s.current.reset();
  try {
    s.current = s.factories[op->sceneName]();
    s.currentName = op->sceneName;
    if (s.current) s.current->Build(engine);
  } catch (const std::exception& e) {
    Log("[SceneManager][LoadScene] Building " + op->sceneName + " failed: " + e.what());
  }
  op->progress = 1.0f;
  op->isDone = true;
}

bool SceneManager::HasPending() { return State().pending != nullptr; }

void SceneManager::Unload() {
  State().pending.reset();
  State().current.reset();
  State().currentName.clear();
}

}  // namespace quorvel
