#pragma once
// The first screen: the game's name over a small board of colour lines, and a row
// of cells that fills while the game scene loads behind it.
#include <memory>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/Scene.h"

namespace quorvel {

class Node;
class SceneLoadingManager;
class SystemEventManager;

class LoadingScene : public Scene {
 public:
  static constexpr int kCellCount = 10;

  LoadingScene();
  ~LoadingScene() override;
  void Build(Engine& engine) override;

  Node* view() const { return view_; }
  SceneLoadingManager* loadingManager() const { return loading_.get(); }

  // The colour of the row at t (0..1): yellow, orange, rose, violet, blue.
  static Color RowColor(float t);

 private:
  void BuildLogo(Node& parent);
  std::vector<Node*> BuildProgressRow(Node& parent);

  Node* parent_ = nullptr;
  Node* view_ = nullptr;
  std::unique_ptr<SystemEventManager> events_;
  std::unique_ptr<SceneLoadingManager> loading_;
};

}  // namespace quorvel
