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

GameScene::GameScene(std::function<void()> moveAppToBackground)
    : moveAppToBackground_(std::move(moveAppToBackground)) {}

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
  gm.moveAppToBackground = moveAppToBackground_;
  MainViewWidgets mainView = MainViewLayout::Build(root, gm);
  mainView_ = mainView.mainView;
  gm.AttachMainView(std::move(mainView));
  profileManager_ = std::make_unique<ProfileManager>();
  profilePanels_ = ProfilePanelsLayout::Build(root, *profileManager_);
  gm.profileManager(profileManager_.get());
  GameViewParts parts = GameViewLayout::Build(root, gm, [this, &gm](Node& view) { gm.boardView(BuildBoard(view, gm)); });
  gameView_ = parts.widgets.gameView;
  progressBar_ = std::move(parts.progressBar);
  gm.AttachGameView(parts.widgets);
  // The level-1 guide dims the top bar too; the panels still go over it.
  if (Node* guide = gameView_->Find("FirstLevelOnboarding")) guide->SetAsLastSibling();
  GamePanelWidgets panels = GamePanels::BuildGameViewPanels(*gameView_, gm);
  dialog_ = &GamePanels::BuildAllLevelsFinishedDialog(root, gm);
  panels.allLevelFinishedDialogObj = dialog_;
  gm.AttachPanels(panels);
  banner_ = std::make_unique<BannerControlOfGameView>(*gameView_);
}

BoardView* GameScene::BuildBoard(Node& gameView, GameManager& gm) {
  boardController_ = std::make_unique<BoardController>(gameView, gm.boardHooks());
  GameCanvasView& view = boardController_->view();
  view.topBarHeight(GameViewLayout::kTopBarHeight);
  gm.hintStripTop(view.topBarHeight());
  view.onUpdateHintCount([](bool isShow) { GameManager::UpdateHintCount(isShow); });
  return &view;
}

}  // namespace quorvel
