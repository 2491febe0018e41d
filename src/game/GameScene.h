#pragma once
// The game scene: the level map, the game view with its panels and the board, and
// the controllers that drive them. Destroying the scene removes all of it.
#include <memory>

#include "platform/Scene.h"

namespace quorvel {

class Engine;
class Node;
class GameManager;
class GamingProgressBar;
class BoardView;

class GameScene : public Scene {
 public:
  GameScene();
  ~GameScene() override;
  void Build(Engine& engine) override;

  GameManager& gameManager() const { return *gameManager_; }
  Node& boardArea() const { return *boardArea_; }

 protected:
  // Creates the board under its area; returns the view the board draws through
  // (null while there is none). A subclass that makes its own board ends it in its
  // destructor, which runs before the widgets go.
  virtual BoardView* BuildBoard(Node& boardArea, GameManager& gm);

 private:
  std::unique_ptr<GameManager> gameManager_;
  std::unique_ptr<GamingProgressBar> progressBar_;
  Node* mainView_ = nullptr;
  Node* gameView_ = nullptr;
  Node* dialog_ = nullptr;
  Node* boardArea_ = nullptr;
};

}  // namespace quorvel
