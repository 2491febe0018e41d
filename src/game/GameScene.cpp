#include "game/GameScene.h"

#include "game/GameManager.h"
#include "game/GamePanels.h"
#include "game/GameViewLayout.h"
#include "game/GamingProgressBar.h"
#include "game/MainViewLayout.h"
#include "platform/Engine.h"
#include "platform/Node.h"

namespace quorvel {

GameScene::GameScene() = default;

GameScene::~GameScene() {
  // Controllers first: their tasks and the board's views point into the widgets.
  progressBar_.reset();
  gameManager_.reset();
  for (Node* n : {dialog_, gameView_, mainView_}) {
    if (n && n->parent()) n->parent()->DestroyChild(n);
  }
}

void GameScene::Build(Engine& engine) {
  Node& root = engine.root();
  gameManager_ = std::make_unique<GameManager>();
  GameManager& gm = *gameManager_;
  mainView_ = &MainViewLayout::Build(root, gm);
  GameViewParts parts = GameViewLayout::Build(root, gm);
  gameView_ = parts.gameView;
  boardArea_ = parts.boardArea;
  progressBar_ = std::move(parts.progressBar);
  GamePanels::BuildGameViewPanels(*gameView_, gm);
  GamePanels::BuildAllLevelsFinishedDialog(root, gm);
  dialog_ = gm.allLevelFinishedDialogObj;
  gm.boardView = BuildBoard(*boardArea_, gm);
}

BoardView* GameScene::BuildBoard(Node&, GameManager&) { return nullptr; }

}  // namespace quorvel
