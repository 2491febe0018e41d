#pragma once
// The controller of the game scene, a façade over the parts that each own one job:
// the attempt's rules (LevelAttempt), the game view's display (GameViewDisplay),
// the panels and dialogs (GameDialogs) with the Back key's rules (BackKeyRules),
// the hint (GameHints), the player's progress (LevelProgress), the level map
// (LevelMap), the diamonds (DiamondWallet), the first-pass gift (GiftPanel) and the
// music check (MusicCheck). It keeps the game's operations and
// their names and ties the parts together; the scene hands it the widgets it built.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/GameState.h"
#include "board/CheckedLayout.h"
#include "board/LevelGeneratingRecord.h"
#include "game/ConfigOfSendingFlurryEvent.h"
#include "game/BackKey.h"
#include "game/DailyRun.h"
#include "game/DiamondWallet.h"
#include "game/GameBoardHooks.h"
#include "game/ExtraSeconds.h"
#include "game/GameActions.h"
#include "game/FirstRunGuides.h"
#include "game/GameDialogs.h"
#include "game/GameHints.h"
#include "game/GameMode.h"
#include "game/GameRemoteSettings.h"
#include "game/GameStateDump.h"
#include "game/GameViewDisplay.h"
#include "game/GameViewWidgets.h"
#include "game/GiftPanel.h"
#include "game/HintShop.h"
#include "game/LevelAttempt.h"
#include "game/LevelMap.h"
#include "game/LevelProgress.h"
#include "game/MainMenu.h"
#include "game/MainViewWidgets.h"
#include "game/RewardType.h"
#include "game/RewardedVideos.h"
#include "game/ServiceCalls.h"
#include "game/ShopMenus.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/base/Json.h"
#include "game/WinSequence.h"
#include "services/CommonFunctions.h"
#include "services/MusicCheck.h"
#include <functional>

namespace quorvel {

class BoardView;
class Adverts;
class Checkout;
class Wallet;
class ProfileManager;

// What the scene hands the game's controller: the wallet, the purchases and the
// services its parts use.
struct GameCollaborators {
  Wallet& wallet;
  Checkout& checkout;
  Dialogs& dialogs;
  Sounds& sounds;
  Texts& texts;
  Analytics& analytics;
  Adverts& adverts;
  // The quit dialog's YES: the app goes to the background (or, on a desktop, closes).
  std::function<void()> moveAppToBackground;
};

class GameManager : public Behaviour,
                    public GameActions,
                    private HintShopGame,
                    private ExtraSecondsGame,
                    private RewardedVideosGame,
                    private GameHintsGame,
                    private WinSequenceGame,
                    private BoardReports,
                    private BackKeyHost {
 public:
  static constexpr Color gamingCountdownTimeNormalTextColor = GameViewDisplay::gamingCountdownTimeNormalTextColor;
  static constexpr Color gamingCountdownTimeFinalTextColor = GameViewDisplay::gamingCountdownTimeFinalTextColor;
  static constexpr Color gamingCountdownTimeNormalBgColor = GameViewDisplay::gamingCountdownTimeNormalBgColor;
  static constexpr Color gamingCountdownTimeFinalBgColor = GameViewDisplay::gamingCountdownTimeFinalBgColor;
  static constexpr float basicModeObjRowHeight = LevelMap::basicModeObjRowHeight;
  static constexpr float comboWindowSeconds = LevelAttempt::comboWindowSeconds;
  static constexpr int scorePerSecondLeft = LevelAttempt::scorePerSecondLeft;
  // The win: a beat on the cleared board, the tally, a look at the result, the panel.
  static constexpr float kBoardClearedBeatSeconds = WinSequence::kBoardClearedBeatSeconds;
  static constexpr float kWinResultHoldSeconds = WinSequence::kWinResultHoldSeconds;

  explicit GameManager(GameCollaborators with);
  ~GameManager() override;

  static GameManager* instance() { return instance_; }

  // ---- The widgets, handed over by the scene once built ----
  void AttachMainView(MainViewWidgets widgets);
  void AttachGameView(GameViewWidgets widgets) { view_ = widgets; }
  void AttachPanels(GamePanelWidgets widgets) { panels_ = widgets; }
  void AttachGift(GiftWidgets widgets) { gift_.Attach(widgets); }
  void AttachDiamondAnimations(DiamondAnimationWidgets widgets) { wallet_.Attach(widgets); }
  void AttachMainMenu(MainMenuWidgets widgets) {
    mainMenu_.widgets = widgets;
    setupMainMenuUI();
  }
  void AttachFirstRunGuides(FirstRunGuideWidgets widgets) { guides_.widgets = std::move(widgets); }
  // Where the board is on screen, for the state dump and the hint's card.
  void boardView(BoardView* view);
  // Where the board's hint strip starts, for the first hint's card.
  void hintStripTop(std::optional<float> top) { hints_.hintStripTop(top); }
  const MainViewWidgets& mainViewWidgets() const { return main_; }
  const GameViewWidgets& gameViewWidgets() const { return view_; }
  const GamePanelWidgets& panelWidgets() const { return panels_; }

  // ---- The parts ----
  LevelAttempt& attempt() { return attempt_; }
  const LevelAttempt& attempt() const { return attempt_; }
  LevelMap& levelMap() { return levelMap_; }
  // What the board calls (score, combo, state, level, countdowns).
  BoardGameHooks& boardHooks() { return boardHooks_; }

  // ---- State (class-wide) ----
  static GameState gameStatus() { return instance_ ? instance_->attempt_.state : GameState::PrepareGame; }
  static void gameStatus(GameState value) {
    if (instance_) instance_->ChangeState(value);
  }
  // The state change with what entering Win or Lose sets off.
  void ChangeState(GameState value) override;
  // The board is cleared: the attempt is won at once, and the win's sequence starts
  // from the engine's main-thread queue, not inside the board's release handler.
  void BoardSolved() override;
  static int GetCurrentLevel() { return instance_ ? instance_->attempt_.currentLevel : -1; }
  GameMode currentGameMode() const { return gameMode_; }
  void currentGameMode(GameMode value) { gameMode_ = value; }

  // ---- Level start ----
  void StartGame(GameMode gMode, int level) override;
  // The board of the day, in the level's screens; nothing happens without a daily run.
  void StartDailyGame();
  void dailyRun(DailyRun* run) { daily_ = run; }
  // The board reports each cleared line; the daily attempt keeps where and when.
  void LineCleared(SelectionLine line) override;
  void StartGameSecondPhase();
  void StartGameViewChange();
  void initializeGameViewTopUI();
  void initializeGameView(bool genRandom);
  void updateScoreUI() override {
    if (gameMode_ == GameMode::BasicMode || gameMode_ == GameMode::DailyMode) display_.updateScoreUI();
  }

  // ---- Per frame ----
  void Start() override;
  void Update() override;
  void updateGamingViewCountdownTime() { display_.updateGamingViewCountdownTime(); }

  // ---- Ends ----
  void win() {
    if (gameMode_ == GameMode::DailyMode) {
      dailyWin();
      return;
    }
    win_.win(gameMode_ == GameMode::BasicMode);
  }
  void dailyWin();
  void lose() override;
  void openLevelFailedPanel() { dialogs_.openLevelFailedPanel(attempt_.currentLevel, attempt_.currentScore); }

  // ---- Extra seconds ----
  void showAddingSecondsPanel() { extra_.showAddingSecondsPanel(); }
  void closeAddingSecondsPanel() { dialogs_.closeAddingSecondsPanel(); }
  void onClickWatchAdsOnAddingSecondsPanel() override { extra_.onClickWatchAdsOnAddingSecondsPanel(); }
  void onClickAddingByDiamondOnAddingSecondsPanel() override { extra_.onClickAddingByDiamondOnAddingSecondsPanel(); }
  void onClickGiveUpOnAddingSecondsPanel() override { extra_.onClickGiveUpOnAddingSecondsPanel(); }
  void addGamingSecondsAndContinue(bool isFromWatchingAds) { extra_.addGamingSecondsAndContinue(isFromWatchingAds); }
  static void CheckAddingSecondsPanelRewardedAdsButtonStatus() {
    if (instance_) instance_->extra_.CheckRewardedAdsButtonStatus();
  }
  void PopDiamondNotEnoughAndAskingToDiamondShopDialog() { extra_.PopDiamondNotEnoughAndAskingToDiamondShopDialog(); }
  void handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    extra_.handleConfirmOpenDiamondShopDialog(b, p);
  }

  // ---- Pause ----
  void onClickPauseButtonOnGameView() override {
    ChangeState(GameState::Pausing);
    showPauseMenu();
  }
  void showPauseMenu() { dialogs_.showPauseMenu(); }
  void hidePauseMenu() { dialogs_.hidePauseMenu(); }
  void continueFromPauseMenu() {
    hidePauseMenu();
    ChangeState(GameState::Playing);
  }
  void onClickContinueOnPauseMenu() override { continueFromPauseMenu(); }
  void onClickCloseOnPauseMenu() override { continueFromPauseMenu(); }
  void onClickRestartOnPauseMenu() override;
  void onClickExitOnPauseMenu() override;
  void PopConfirmBackInGameViewMessageBox() {
    dialogs_.PopConfirmBackInGameViewMessageBox([this] { CloseGameView(true); });
  }
  void handleConfirmBackInGameViewButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    GameDialogs::handleConfirmBackInGameViewButton(b, p, [this] { CloseGameView(true); });
  }

  // ---- End panels ----
  void onClickBackOnLevelCompletedPanel() override {
    GameDialogs::Show(panels_.levelCompletedPanelObj, false);
    CloseGameView(true);
  }
  void onClickRestartOnLevelCompletedPanel() override;
  void onClickNextOnLevelCompletedPanel() override;
  void onClickBackOnLevelFailedPanel() override {
    GameDialogs::Show(panels_.levelFailedPanelObj, false);
    CloseGameView(true);
  }
  void onClickRestartOnLevelFailedPanel() override;
  void ReloadCurrentLevel() {
    StartGameSecondPhase();
    hidePauseMenu();
  }
  void LoadNextLevel();
  void CloseGameView(bool showAds);
  void onClickGotItOnLengthChangingWarningDialog() override {
    ChangeState(GameState::CountDownPreparing);
    dialogs_.closeLengthChange();
  }
  void checkIfNeededToShowBanner();
  void checkIfNeededToShowInterstitial();

  // ---- Score, combo, stars ----
  static void AddScore(int clearingCellCount);
  static void BreakCombo() { CurrentCombo(0); }
  static int CurrentCombo() { return instance_ ? instance_->attempt_.currentCombo : 0; }
  static void CurrentCombo(int value);
  void updateComboUI();
  void updateComboWindowUI() { display_.updateComboWindowUI(); }
  void convertSecondsLeftToScore() { attempt_.ConvertSecondsLeftToScore(); }
  void postWinActions() { win_.postWinActions(); }
  void openLevelCompletedPanel() override;
  // Stars earned by a score on a level (0 to 3).
  static int StarsForScore(int level, int score) { return LevelProgress::StarsForScore(level, score); }

  // ---- Levels and map ----
  bool loadLevel(int level);
  bool setNextLevel();
  void checkAllLevelButtonsStatus() override { levelMap_.checkAllLevelButtonsStatus(); }
  void markNextLevelToPlay() { levelMap_.markNextLevelToPlay(); }
  void scrollToLastPlayedLevel() { levelMap_.scrollToLastPlayedLevel(); }
  void checkIfNeededToShowAllLevelFinishedDialog();
  void OpenAllLevelFinishedDialog() { dialogs_.OpenAllLevelFinishedDialog(); }
  void CloseAllLevelFinishedDialog() { dialogs_.CloseAllLevelFinishedDialog(); }
  void onClickCancelToShowMoreGamesOnAllLevelFinishedDialog() override;
  void onClickOkToShowMoreGamesOnAllLevelFinishedDialog() override;

  // ---- Diamonds and hints ----
  // Through the scene's wallet; nothing without a controller.
  static void AddDiamond(int adding);
  static void AddDiamondsWithAnimation(int amount);
  static void updateDiamondRelatedUI() {
    if (instance_) instance_->wallet_.updateDiamondRelatedUI();
  }
  void delayUpdateDiamondRelatedUI(float delayInSeconds) { wallet_.delayUpdateDiamondRelatedUI(delayInSeconds); }
  const DiamondWallet& diamondWallet() const { return wallet_; }

  // ---- First-pass gift ----
  // Unlocks the current level's pack; whether a gift box is due.
  bool getRewardsAfterWin() override { return GiftPanel::getRewardsAfterWin(attempt_.currentLevel); }
  void SetupRewardsPanel() override { gift_.SetupRewardsPanel(attempt_.currentLevel); }
  void OpenGiftPanel() override { gift_.OpenGiftPanel(); }
  void CloseGiftPanel() override { gift_.CloseGiftPanel(); }
  void onClickGiftBox() override { gift_.onClickGiftBox(); }
  void onClickClaimOnGiftCanvasRewardPanel() override {
    gift_.onClickClaimOnGiftCanvasRewardPanel([this] { openLevelCompletedPanel(); });
  }
  bool giftShown() const { return gift_.shown(); }
  static void AddHintCount(int adding);
  // The hint button's count and which of its two looks shows.
  static void UpdateHintCount(bool isShow) {
    if (instance_) instance_->hints_.UpdateHintCount(isShow);
  }
  // Spends a hint and shows its line (or refreshes the one showing for free).
  static void ShowHintCells() {
    if (instance_) instance_->hints_.ShowHintCells();
  }
  static void OpenHintShopMenu();
  static void CloseHintShopMenu() {
    if (instance_) instance_->hintShop_.CloseHintShopMenu();
  }
  static void OpenDiamondShopMenu();
  void onClickHintShop() { OpenHintShopMenu(); }
  void onClickCloseHintShop() { CloseHintShopMenu(); }
  void onClickBuyHintsByDiamondsButton() { hintShop_.onClickBuyHintsByDiamondsButton(); }
  void PopConfirmBuyingHintsByDiamonds() { hintShop_.PopConfirmBuyingHintsByDiamonds(); }
  void handleConfirmBuyingHintsByDiamondsButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    hintShop_.handleConfirmBuyingHintsByDiamondsButton(b, p);
  }
  void onClickFreeHintsButton() { WatchRewardedVideoForFreeHint(); }
  static void DoActionsAfterBuyHintsFromNoHintsCase() {
    if (instance_) instance_->hintShop_.DoActionsAfterBuyHintsFromNoHintsCase();
  }

  // ---- Rewarded videos ----
  static void WatchRewardedVideoForFreeDiamond() {
    if (instance_) instance_->videos_.WatchRewardedVideoForFreeDiamond();
  }
  static void WatchRewardedVideoForFreeBrush() {
    if (instance_) instance_->videos_.WatchRewardedVideoForFreeBrush();
  }
  static void WatchRewardedVideoForFreeHint() {
    if (instance_) instance_->videos_.WatchRewardedVideoForFreeHint();
  }
  void getRewardedVideoReward() { videos_.getRewardedVideoReward(); }
  void onClickHintButtonOnGameView() override { hints_.onClickHintButtonOnGameView(); }
  void DismissUseHintLesson() override { hints_.DismissUseHintLesson(); }
  void PopConfirmUseHintMessageBox() { hints_.PopConfirmUseHintMessageBox(); }
  void handleConfirmUseHintButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { hints_.handleConfirmUseHintButton(b, p); }
  void CloseHintCellsTutorial() { hints_.CloseHintCellsTutorial(); }
  // The first hint's card beside the hinted line (never over it).
  void placeHintCellsTutorial() { hints_.placeHintCellsTutorial(); }
  // Top and bottom of the hinted line on screen, in layout units; nullopt without one.
  std::optional<VerticalSpan> hintedLineSpan() const { return hints_.hintedLineSpan(); }

  // ---- Start-up ----
  // 60 frames a second, one pointer.
  static void initializeGameSettings() {
    if (Engine* e = Engine::Current()) {
      e->SetTargetFrameRate(60);
      e->SetMultiTouchEnabled(false);
    }
  }
  void setupMainMenuUI() {
    if (Engine* e = Engine::Current()) mainMenu_.setupMainMenuUI(e->screenWidth(), e->screenHeight());
  }

  // ---- First-run guides ----
  void CheckIfNeedToShowMainViewOnboarding() { guides_.CheckIfNeedToShowMainViewOnboarding(); }
  static void CheckIfNeedToShowGoToProfileOnboarding() {
    if (instance_) instance_->guides_.CheckIfNeedToShowGoToProfileOnboarding();
  }
  static void CheckIfNeedToShowGoToLevel2Onboarding() {
    if (instance_) instance_->guides_.CheckIfNeedToShowGoToLevel2Onboarding();
  }

  // ---- Main menu and its links ----
  void OpenMainMenu() override { mainMenu_.OpenMainMenu(); }
  void CloseMainMenu() override { mainMenu_.CloseMainMenu(); }
  bool mainMenuShown() const { return mainMenu_.mainMenuShown(); }
  void updateSoundSettingOfMainMenu() { mainMenu_.updateSoundSettingOfMainMenu(); }
  void onToggleSound() override { mainMenu_.onToggleSound(); }
  void onClickColourAssist() override { mainMenu_.onClickColourAssist(); }
  void onClickGiveUs5Stars() override { mainMenu_.onClickGiveUs5Stars(); }
  void onClickMoreGames() override { mainMenu_.onClickMoreGames(); }
  void onClickPrivacyPolicy() override { mainMenu_.onClickPrivacyPolicy(); }
  void onClickShareThisGame() override { mainMenu_.onClickShareThisGame(); }
  bool isSharingGame() const { return mainMenu_.isSharingGame; }
  const MainMenuWidgets& mainMenuWidgets() const { return mainMenu_.widgets; }
  void OpenMainShopMenu() {
    if (shopMenus_) shopMenus_->OpenMainShopMenu();
  }
  void CloseMainShopMenu() {
    if (shopMenus_) shopMenus_->CloseMainShopMenu();
  }

  // ---- Back key, quit, music ----
  void AndroidOnBack() { backKey_.AndroidOnBack(); }
  BackKey& backKey() { return backKey_; }
  void PopQuitMessageBox() { dialogs_.PopQuitMessageBox([this] { handleQuitYes(); }); }
  void handleQuitButton(const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    GameDialogs::handleQuitButton(b, p, [this] { handleQuitYes(); });
  }
  static void CheckMusic(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds) {
    if (instance_) instance_->music_.CheckMusic(fadeIn, dontReplaceCurrentMusic, delayCheckInSeconds);
  }
  static void CheckSound() { ServiceCalls::CheckSound(); }
  // The profile panels answer the Back key over the map; the scene hands them over.
  void profileManager(ProfileManager* profile) { profile_ = profile; }
  // The shop screens (main shop, diamond shop, hint shop), when the scene has them.
  void shopMenus(ShopMenus* menus) {
    shopMenus_ = menus;
    wallet_.shopMenus(menus);
  }
  ShopMenus* shopMenus() const { return shopMenus_; }

  // ---- Remote settings ----
  bool isRemoteConfigSync() const { return remote_.isRemoteConfigSync(); }
  // The analytics level window; none until the remote settings or their defaults apply.
  const std::optional<ConfigOfSendingFlurryEvent>& configSendingFlurryEvent() const {
    return remote_.configSendingFlurryEvent();
  }
  void configSendingFlurryEvent(ConfigOfSendingFlurryEvent config) { remote_.configSendingFlurryEvent(config); }
  void refrectRemoteConfigSetting() { remote_.refrectRemoteConfigSetting(); }
  void useDefaultFlurryEventConfigSetting() { remote_.useDefaultFlurryEventConfigSetting(); }
  bool needSendCurrentBasicLevelEventToFlurry(int level) const override {
    return remote_.configSendingFlurryEvent() && remote_.configSendingFlurryEvent()->Holds(level);
  }

  // ---- Fields of the attempt ----
  int currentLevel() const { return attempt_.currentLevel; }
  void currentLevel(int v) { attempt_.currentLevel = v; }
  int currentScore() const { return attempt_.currentScore; }
  void currentScore(int v) { attempt_.currentScore = v; }
  float comboTimer() const { return attempt_.comboTimer; }
  void comboTimer(float v) { attempt_.comboTimer = v; }
  float countdownSecondsLeft() const { return attempt_.countdownSecondsLeft; }
  void countdownSecondsLeft(float v) { attempt_.countdownSecondsLeft = v; }
  float secondsForPreparing() const { return attempt_.secondsForPreparing; }
  void secondsForPreparing(float v) { attempt_.secondsForPreparing = v; }
  const std::vector<int>& gameViewWarningTime() const { return attempt_.warningTimes; }
  int lastShowingWarningTime() const { return attempt_.lastShowingWarningTime; }
  bool hasAddedSeconds() const { return attempt_.hasAddedSeconds; }
  bool isWaitingForRewardedVideoEvent() const { return videos_.isWaitingForRewardedVideoEvent(); }
  RewardType currRewardedAdsRewardType() const { return videos_.currRewardedAdsRewardType(); }
  const std::optional<CheckedLayout>& loadedGeneratingRecord() const { return loadedGeneratingRecord_; }

  // The "game" section of the state dump.
  Json DumpState() const {
    Json dump = GameStateDump::Dump(attempt_, boardView_, remote_.Dump());
    dump["gift"] = gift_.DumpState();
    dump["mainMenu"] = mainMenu_.Dump();
    dump["guides"] = guides_.Dump();
    return dump;
  }
  // Sends an analytics event.
  void LogEvent(const std::string& name, const EventParams& parameters = {}) { with_.analytics.LogEvent(name, parameters); }

 private:
  // ---- What the parts ask of the game ----
  void LeaveHintShop() override;
  void AskToUseHint() override { onClickHintButtonOnGameView(); }
  int levelPlayed() const override { return attempt_.currentLevel; }
  void CountersChanged() override;
  void OpenDiamondShop() override { OpenDiamondShopMenu(); }
  void DiamondsChanged() override { wallet_.updateDiamondRelatedUI(); }
  void DiamondsEarned(int amount) override;
  void HintEarned() override;
  void FreeBrushEarned() override;
  void SecondsEarned() override { addGamingSecondsAndContinue(false); }
  void OpenHintShop() override { OpenHintShopMenu(); }
  TaskOwner& taskOwner() override { return *this; }
  void LineScored(int clearingCellCount) override;
  BackKeyScreen ReadBackKeyScreen() const override;
  void CarryBackKeyAction(BackKeyAction action) override;
  void ComboBroken() override {
    attempt_.currentCombo = 0;
    updateComboUI();
  }

  void onEnterLose();
  void handleQuitYes() {
    if (with_.moveAppToBackground) with_.moveAppToBackground();
  }
  void teachComboOnce();
  void showDueComboLesson();
  // Once, before the first frame's update.
  void SecondPhaseInitialize() {
    updateDiamondRelatedUI();
    CheckIfNeedToShowMainViewOnboarding();
    CheckIfNeedToShowGoToLevel2Onboarding();
    scrollToLastPlayedLevel();
    CheckMusic(true, false, 0);
    CheckSound();
    checkIfNeededToShowAllLevelFinishedDialog();
    StartTask(remote_.delayCheckRemoteConfig());
  }
  void chooseOpeningState();
  void countDown(float dt);
  // Asks the engine for the frame at which a shown digit or the combo next changes.
  void requestCountdownFrame() const;
  void coverMainView();
  bool isShown(const Node* n) const { return GameDialogs::IsShown(n); }
  Task unblockMainViewCor();

  static GameManager* instance_;
  // Posted work holds a weak copy: it does nothing once the controller is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);

  GameCollaborators with_;
  GameMode gameMode_ = GameMode::BasicMode;
  LevelAttempt attempt_;
  MainViewWidgets main_;
  GameViewWidgets view_;
  GamePanelWidgets panels_;
  GameViewDisplay display_{view_, attempt_};
  GameDialogs dialogs_{panels_};
  GameHints hints_{*this, view_, with_.analytics};
  LevelMap levelMap_{main_.levelMap};
  MusicCheck music_{*this};
  MainMenu mainMenu_{*this, music_};
  FirstRunGuides guides_{main_.levelMap};
  WinSequence win_{*this, attempt_, display_, dialogs_, music_, with_.wallet, with_.analytics};
  RewardedVideos videos_;
  ExtraSeconds extra_;
  HintShop hintShop_;
  DiamondWallet wallet_{*this, main_};
  GiftPanel gift_;
  GameRemoteSettings remote_;
  GameBoardHooks boardHooks_{*this, attempt_};
  BackKey backKey_{*this};
  BoardView* boardView_ = nullptr;
  ProfileManager* profile_ = nullptr;
  DailyRun* daily_ = nullptr;
  ShopMenus* shopMenus_ = nullptr;
  bool hasTaughtCombo_ = false;
  bool comboLessonDue_ = false;
  std::optional<CheckedLayout> loadedGeneratingRecord_;
  // A random board's size (the basic mode plays stored layouts).
  int currPuzzleWidth = 6;
  int currPuzzleHeight = 8;
  int limitLength = -1;
  int limitLineCount = -1;

  TaskHandle unblockMainViewTask_;
};

}  // namespace quorvel
