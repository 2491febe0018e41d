#pragma once
// The start-up loading screen: loads the game scene in the background while a row
// of cells fills up. Real progress moves the row; while it stalls low the row creeps
// on by chance, and the last stretch after the scene is ready takes five seconds.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace quorvel {

class Node;

class SceneLoadingManager : public Behaviour {
 public:
  static constexpr int LOAD_FAKE_PERCENTAGE_ADDING = 50;
  static constexpr float LOAD_FAKE_PERCENTAGE = 0.6f;
  static constexpr float LOAD_READY_PERCENTAGE = 0.9f;
  static constexpr float FINAL_FAKE_LOADING_TIME = 5.0f;

  // The cells in fill order; the manager shows and hides them.
  SceneLoadingManager(Node* loadingCanvas, std::vector<Node*> fillCellObjects);
  ~SceneLoadingManager() override;

  static const std::string& loadingSceneName() { return loadingSceneName_; }
  static void loadingSceneName(std::string name) { loadingSceneName_ = std::move(name); }
  // The seed of the chance steps of managers made from now on.
  static void SeedRandom(uint32_t seed) { seed_ = seed; }

  Node* loadingCanvas() const { return loadingCanvas_; }
  const std::vector<Node*>& fillCellObjects() const { return fillCellObjects_; }
  int lastFilledCellCount() const { return lastFilledCellCount_; }
  int fillCellCount() const { return fillCellCount_; }

  // Sizes the row, shows one cell and starts loading the scene.
  void Start() override;
  // Shows the loading screen and loads `sceneName` behind it.
  void LoadScene(const std::string& sceneName);
  // Shows the cells for progress p (0..1); the row never moves backward.
  void setFilledCells(float p);

 private:
  Task loadSceneTask(std::string sceneName);

  static inline std::string loadingSceneName_ = "GameScene";
  static inline uint32_t seed_ = std::mt19937::default_seed;

  Node* loadingCanvas_ = nullptr;
  std::vector<Node*> fillCellObjects_;
  int lastFilledCellCount_ = 0;
  int fillCellCount_ = 1;
  std::mt19937 random_;
  TaskHandle loading_;
};

}  // namespace quorvel
