#include "game/GameScene.h"

#include "boardview/BoardController.h"
#include "game/BannerControlOfGameView.h"
#include "game/GameManager.h"
#include "game/GamePanels.h"
#include "game/GameViewLayout.h"
#include "game/GamingProgressBar.h"
#include "game/MainViewLayout.h"
#include "game/ProfilePanelsLayout.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "profile/ProfileManager.h"
#include "services/SystemEventManager.h"

namespace quorvel {

GameScene::GameScene() = default;

GameScene::~GameScene() {
  // Controllers first: their tasks and the board's views point into the widgets.
  boardController_.reset();
  banner_.reset();
  profileManager_.reset();
  progressBar_.reset();
  gameManager_.reset();
  overlays_.reset();
  for (Node* n : profilePanels_) {
    if (n && n->parent()) n->parent()->DestroyChild(n);
  }
  for (Node* n : {dialog_, gameView_, mainView_}) {
    if (n && n->parent()) n->parent()->DestroyChild(n);
  }
}

void GameScene::Build(Engine& engine) {
  Node& root = engine.root();
  overlays_ = std::make_unique<SystemEventManager>();
  gameManager_ = std::make_unique<GameManager>();
  GameManager& gm = *gameManager_;
  mainView_ = &MainViewLayout::Build(root, gm);
  profileManager_ = std::make_unique<ProfileManager>();
  profilePanels_ = ProfilePanelsLayout::Build(root, *profileManager_);
  GameViewParts parts = GameViewLayout::Build(root, gm, [this, &gm](Node& view) { gm.boardView = BuildBoard(view, gm); });
  gameView_ = parts.gameView;
  progressBar_ = std::move(parts.progressBar);
  // The level-1 guide dims the top bar too; the panels still go over it.
  if (Node* guide = gameView_->Find("FirstLevelOnboarding")) guide->SetAsLastSibling();
  GamePanels::BuildGameViewPanels(*gameView_, gm);
  GamePanels::BuildAllLevelsFinishedDialog(root, gm);
  dialog_ = gm.allLevelFinishedDialogObj;
  banner_ = std::make_unique<BannerControlOfGameView>(*gameView_);
}

BoardView* GameScene::BuildBoard(Node& gameView, GameManager& gm) {
  boardController_ = std::make_unique<BoardController>(gameView, gm.boardHooks());
  GameCanvasView& view = boardController_->view();
  view.topBarHeight(GameViewLayout::kTopBarHeight);
  view.onUpdateHintCount([](bool isShow) { GameManager::UpdateHintCount(isShow); });
  return &view;
}

}  // namespace quorvel
