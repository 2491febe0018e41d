/*
 * Drives a row of cells from the progress of a background scene load. Start sizes the row and
 * launches loadSceneTask, which polls the operation once a frame and passes a progress value to
 * setFilledCells. That method remembers the last count shown, so the row depends on earlier calls
 * as well as on the current progress.
 */
#include "services/SceneLoadingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "platform/SceneManager.h"

namespace quorvel {

SceneLoadingManager::SceneLoadingManager(Node* loadingCanvas, std::vector<Node*> fillCellObjects)
    : loadingCanvas_(loadingCanvas), fillCellObjects_(std::move(fillCellObjects)), random_(seed_) {}

// The task works on this object's members, so it must not resume after they are gone.
SceneLoadingManager::~SceneLoadingManager() { StopTask(loading_); }

void SceneLoadingManager::Start() {
  fillCellCount_ = static_cast<int>(fillCellObjects_.size());
  // Needs fillCellCount_ set first, as the cell count is worked out from it.
  setFilledCells(0);
  LoadScene(loadingSceneName_);
}

void SceneLoadingManager::LoadScene(const std::string& sceneName) {
  if (loadingCanvas_) loadingCanvas_->SetActive(true);
  RestartTask(loading_, loadSceneTask(sceneName));
}

void SceneLoadingManager::setFilledCells(float p) {
  // Progress outside 0..1 (or not a number) would make a cell count out of range.
  p = std::isfinite(p) ? std::clamp(p, 0.0f, 1.0f) : 0.0f;
  // With 10 cells, progress 0.35 gives 3 + 1 = 4, so one cell shows even at zero.
  int target = static_cast<int>(std::floor(static_cast<float>(fillCellCount_) * p)) + 1;
  if (lastFilledCellCount_ >= target) {
    // Progress asks for no more than is already lit. With 10 cells the limit is 6: a target of 7
    // or more holds the row still, a lower one adds a cell in about half of the calls.
    const int fakeLimit = static_cast<int>(std::floor(static_cast<float>(fillCellCount_) * LOAD_FAKE_PERCENTAGE));
    if (fakeLimit < target) {
      target = lastFilledCellCount_;
    } else {
      const int r = std::uniform_int_distribution<int>(0, 99)(random_);
      target = r < LOAD_FAKE_PERCENTAGE_ADDING ? lastFilledCellCount_ + 1 : lastFilledCellCount_;
    }
  }
  // Full progress gives 11 for 10 cells, cut to 10 here. The inner max keeps the upper bound at 1
  // or more, as clamp requires, when the row is empty.
  target = std::clamp(target, 1, std::max(1, fillCellCount_));
  lastFilledCellCount_ = target;
  for (size_t i = 0; i < fillCellObjects_.size(); ++i) {
    Node* cell = fillCellObjects_[i];
    if (!cell) {
      Log("[SceneLoadingManager] Cannot fill cells correctly");
      return;
    }
    cell->SetActive(static_cast<int>(i) < target);
  }
}

// The name is taken by value because the task outlives the call that started it.
Task SceneLoadingManager::loadSceneTask(std::string sceneName) {
  co_await WaitForSeconds{0.5f};
  std::shared_ptr<SceneLoadOperation> op = SceneManager::LoadSceneAsync(sceneName);
  if (!op) {
    Log("[SceneLoadingManager][LoadScene] Cannot load scene " + sceneName);
    co_return;
  }
  // Activation is held back until progress reaches LOAD_READY_PERCENTAGE.
  op->allowSceneActivation = false;
  float fakeTime = 0;
  while (true) {
    if (op->isDone) {
      setFilledCells(1);
      // Leaves the full row up for one frame before the canvas is hidden.
      co_await NextFrame{};
      if (loadingCanvas_) loadingCanvas_->SetActive(false);
      co_return;
    }
    char progress[32];
    std::snprintf(progress, sizeof progress, "%.3f", static_cast<double>(op->progress));
    Log(std::string("[SceneLoadingManager] Loading progress: ") + progress);
    if (op->progress >= LOAD_READY_PERCENTAGE) {
      op->allowSceneActivation = true;
      fakeTime += Engine::CurrentDeltaTime();
      // Time stands in for progress here: 2.5 of the 5 seconds gives 0.9 + 0.5 * 0.1 = 0.95.
      setFilledCells(fakeTime < FINAL_FAKE_LOADING_TIME
                         ? LOAD_READY_PERCENTAGE + (fakeTime / FINAL_FAKE_LOADING_TIME) * (1 - LOAD_READY_PERCENTAGE)
                         : 1.0f);
    } else {
      setFilledCells(op->progress);
    }
    co_await NextFrame{};
  }
}

}  // namespace quorvel
