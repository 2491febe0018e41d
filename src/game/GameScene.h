#pragma once
// The game scene: the level map, the game view with its panels and the board, and
// the controllers that drive them. Destroying the scene removes all of it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Scene.h"
#include "game/AdsCalls.h"
#include "services/Checkout.h"
#include "services/LiveServices.h"
#include "state/Wallet.h"

namespace quorvel {

class Engine;
class Node;
class GameManager;
class GamingProgressBar;
class BoardController;
class BoardView;
class SystemEventManager;
class BannerControlOfGameView;
class ShopManager;
class ShopMenus;
class ProfileManager;
class WideLayout;
class DailyPart;
class KeyboardPlay;

class GameScene : public Scene {
 public:
  // moveAppToBackground is the quit dialog's YES.
  explicit GameScene(std::function<void()> moveAppToBackground = {});
  ~GameScene() override;
  void Build(Engine& engine) override;

  GameManager& gameManager() const { return *gameManager_; }
  Node& gameView() const { return *gameView_; }
  // The board of the game view (null when a subclass makes its own).
  BoardController* boardController() const { return boardController_.get(); }

 protected:
  // The shop's controller, its three screens and what it needs of the game.
  void BuildShop(Node& root, GameManager& gm);

  // Creates the board's widgets under the game view and the board behind them;
  // returns the view the board draws through. A subclass that makes its own board
  // ends it in its destructor, which runs before the widgets go.
  virtual BoardView* BuildBoard(Node& gameView, GameManager& gm, Engine& engine);

 private:
  // What the shop, the profile pictures and the adverts ask of the game, answered by
  // the scene's own controllers.
  class Links;

  // The collaborators every controller is handed, built first and ended last.
  LiveServices services_;
  Wallet wallet_;
  Checkout checkout_{wallet_, services_, services_, services_, services_};
  LiveAdverts adverts_;
  // The scene's toast, system hint and loading overlay, for the long-lived services.
  std::unique_ptr<SystemEventManager> overlays_;
  std::unique_ptr<GameManager> gameManager_;
  std::unique_ptr<BoardController> boardController_;
  std::unique_ptr<GamingProgressBar> progressBar_;
  std::unique_ptr<BannerControlOfGameView> banner_;
  std::unique_ptr<ShopManager> shopManager_;
  std::unique_ptr<ShopMenus> shopMenus_;
  std::unique_ptr<ProfileManager> profileManager_;
  // The daily challenge and where its requests go.
  void BuildDaily(Engine& engine, GameManager& gm);
  struct DailyGate;
  std::shared_ptr<DailyGate> dailyGate_;
  std::unique_ptr<DailyPart> daily_;
  // Over the builders' widgets: made last, gone first.
  std::unique_ptr<WideLayout> wideLayout_;
  // Made before the game's controller: it sees the keys first.
  std::unique_ptr<KeyboardPlay> keyboard_;
  Node* keysHelp_ = nullptr;
  std::vector<Node*> profilePanels_;
  Node* mainView_ = nullptr;
  Node* gameView_ = nullptr;
  Node* dialog_ = nullptr;
  Node* mainMenu_ = nullptr;
  std::function<void()> moveAppToBackground_;
  std::unique_ptr<Links> links_;
};

}  // namespace quorvel
