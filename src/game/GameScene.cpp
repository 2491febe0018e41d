/*
 * Puts the whole game together on the engine's root node and takes it apart again. Build makes the
 * controllers and the widget trees in dependency order: each layout returns its widgets, which are
 * then attached to the game controller, and the shop and the daily challenge follow once the views
 * they hang from exist. Links carries requests from the shop, the profile pictures and the adverts
 * back to the controllers. The destructor first cuts the outside references (toasts, state dump,
 * daily gate), then ends the controllers, and removes the nodes last.
 */
#include "game/GameScene.h"

#include "services/ToastPlacement.h"

#include "ads/AdsManager.h"
#include "boardview/BoardController.h"
#include "game/AdsCalls.h"
#include "game/BannerControlOfGameView.h"
#include "game/DailyLayout.h"
#include "game/DailyPart.h"
#include "game/DiamondAddedLayout.h"
#include "game/GameManager.h"
#include "game/GamePanels.h"
#include "game/FirstRunGuidesLayout.h"
#include "game/GameViewLayout.h"
#include "game/GamingProgressBar.h"
#include "game/GiftPanelLayout.h"
#include "game/MainMenuLayout.h"
#include "game/MainViewLayout.h"
#include "game/ProfilePanelsLayout.h"
#include "game/ShopMenus.h"
#include "game/ShopScreensLayout.h"
#include "game/ShopStateDump.h"
#include "game/KeyboardPlay.h"
#include "game/KeysHelpLayout.h"
#include "game/WideLayout.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/StateDump.h"
#include "profile/ProfileManager.h"
#include "services/SystemEventManager.h"
#include "shop/ShopManager.h"
#include "platform/cloud/Cloud.h"
#include "platform/cloud/HttpCloud.h"
#include "platform/cloud/InstallId.h"
#include "protocol/ServerTime.h"
#include "platform/base/PersistentFolder.h"
#include "platform/base/UnixTime.h"
#include <atomic>
#include <mutex>
#include <filesystem>
#include "platform/PreferenceStore.h"

namespace quorvel {

// One object plays four roles, so the shop and profile code can be handed narrow interfaces
// instead of the controllers themselves. Nearly all of it forwards to static functions and keeps
// no state of its own.
class GameScene::Links : public ShopGame, public ShopProfiles, public ProfileGame, public RewardedVideoWatcher {
 public:
  // The watch lasts as long as the object: the destructor ends it, so the adverts are not left
  // with a pointer to a destroyed watcher.
  explicit Links(GameManager& gm) : gm_(gm) { AdsCalls::Watch(*this); }
  ~Links() override { AdsCalls::Unwatch(*this); }

  // ---- The shop ----
  void DiamondsChanged() override { GameManager::updateDiamondRelatedUI(); }
  void OpenDiamondShopMenu() override { GameManager::OpenDiamondShopMenu(); }
  void WatchRewardedVideoForFreeDiamond() override { GameManager::WatchRewardedVideoForFreeDiamond(); }
  void WatchRewardedVideoForFreeBrush() override { GameManager::WatchRewardedVideoForFreeBrush(); }
  void WatchRewardedVideoForFreeHint() override { GameManager::WatchRewardedVideoForFreeHint(); }
  // The shops' free-video buttons follow the advert scheduler's rewarded video.
  bool HasRewardedVideo() const override { return AdsCalls::HasRewardedVideo(); }
  void EnableLoadingCanvas(bool on) override { SystemEventManager::EnableLoadingCanvas(on); }
  void CallGetTimestamp(std::function<void(ServerTimeRequest::Reply)> done) override {
    Cloud::backend().CallFunction("getTimestamp", {}, std::move(done));
  }

  // ---- The profile pictures, for the shop ----
  void UnlockProfileByIndex(int p) override { ProfileManager::UnlockProfileByIndex(p); }
  void UpdateCurrentProfileColorSetting() override { ProfileManager::UpdateCurrentProfileColorSetting(); }
  void UpdateBrushColorSelectingPanel() override { ProfileManager::UpdateBrushColorSelectingPanel(); }
  void AddProfileToMainShopProfilePackage(const std::vector<int>& p) override {
    ProfileManager::AddProfileToMainShopProfilePackage(p);
  }
  void DestroyMainShopProfilePackageProfiles() override { ProfileManager::DestroyMainShopProfilePackageProfiles(); }

  // ---- The game's guides, for the profile pictures ----
  void CheckIfNeedToShowGoToProfileOnboarding() override { GameManager::CheckIfNeedToShowGoToProfileOnboarding(); }
  void CheckIfNeedToShowMainViewOnboarding() override { gm_.CheckIfNeedToShowMainViewOnboarding(); }
  void CheckIfNeedToShowGoToLevel2Onboarding() override { GameManager::CheckIfNeedToShowGoToLevel2Onboarding(); }

  // ---- The adverts ----
  void RewardedVideoReadinessChanged() override {
    // A rewarded video can be offered in the shops and on the extra seconds panel, so a change of
    // readiness refreshes the buttons of both.
    ShopManager::CheckAllShopsRewardedAdsButtonsStatus();
    GameManager::CheckAddingSecondsPanelRewardedAdsButtonStatus();
  }

 private:
  // Used by the one forward that is not a static call. As a reference it ties the lifetimes: Links
  // is made after the game controller and reset before it.
  GameManager& gm_;
};

// Replies of the daily requests may come after the scene is gone: they post through
// this gate, which the scene closes at its end.
struct GameScene::DailyGate {
  // Guards engine, which the scene sets to null at its end while replies may still be on their
  // way.
  std::mutex mutex;
  Engine* engine = nullptr;
  // The server's clock less this machine's, once the server has told its time.
  std::atomic<int64_t> serverOffsetMs{0};
};

GameScene::GameScene(std::function<void()> moveAppToBackground)
    : wallet_(PreferenceStore::Get()), moveAppToBackground_(std::move(moveAppToBackground)) {}

// The order matters throughout: whatever holds a plain pointer or reference goes before the thing
// it points to. The null checks let a scene that was never built be destroyed too.
GameScene::~GameScene() {
  // The list given in Build points at nodes of the game view, so it is emptied before those nodes
  // go.
  ToastPlacement::KeepClearOf({});
  wideLayout_.reset();
  keyboard_.reset();
  // The section's callback holds a plain pointer to the daily part, so it is removed before daily_
  // is reset. The shop section below follows the same rule.
  StateDump::RemoveSection("daily");
  if (dailyGate_) {
    std::lock_guard lock(dailyGate_->mutex);
    // From here on, work posted through the gate is dropped. The gate itself lives on for as long
    // as a pending reply holds a share of it.
    dailyGate_->engine = nullptr;
  }
  if (gameManager_) gameManager_->dailyRun(nullptr);
  daily_.reset();
  // Controllers first: their tasks and the board's views point into the widgets.
  boardController_.reset();
  banner_.reset();
  if (gameManager_) gameManager_->shopMenus(nullptr);
  StateDump::RemoveSection("shop");
  shopManager_.reset();
  profileManager_.reset();
  // The shop and profile managers were built on references to this object, so it goes only after
  // both of them.
  links_.reset();
  progressBar_.reset();
  gameManager_.reset();
  overlays_.reset();
  if (shopMenus_) {
    for (Node* n : {shopMenus_->screens.mainShopMenuObj, shopMenus_->screens.diamondShopMenuObj,
                    shopMenus_->screens.hintShopMenuObj}) {
      if (n && n->parent()) n->parent()->DestroyChild(n);
    }
  }
  for (Node* n : profilePanels_) {
    if (n && n->parent()) n->parent()->DestroyChild(n);
  }
  for (Node* n : {keysHelp_, dialog_, mainMenu_, gameView_, mainView_}) {
    if (n && n->parent()) n->parent()->DestroyChild(n);
  }
}

// Later steps use what earlier ones stored, so calls here can't be moved freely. The two main
// views come first, the pieces that hang from them next, and the wide layout and the keyboard
// last, when the board and the views are known.
void GameScene::Build(Engine& engine) {
  Node& root = engine.root();
  overlays_ = std::make_unique<SystemEventManager>();
  keyboard_ = std::make_unique<KeyboardPlay>(engine);
  gameManager_ = std::make_unique<GameManager>(GameCollaborators{wallet_, checkout_, services_, services_, services_, services_, adverts_, moveAppToBackground_});
  GameManager& gm = *gameManager_;
  links_ = std::make_unique<Links>(gm);
  MainViewWidgets mainView = MainViewLayout::Build(root, gm);
  mainView_ = mainView.mainView;
  gm.AttachMainView(std::move(mainView));
  profileManager_ = std::make_unique<ProfileManager>(*links_, services_);
  profilePanels_ = ProfilePanelsLayout::Build(root, *profileManager_);
  gm.profileManager(profileManager_.get());
  // The board is made from inside the layout's build, so that its widgets come before the rest of
  // the game view. gameView_ is still null while this callback runs, so an override of BuildBoard
  // has to use the node it is passed.
  GameViewParts parts = GameViewLayout::Build(root, gm, gm.attempt(), [this, &gm, &engine](Node& view) { gm.boardView(BuildBoard(view, gm, engine)); });
  gameView_ = parts.widgets.gameView;
  progressBar_ = std::move(parts.progressBar);
  gm.AttachGameView(parts.widgets);
  // What a toast must not cover while the level is played.
  ToastPlacement::KeepClearOf({gameView_->Find("GamingView/LayoutArea"), gameView_->Find("HintCells"),
                               gameView_->Find("TopBar/ProgressBar"), gameView_->Find("TopBar/Score"),
                               gameView_->Find("Combo")});
  // The level-1 guide dims the top bar too; the panels still go over it.
  if (Node* guide = gameView_->Find("FirstLevelOnboarding")) guide->SetAsLastSibling();
  GamePanelWidgets panels = GamePanels::BuildGameViewPanels(*gameView_, gm);
  // This dialog hangs from the root and not from the game view, so it is built apart and its
  // pointer added before the panels are attached.
  dialog_ = &GamePanels::BuildAllLevelsFinishedDialog(root, gm);
  panels.allLevelFinishedDialogObj = dialog_;
  gm.AttachPanels(panels);
  GiftWidgets gift = GiftPanelLayout::Build(*gameView_, gm);
  profileManager_->profilePictureCanvasTransformOfRewardsPanel = gift.GiftCanvasRewardPanelProfileHolderObj;
  gm.AttachGift(gift);
  banner_ = std::make_unique<BannerControlOfGameView>(*gameView_, [](bool show) { AdsCalls::ShowBanner(show); });
  // Has to come before the diamond animations, which read the diamond shop's text from shopMenus_.
  BuildShop(root, gm);
  gm.AttachDiamondAnimations(DiamondAddedLayout::Build(root, gm.mainViewWidgets().mainMenuDiamondText,
                                                       shopMenus_->screens.diamondShopMenuDiamondText));
  MainMenuWidgets menu = MainMenuLayout::Build(root, gm);
  mainMenu_ = menu.mainMenuObj;
  gm.AttachMainMenu(menu);
  BuildDaily(engine, gm);
  // After the bar's buttons: the guides point at them.
  gm.AttachFirstRunGuides(FirstRunGuidesLayout::Build(*mainView_));
  keysHelp_ = &KeysHelpLayout::Build(root);
  wideLayout_ = std::make_unique<WideLayout>(
      engine, WideLayout::Targets{mainView_, gameView_, boardController_ ? &boardController_->view() : nullptr});
  wideLayout_->Apply();
  // The keyboard object was made early but gets its targets only now. The board view is null when
  // a subclass made its own board.
  keyboard_->Attach(&gm, &gm.attempt(), boardController_ ? &boardController_->view() : nullptr, gameView_);
}

// Sets up the daily challenge: the gate for late replies, the server clock, the widgets and the
// collaborators the challenge works through. It needs both main views, and registers the result
// with the game controller and the state dump.
void GameScene::BuildDaily(Engine& engine, GameManager& gm) {
  dailyGate_ = std::make_shared<DailyGate>();
  dailyGate_->engine = &engine;
  std::shared_ptr<DailyGate> gate = dailyGate_;
  // The day is the server's, as the shop's: a device clock set wrong plays another board.
  // Offline, the device's clock is all there is.
  if (Cloud::backend().daily().Online()) {
    // The callback holds a share of the gate and not the scene, so a reply that comes after the
    // scene has ended still writes to live memory.
    Cloud::backend().CallFunction("getTimestamp", {}, [gate](std::optional<Json> reply) {
      const Json* time = reply && reply->is_object() && reply->contains("time") ? &(*reply)["time"] : nullptr;
      // A missing reply, or a time that is no integer, leaves the offset at 0, which means the
      // device's own clock.
      if (!time || !time->is_number_integer()) return;
      const int64_t server = time->get<int64_t>();
      // With a server clock 90,000 ms ahead the offset becomes 90000, and the clock handed to the
      // challenge below reads 90 seconds later than the device's.
      if (ServerTime::IsSane(server)) gate->serverOffsetMs = server - UnixNowMs();
    });
  }
  // The actions look daily_ up when they are called, because the part is created only further
  // down, from these very widgets.
  DailyWidgets widgets = DailyLayout::Build(*mainView_, *gameView_,
                                            DailyActions{[this] { daily_->Play(); }, [this] { daily_->Practice(); },
                                                         [this] { daily_->Map(); }, [this] { daily_->ChangeName(); }});
  const std::string folder = PersistentFolder::Path();
  DailyChallenge::Collaborators challenge{
      Cloud::backend().daily(),
      [gate](std::function<void()> fn) {
        // The lock is held across the post as well as the test, so the destructor can't clear the
        // engine between the two.
        std::lock_guard lock(gate->mutex);
        if (gate->engine) gate->engine->Post(std::move(fn));
      },
      [gate] { return (UnixNowMs() + gate->serverOffsetMs.load()) / 1000; },
      [&gm](const std::string& name, const std::map<std::string, std::string>& params) {
        EventParams p;
        for (const auto& [k, v] : params) p.emplace_back(k, v);
        gm.LogEvent(name, p);
      },
      folder,
      InstallId::LoadOrCreate(std::filesystem::path(folder) / HttpCloud::kInstallIdFile)};
  daily_ = std::make_unique<DailyPart>(widgets, std::move(challenge),
                                       DailyPart::GameActions{[&gm] { gm.StartDailyGame(); },
                                                              [&gm] { gm.CloseGameView(false); }});
  gm.dailyRun(daily_.get());
  DailyPart* dump = daily_.get();
  StateDump::SetSection("daily", [dump] { return dump->Dump(); });
}

// Creates the shop's controller, its menus and their screens, in that order, since the screens are
// built from the other two. Links is passed twice because it answers for both the game and the
// profile pictures.
void GameScene::BuildShop(Node& root, GameManager& gm) {
  shopManager_ = std::make_unique<ShopManager>(*links_, *links_, checkout_);
  shopMenus_ = std::make_unique<ShopMenus>([&gm] { gm.ChangeState(GameState::Playing); });
  ShopMenus* menus = shopMenus_.get();
  // These callbacks hold the plain menus pointer, which stays valid while shopMenus_ owns the
  // object. Buying hints is the one action that goes to the game controller instead.
  ShopScreenActions actions;
  actions.OpenMainShopMenu = [menus] { menus->OpenMainShopMenu(); };
  actions.CloseMainShopMenu = [menus] { menus->CloseMainShopMenu(); };
  actions.OpenDiamondShopMenu = [menus] { menus->OpenDiamondShopMenu(); };
  actions.CloseDiamondShopMenu = [menus] { menus->CloseDiamondShopMenu(); };
  actions.CloseHintShopMenu = [menus] { menus->CloseHintShopMenu(); };
  actions.BuyHintsByDiamonds = [&gm] { gm.onClickBuyHintsByDiamondsButton(); };
  menus->screens = ShopScreensLayout::Build(root, *shopManager_, actions);
  gm.shopMenus(menus);
  StateDump::SetSection("shop", [menus] { return ShopStateDump::Dump(menus->screens); });

  // The parent nodes exist only once the shop screens are built, so the profile manager gets them
  // here and not in its constructor.
  if (profileManager_) profileManager_->mainShopProfilePictureParentTransforms = menus->screens.mainShopProfilePictureParentTransforms;
}

// The returned view belongs to boardController_ and is valid only as long as that controller. The
// top bar's height is given to the view first, and the hint strip's top is then read back from it,
// so the two agree.
BoardView* GameScene::BuildBoard(Node& gameView, GameManager& gm, Engine& engine) {
  boardController_ = std::make_unique<BoardController>(gameView, gm.boardHooks(), engine);
  GameCanvasView& view = boardController_->view();
  view.topBarHeight(GameViewLayout::kTopBarHeight);
  gm.hintStripTop(view.topBarHeight());
  view.onUpdateHintCount([](bool isShow) { GameManager::UpdateHintCount(isShow); });
  return &view;
}

}  // namespace quorvel
