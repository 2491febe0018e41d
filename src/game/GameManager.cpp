#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "board/BoardView.h"
#include "board/GameCanvasManager.h"
#include "board/LayoutLimits.h"
#include "board/PuzzleGenerator.h"
#include "boardview/GameCanvasView.h"
#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameRemoteSettings.h"
#include "game/GamingProgressBar.h"
#include "boardview/HintCellsStrip.h"
#include "platform/Animator.h"
#include "platform/CrashReporter.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/StateDump.h"
#include "platform/Text.h"
#include "services/CommonFunctions.h"
#include "profile/ProfileManager.h"
#include "services/SystemEventManager.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

constexpr float kCountdownLargeFont = 108;
constexpr float kCountdownSmallFont = 66;

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

// Panels and dialogs ease in when their node carries an "Open" animation.
void ShowPanel(Node* n) {
  if (!n) return;
  n->SetActive(true);
  if (n->animator()) n->animator()->SetTrigger("Open");
}

void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}

std::string L(const std::string& phrase, const std::vector<std::string>& args = {}) {
  return ServiceCalls::Localize(phrase, args);
}

float FrameTime() {
  Engine* e = Engine::Current();
  return e ? e->deltaTime() : 0.0f;
}

const char* StateName(GameState s) {
  switch (s) {
    case GameState::PrepareGame: return "PrepareGame";
    case GameState::CountDownPreparing: return "CountDownPreparing";
    case GameState::Playing: return "Playing";
    case GameState::Pausing: return "Pausing";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
  }
  return "Unknown";
}

void LogEvent(const std::string& name, const EventParameters& parameters = {}) {
  CommonFunctions::AsyncLogEventToFlurry(name, parameters.empty() ? std::nullopt : std::optional(parameters));
}

bool HasRewardedVideo() { return AdsCalls::HasRewardedVideo(); }

}  // namespace

GameManager* GameManager::instance_ = nullptr;

GameManager::GameManager() {
  instance_ = this;
  gameState_ = GameState::PrepareGame;
  gameMode_ = GameMode::BasicMode;
  initializeGameSettings();
  StateDump::SetSection("game", [] { return instance_ ? instance_->DumpState() : Json::object(); });
}

GameManager::~GameManager() {
  if (instance_ == this) {
    instance_ = nullptr;
    StateDump::RemoveSection("game");
  }
}

void GameManager::initializeGameSettings() {
  if (Engine* e = Engine::Current()) e->SetTargetFrameRate(60);
}

bool GameManager::isShown(const Node* n) const { return n && n->activeInHierarchy(); }

// ---- State ----

void GameManager::gameStatus(GameState value) {
  gameState_ = value;
  if (!instance_) return;
  if (value == GameState::Lose) instance_->onEnterLose();
  if (value == GameState::Win) instance_->onEnterWin();
}

int GameManager::GetCurrentLevel() { return instance_ ? instance_->currentLevel_ : -1; }

void GameManager::onEnterLose() {
  if (hasAddedSeconds_) {
    lose();
  } else {
    showAddingSecondsPanel();
  }
}

void GameManager::onEnterWin() { win(); }

// ---- Level start ----

void GameManager::StartGame(GameMode gMode, int level) {
  gameMode_ = gMode;
  if (!loadLevel(level)) {
    CrashReporter::Breadcrumb("[GameManager][StartGame] Load level failed");
    ServiceCalls::Toast(L("This level cannot be loaded. Please reinstall the game."));
    return;
  }
  currentLevel_ = level;
  const std::string prefix = "[GameManager][StartGame] Start level: " + std::to_string(level);
  CrashReporter::Breadcrumb(prefix + " - 1st Phase done.");
  StartGameSecondPhase();
  CrashReporter::Breadcrumb(prefix + " - 2nd Phase done.");
  StartGameViewChange();
  CrashReporter::Breadcrumb(prefix + " - Game view changed.");
  LogEvent("StartLevel", {{"level", std::to_string(level)}});
}

void GameManager::StartGameSecondPhase() {
  endWinSequence();
  hasAddedSeconds_ = false;
  currentScore_ = 0;
  CurrentCombo(0);
  comboTimer_ = 0;
  gameViewWarningTime_ = {10, 30};
  Show(gameViewWarningEdgesObj, false);
  lastShowingWarningTime_ = -1;
  Show(hintCellsTutorialObj, false);
  Show(timeBonusObj, false);
  initializeGameViewTopUI();
  initializeGameView(false);
  updateScoreUI();
  chooseOpeningState();
  GameCanvasManager::CheckPuzzleState();
  AdsCalls::CheckRefreshAds();
  checkIfNeededToShowBanner();
}

void GameManager::chooseOpeningState() {
  if (currentLevel_ == 1) {
    Show(gameViewHintCanvasObj, false);
    gameStatus(GameState::Playing);
    return;
  }
  if (currentLevel_ == 2) {
    Show(gameViewHintCanvasObj, false);
    if (!SaveManager::HasPlayedBasicModeLevel2()) SaveManager::HasPlayedBasicModeLevel2(true);
    gameStatus(GameState::CountDownPreparing);
    Show(gameViewUseHintOnboardingCanvasObj, false);
    return;
  }
  Show(gameViewHintCanvasObj, true);
  const int lineLength = loadedGeneratingRecord_ ? loadedGeneratingRecord_->lineLength : 0;
  if (SaveManager::UsedHintCount() <= 0) {
    gameStatus(GameState::Pausing);
    Show(gameViewUseHintOnboardingCanvasObj, true);
  } else if (lineLength == 4 && !SaveManager::HasSeenLength4()) {
    announceLengthChange("6", "4");
    SaveManager::HasSeenLength4(true);
  } else if (lineLength == 3 && !SaveManager::HasSeenLength3()) {
    announceLengthChange("41", "3");
    SaveManager::HasSeenLength3(true);
  } else {
    gameStatus(GameState::CountDownPreparing);
    Show(gameViewUseHintOnboardingCanvasObj, false);
  }
}

void GameManager::announceLengthChange(const char* fromLevel, const char* length) {
  gameStatus(GameState::Pausing);
  SetText(warningTextForLengthChanging,
          L("New challenges! From level {0}, you have to find {1}-in-a-row gradients", {fromLevel, length}));
  ShowPanel(warningDialogForLengthChanging);
}

void GameManager::coverMainView() {
  // The game view hides the map completely: the map stays shown underneath but is
  // not drawn meanwhile.
  if (mainView) mainView->alpha = isShown(gameView) ? 0.0f : 1.0f;
}

void GameManager::StartGameViewChange() {
  Show(mainViewBlocker, true);
  Show(gameView, true);
  coverMainView();
  RestartTask(unblockMainViewTask_, unblockMainViewCor());
}

Task GameManager::unblockMainViewCor() {
  co_await WaitForSeconds{1.5f};
  Show(mainViewBlocker, false);
  unblockMainViewTask_ = {};
}

void GameManager::initializeGameViewTopUI() {
  CrashReporter::Breadcrumb("[GameManager] initializeGameViewTopUI");
  if (gameMode_ == GameMode::BasicMode) {
    SetText(levelText, std::to_string(currentLevel_));
    GamingProgressBar::InitBar();
  }
  CrashReporter::Breadcrumb("[GameManager] initializeGameViewTopUI is done");
}

void GameManager::initializeGameView(bool genRandom) {
  CrashReporter::Breadcrumb("[GameManager] initializeGameView");
  if (GameCanvasManager* board = GameCanvasManager::instance()) {
    if (genRandom) {
      board->CreateNewGame(currPuzzleWidth, currPuzzleHeight, limitLength, limitLineCount);
    } else if (loadedGeneratingRecord_) {
      board->CreateNewGameFromLoadedGeneratingRecord(*loadedGeneratingRecord_);
    }
  }
  CrashReporter::Breadcrumb("[GameManager] initializeGameView is done");
}

void GameManager::updateScoreUI() {
  if (gameMode_ != GameMode::BasicMode) return;
  SetText(scoreText, std::to_string(currentScore_));
  GamingProgressBar::UpdateDisplay(currentScore_);
}

// ---- Per frame ----

void GameManager::Start() {
  try {
    SecondPhaseInitialize();
  } catch (const std::exception& ex) {
    Log(std::string("[GameManager][SecondPhaseInitialize] Exception occurred: ") + ex.what());
  }
}

void GameManager::SecondPhaseInitialize() {
  updateDiamondRelatedUI();
  scrollToLastPlayedLevel();
  CheckMusic(true, false, 0);
  CheckSound();
  checkIfNeededToShowAllLevelFinishedDialog();
  StartTask(GameRemoteSettings::delayCheckRemoteConfig(*this));
}

void GameManager::refrectRemoteConfigSetting() { GameRemoteSettings::refrectRemoteConfigSetting(*this); }

void GameManager::useDefaultFlurryEventConfigSetting() { GameRemoteSettings::useDefaultFlurryEventConfigSetting(*this); }

bool GameManager::needSendCurrentBasicLevelEventToFlurry(int level) const {
  return configSendingFlurryEvent && configSendingFlurryEvent->Holds(level);
}

void GameManager::Update() {
  try {
    watchRewardedVideo();
    if (!GlobalValue::isInterstitialShowing.load()) countDown(FrameTime());
    requestCountdownFrame();
    // The preparing digit belongs to the preparing phase only; a pause or a hint
    // that ends the phase early must not leave it over the board.
    if (gameState_ != GameState::CountDownPreparing) Show(preparingCanvasObj, false);
    // The tutorial explains the hint on show; it leaves with the hint.
    if (isShown(hintCellsTutorialObj)) {
      const GameCanvasManager* board = GameCanvasManager::instance();
      if (!board || !board->IsShowingHint()) CloseHintCellsTutorial();
    }
    if (isShown(gameView)) updateGamingViewCountdownTime();
    if (isShown(comboCanvasObj)) updateComboWindowUI();
    showDueComboLesson();
    showOneGuideAtATime();
    coverMainView();
    Engine* e = Engine::Current();
    if (e && e->input().backPressed()) AndroidOnBack();
  } catch (const std::exception& ex) {
    Log(std::string("[GameManager][Update] Exception occurred: ") + ex.what());
  }
}

void GameManager::watchRewardedVideo() {
  if (!isWaitingForRewardedVideoEvent_) return;
  if (GlobalValue::isRewardedVideoShownComplete.load()) {
    GlobalValue::isRewardedVideoShownComplete = false;
    isWaitingForRewardedVideoEvent_ = false;
    if (currRewardedAdsRewardType_ == RewardType::AddSeconds) addGamingSecondsAndContinue(true);
  } else if (!GlobalValue::isRewardedVideoPlaying.load()) {
    isWaitingForRewardedVideoEvent_ = false;
    Log("[GameManager] Not played complete rewarded video!");
  }
}

void GameManager::countDown(float dt) {
  if (gameState_ == GameState::CountDownPreparing) {
    secondsForPreparing_ -= dt;
    if (secondsForPreparing_ <= 0) {
      gameStatus(GameState::Playing);
      Show(preparingCanvasObj, false);
    } else {
      Show(preparingCanvasObj, true);
      SetText(perparingTimeText, std::to_string(static_cast<int>(std::ceil(secondsForPreparing_))));
    }
  } else if (gameState_ == GameState::Playing) {
    countdownSecondsLeft_ -= dt;
    if (countdownSecondsLeft_ <= 0) {
      GameCanvasManager::CheckPuzzleState();
      if (gameState_ != GameState::Win) gameStatus(GameState::Lose);
    } else if (comboTimer_ > 0) {
      comboTimer_ -= dt;
      if (comboTimer_ <= 0) {
        comboTimer_ = 0;
        CurrentCombo(0);
      }
    }
  }
}

void GameManager::requestCountdownFrame() const {
  Engine* e = Engine::Current();
  if (!e) return;
  // Seconds until ceil(left) drops by one, a hair late so the digit has changed.
  auto untilDigitChanges = [](float left) { return left - (std::ceil(left) - 1.0f) + 1e-3f; };
  if (gameState_ == GameState::CountDownPreparing) {
    e->WakeAt(e->time() + untilDigitChanges(secondsForPreparing_));
  } else if (gameState_ == GameState::Playing) {
    e->WakeAt(e->time() + untilDigitChanges(countdownSecondsLeft_));
    if (comboTimer_ > 0) e->WakeAt(e->time() + comboTimer_ + 1e-3f);
  }
}

void GameManager::updateGamingViewCountdownTime() {
  const int s = static_cast<int>(std::ceil(countdownSecondsLeft_));
  if (s >= 61) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
    if (gamingCountdownTimeText) {
      gamingCountdownTimeText->fontSize = kCountdownSmallFont;
      gamingCountdownTimeText->text = buf;
      gamingCountdownTimeText->color = gamingCountdownTimeNormalTextColor;
    }
    if (gamingCountdownTimeBgImage) gamingCountdownTimeBgImage->color = gamingCountdownTimeNormalBgColor;
    return;
  }
  if (gameState_ == GameState::Playing) {
    for (size_t i = gameViewWarningTime_.size(); i-- > 0;) {
      const int w = gameViewWarningTime_[i];
      if (w >= s) {
        lastShowingWarningTime_ = s;
        SetText(warningTextForCountDownTimer, std::to_string(w) + "s");
        Show(gameViewWarningEdgesObj, true);
        gameViewWarningTime_.erase(gameViewWarningTime_.begin() + static_cast<long>(i));
        break;
      }
    }
  }
  if (lastShowingWarningTime_ - s >= 2) Show(gameViewWarningEdgesObj, false);
  // A won level's seconds are a bonus, not a warning.
  const bool final = s <= 10 && gameState_ != GameState::Win;
  if (gamingCountdownTimeText) {
    gamingCountdownTimeText->color = final ? gamingCountdownTimeFinalTextColor : gamingCountdownTimeNormalTextColor;
    gamingCountdownTimeText->fontSize = kCountdownLargeFont;
    gamingCountdownTimeText->text = std::to_string(s);
  }
  if (gamingCountdownTimeBgImage) {
    gamingCountdownTimeBgImage->color = final ? gamingCountdownTimeFinalBgColor : gamingCountdownTimeNormalBgColor;
  }
}

// ---- Ends ----

void GameManager::win() {
  if (gameMode_ == GameMode::BasicMode) postWinActions();
  CrashReporter::Breadcrumb("[GameManager] win");
}

void GameManager::lose() {
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_failed", 0, 1.0f);
  CheckMusic(true, false, 3);
  if (needSendCurrentBasicLevelEventToFlurry(currentLevel_))
    LogEvent("LevelFailed", {{"level", std::to_string(currentLevel_)}});
  if (gameMode_ == GameMode::BasicMode) {
    GameCanvasManager::ClearSelection();
    GameCanvasView::HideFirstLevelOnboarding();
    openLevelFailedPanel();
  }
  CrashReporter::Breadcrumb("[GameManager] lose");
}

void GameManager::openLevelFailedPanel() {
  SetText(levelFailedPanelTitleText, L("LEVEL") + " " + std::to_string(currentLevel_));
  SetText(levelFailedPanelScoreText, L("Score: ") + std::to_string(currentScore_));
  ShowPanel(levelFailedPanelObj);
}

// ---- Extra seconds ----

void GameManager::showAddingSecondsPanel() {
  SetText(addingSecondsPanelBuyByDiamondsPriceText, "\xC3\x97" + std::to_string(GlobalValue::priceOfAddingSeconds));
  const bool video = HasRewardedVideo();
  Show(addingSecondsPanelWatchAdsObj, video);
  Show(addingSecondsPanelAddingByDiamondsObj, !video);
  ShowPanel(addingSecondsPanelObj);
}

void GameManager::closeAddingSecondsPanel() {
  Show(addingSecondsPanelWatchAdsObj, false);
  Show(addingSecondsPanelAddingByDiamondsObj, false);
  Show(addingSecondsPanelObj, false);
}

void GameManager::onClickWatchAdsOnAddingSecondsPanel() {
  if (!HasRewardedVideo()) {
    Show(addingSecondsPanelWatchAdsObj, false);
    Show(addingSecondsPanelAddingByDiamondsObj, true);
    return;
  }
  currRewardedAdsRewardType_ = RewardType::AddSeconds;
  AdsCalls::ShowRewardedVideo();
  isWaitingForRewardedVideoEvent_ = true;
  LogEvent("WatchAds", {{"for", "30 seconds gaming time"}});
  CrashReporter::Breadcrumb("Try to show rewarded video for adding seconds");
}

void GameManager::onClickAddingByDiamondOnAddingSecondsPanel() {
  if (SaveManager::Diamond() < GlobalValue::priceOfAddingSeconds) {
    PopDiamondNotEnoughAndAskingToDiamondShopDialog();
    return;
  }
  addGamingSecondsAndContinue(false);
  AddDiamond(-GlobalValue::priceOfAddingSeconds);
}

void GameManager::onClickGiveUpOnAddingSecondsPanel() {
  closeAddingSecondsPanel();
  lose();
}

void GameManager::addGamingSecondsAndContinue(bool /*isFromWatchingAds*/) {
  closeAddingSecondsPanel();
  hasAddedSeconds_ = true;
  countdownSecondsLeft_ = GlobalValue::secondsOfAddingSeconds;
  gameStatus(GameState::Playing);
}

void GameManager::PopDiamondNotEnoughAndAskingToDiamondShopDialog() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmOpenDiamondShopDialog(b, p); };
  ServiceCalls::PopMessageBox("", L("You don't have enough diamonds. Get some more?"), {L("NO"), L("YES(confirm)")},
                              handler);
}

void GameManager::handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text == L("YES(confirm)")) OpenDiamondShopMenu();
}

// ---- Pause ----

void GameManager::onClickPauseButtonOnGameView() {
  gameStatus(GameState::Pausing);
  showPauseMenu();
}

void GameManager::showPauseMenu() { ShowPanel(pauseMenuObj); }

void GameManager::hidePauseMenu() { Show(pauseMenuObj, false); }

void GameManager::continueFromPauseMenu() {
  hidePauseMenu();
  gameStatus(GameState::Playing);
}

void GameManager::onClickContinueOnPauseMenu() { continueFromPauseMenu(); }

void GameManager::onClickCloseOnPauseMenu() { continueFromPauseMenu(); }

void GameManager::onClickRestartOnPauseMenu() {
  checkIfNeededToShowInterstitial();
  StartGameSecondPhase();
  hidePauseMenu();
  LogEvent("RetryLevel", {{"from", "PauseMenu"}, {"level", std::to_string(currentLevel_)}});
}

void GameManager::onClickExitOnPauseMenu() {
  if (currentScore_ <= 0) {
    CloseGameView(true);
    return;
  }
  PopConfirmBackInGameViewMessageBox();
}

void GameManager::PopConfirmBackInGameViewMessageBox() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmBackInGameViewButton(b, p); };
  ServiceCalls::PopMessageBox("", L("Are you sure you want to leave?") + "\n" + L("Your game will not be saved."),
                              {L("Cancel"), L("YES(confirm)")}, handler);
}

void GameManager::handleConfirmBackInGameViewButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text == L("YES(confirm)")) CloseGameView(true);
}

// ---- End panels ----

void GameManager::onClickBackOnLevelCompletedPanel() {
  Show(levelCompletedPanelObj, false);
  CloseGameView(true);
}

void GameManager::onClickRestartOnLevelCompletedPanel() {
  checkIfNeededToShowInterstitial();
  Show(levelCompletedPanelObj, false);
  StartGameSecondPhase();
  hidePauseMenu();
  LogEvent("RetryLevel", {{"from", "LevelCompletedPanel"}, {"level", std::to_string(currentLevel_)}});
}

void GameManager::onClickNextOnLevelCompletedPanel() {
  checkIfNeededToShowInterstitial();
  Show(levelCompletedPanelObj, false);
  LoadNextLevel();
}

void GameManager::onClickBackOnLevelFailedPanel() {
  Show(levelFailedPanelObj, false);
  CloseGameView(true);
}

void GameManager::onClickRestartOnLevelFailedPanel() {
  checkIfNeededToShowInterstitial();
  Show(levelFailedPanelObj, false);
  StartGameSecondPhase();
  hidePauseMenu();
  LogEvent("RetryLevel", {{"from", "LevelFailedPanel"}, {"level", std::to_string(currentLevel_)}});
}

void GameManager::ReloadCurrentLevel() {
  StartGameSecondPhase();
  hidePauseMenu();
}

void GameManager::LoadNextLevel() {
  if (setNextLevel()) {
    StartGameSecondPhase();
  } else {
    CloseGameView(false);
  }
}

void GameManager::CloseGameView(bool showAds) {
  checkIfNeededToShowAllLevelFinishedDialog();
  gameStatus(GameState::PrepareGame);
  hidePauseMenu();
  endWinSequence();
  // The level-1 guide leaves with its level, cleared or not.
  GameCanvasView::HideFirstLevelOnboarding();
  Show(mainView, true);
  Show(gameView, false);
  coverMainView();
  if (showAds) checkIfNeededToShowInterstitial();
}

void GameManager::onClickGotItOnLengthChangingWarningDialog() {
  gameStatus(GameState::CountDownPreparing);
  Show(warningDialogForLengthChanging, false);
}

void GameManager::checkIfNeededToShowBanner() {
  CrashReporter::Breadcrumb("Check if need to show banner");
  if (SaveManager::PassedLevelCount() >= GlobalValue::minPassedLevelCountToShowBanner) AdsCalls::ShowBanner(true);
}

void GameManager::checkIfNeededToShowInterstitial() {
  CrashReporter::Breadcrumb("Check if need to show interstitial");
  if (SaveManager::PassedLevelCount() >= GlobalValue::minPassedLevelCountToShowInterstitial) {
    CrashReporter::Breadcrumb("Try to show interstitial");
    AdsCalls::ShowInterstitial();
  }
}

// ---- Score, combo, stars ----

void GameManager::AddScore(int clearingCellCount) {
  GameManager* gm = instance_;
  if (!gm) return;
  if (gm->comboTimer_ > 0) {
    CurrentCombo(CurrentCombo() + 1);
    if (gm->comboTextAnimator) gm->comboTextAnimator->SetTrigger("Adding");
  } else {
    CurrentCombo(0);
  }
  gm->currentScore_ += (CurrentCombo() * 10 + 100) * clearingCellCount;
  gm->updateScoreUI();
  gm->comboTimer_ = comboWindowSeconds;
}

void GameManager::BreakCombo() { CurrentCombo(0); }

int GameManager::CurrentCombo() { return instance_ ? instance_->currentCombo_ : 0; }

void GameManager::CurrentCombo(int value) {
  if (!instance_) return;
  instance_->currentCombo_ = value;
  instance_->updateComboUI();
}

void GameManager::updateComboUI() {
  if (currentCombo_ > 0) {
    SetText(comboText, std::to_string(currentCombo_));
    Show(comboCanvasObj, true);
    updateComboWindowUI();
    teachComboOnce();
  } else {
    Show(comboCanvasObj, false);
  }
}

void GameManager::updateComboWindowUI() {
  if (!comboWindowFillObj) return;
  const float left = std::clamp(comboTimer_ / comboWindowSeconds, 0.0f, 1.0f);
  comboWindowFillObj->rect.anchorMax.x = left;
}

void GameManager::teachComboOnce() {
  // The first chain of a run explains itself; later ones only show the badge. The
  // lesson waits for the next frame: the board's own reaction to the clear (level 1's
  // praise) would otherwise sweep it away.
  if (!hasTaughtCombo_) comboLessonDue_ = true;
}

void GameManager::showOneGuideAtATime() {
  // The use-hint card and the hint's confirmation say the same thing: one at a time.
  if (!isShown(gameViewUseHintOnboardingCanvasObj)) return;
  const bool box = anyMessageBoxOpen();
  Show(useHintOnboardingCardObj, !box);
  Show(useHintOnboardingHandObj, !box);
}

void GameManager::showDueComboLesson() {
  if (!comboLessonDue_) return;
  comboLessonDue_ = false;
  if (hasTaughtCombo_ || currentCombo_ <= 0) return;
  hasTaughtCombo_ = true;
  ServiceCalls::PopSystemHint(L("Combo! Clear the next line within 2 seconds to score even more."));
}

void GameManager::convertSecondsLeftToScore() {
  currentScore_ += static_cast<int>(std::ceil(countdownSecondsLeft_)) * scorePerSecondLeft;
}

int GameManager::StarsForScore(int level, int score) {
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  if (level < 1 || static_cast<size_t>(level) >= table.size()) return 0;
  const LevelScoreForStars& s = table[static_cast<size_t>(level)];
  if (score >= s.star3) return 3;
  if (score >= s.star2) return 2;
  if (score >= s.star1) return 1;
  return 0;
}

void GameManager::postWinActions() {
  const int originalScore = currentScore_;
  convertSecondsLeftToScore();
  Show(levelCompletedPanelDiamondCanvasObj, false);
  bool gettingGift = false;
  try {
    recordWinResult(gettingGift);
  } catch (const std::exception&) {
    Log("[GameManager][postWinActions] Exception occurred when saving record");
  }
  checkAllLevelButtonsStatus();
  // The tally opens the panel once the player has seen the board cleared and the
  // seconds turn into points.
  RestartTask(postWinTask_, postWinActionsCor(originalScore, gettingGift));
  if (needSendCurrentBasicLevelEventToFlurry(currentLevel_))
    LogEvent("LevelFinished", {{"level", std::to_string(currentLevel_)}});
}

void GameManager::recordWinResult(bool& gettingGift) {
  std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
  const int level = currentLevel_;
  if (level < 0) throw std::out_of_range("level");
  const size_t l = static_cast<size_t>(level);
  const int star1 = GlobalValue::levelScoreForStars().at(l).star1;
  const int highScore = highScores.at(l);
  if (currentScore_ >= star1 && highScore < star1) {
    highScores[l] = currentScore_;
    SaveManager::BasicModeLevelHighScore(highScores);
    SaveManager::PassedLevelCount(Utility::SaturatingAdd(SaveManager::PassedLevelCount(), 1));
    payFirstPassRewards(level);
    gettingGift = false;  // the gift box comes with the profile pictures
    SaveManager::SaveAll();
  } else if (currentScore_ > highScore) {
    highScores[l] = currentScore_;
    SaveManager::BasicModeLevelHighScore(highScores);
    SaveManager::SaveAll();
  }
}

void GameManager::payFirstPassRewards(int level) {
  // The level's gift pack (profile pictures and colours) is paid here once the
  // profile pictures exist.
  const std::vector<int>& diamonds = GlobalValue::levelRewardDiamondAmount();
  if (level < 0 || static_cast<size_t>(level) >= diamonds.size()) return;
  const int amount = diamonds[static_cast<size_t>(level)];
  if (amount <= 0) return;
  SetText(levelCompletedPanelDiamondAmountText, "+" + std::to_string(amount));
  Show(levelCompletedPanelDiamondCanvasObj, true);
  AddDiamond(amount);
}

Task GameManager::postWinActionsCor(int originalScore, bool gettingGift) {
  Show(gameViewBlocker, true);
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_finish", 0, 1.0f);
  CheckMusic(true, false, 5);
  const int boardScore = originalScore;
  // A beat on the cleared board before anything else moves.
  co_await WaitForSeconds{kBoardClearedBeatSeconds};
  bool firstFrame = true;
  while (gameState_ == GameState::Win && (firstFrame ? countdownSecondsLeft_ >= 5 : countdownSecondsLeft_ > 5)) {
    countdownSecondsLeft_ -= 5;
    originalScore += 75;
    SetText(scoreText, std::to_string(originalScore));
    showTimeBonus(originalScore - boardScore);
    co_await NextFrame{};
    firstFrame = false;
  }
  if (gameState_ != GameState::Win) {
    Show(gameViewBlocker, false);
    postWinTask_ = {};
    co_return;
  }
  countdownSecondsLeft_ = 0;
  updateScoreUI();
  showTimeBonus(currentScore_ - boardScore);
  co_await WaitForSeconds{kWinResultHoldSeconds};
  if (gameState_ == GameState::Win) {
    // The gift box opens here once it exists; it then opens the panel.
    if (!gettingGift) openLevelCompletedPanel();
  }
  Show(gameViewBlocker, false);
  postWinTask_ = {};
}

void GameManager::endWinSequence() {
  // Leaving or restarting during the win's tally: nothing of it stays.
  if (postWinTask_) {
    StopTask(postWinTask_);
    Show(gameViewBlocker, false);
  }
}

void GameManager::showTimeBonus(int bonus) {
  if (bonus <= 0) return;
  SetText(timeBonusText, L("Time bonus +{0}", {std::to_string(bonus)}));
  Show(timeBonusObj, true);
}

void GameManager::openLevelCompletedPanel() {
  for (Node* star : levelCompletedPanelStarsObj) Show(star, false);
  SetText(levelCompletedPanelTitleText, L("LEVEL") + " " + std::to_string(currentLevel_));
  SetText(levelCompletedPanelScoreText, L("Score: ") + "0");
  showNotPassedNote();
  ShowPanel(levelCompletedPanelObj);
  // The panel owns its animations: hiding it ends them.
  TaskOwner& owner = levelCompletedPanelObj ? static_cast<TaskOwner&>(*levelCompletedPanelObj) : *this;
  quorvel::RestartTask(owner, starAnimTask_, StarAnimCor());
  quorvel::RestartTask(owner, scoreAnimTask_, ScoreAnimCor());
  if (SaveManager::PassedLevelCount() >= GlobalValue::minPassedLevelCountToShowRateUs) CommonFunctions::RateUs();
}

void GameManager::showNotPassedNote() {
  // A win below the first star is no pass: say so, and by how much.
  const std::vector<LevelScoreForStars>& table = GlobalValue::levelScoreForStars();
  const bool known = currentLevel_ >= 1 && static_cast<size_t>(currentLevel_) < table.size();
  const int star1 = known ? table[static_cast<size_t>(currentLevel_)].star1 : 0;
  const bool passed = !known || currentScore_ >= star1;
  if (!passed) {
    SetText(levelCompletedPanelNotPassedText,
            L("Level not passed yet: {0} more points needed for the first star", {std::to_string(star1 - currentScore_)}));
  }
  Show(levelCompletedPanelNotPassedObj, !passed);
  arrangeCompletedPanelButtons(passed);
}

void GameManager::arrangeCompletedPanelButtons(bool passed) {
  Node* next = levelCompletedPanelNextButtonObj;
  Node* replay = levelCompletedPanelRestartButtonObj;
  if (!next || !replay) return;
  if (!passedPanelButtons_) passedPanelButtons_.emplace(next->rect, replay->rect);
  next->rect = passed ? passedPanelButtons_->first : passedPanelButtons_->second;
  replay->rect = passed ? passedPanelButtons_->second : passedPanelButtons_->first;
}

Task GameManager::StarAnimCor() {
  const int stars = StarsForScore(currentLevel_, currentScore_);
  for (int k = 0; k < stars; ++k) {
    Show(levelCompletedPanelStarsObj[static_cast<size_t>(k)], true);
    ServiceCalls::PlaySound("star", k, 1.0f);
    co_await WaitForSeconds{0.5f};
  }
}

Task GameManager::ScoreAnimCor() {
  for (int v = 0;; v += 200) {
    if (v >= currentScore_ - 200) {
      SetText(levelCompletedPanelScoreText, L("Score: ") + std::to_string(currentScore_));
      co_return;
    }
    SetText(levelCompletedPanelScoreText, L("Score: ") + std::to_string(v));
    co_await NextFrame{};
  }
}

// ---- Levels and map ----

bool GameManager::loadLevel(int level) {
  if (gameMode_ != GameMode::BasicMode) return false;
  const std::string n = std::to_string(level);
  CrashReporter::Breadcrumb("[GameManager][loadLevel] Try to load level: " + n);
  if (level < 0) return false;
  try {
    const std::optional<std::string> text = Resources::LoadText("Levels/" + n);
    if (!text || text->empty()) throw std::runtime_error("no layout");
    CrashReporter::Breadcrumb("[GameManager][loadLevel] Try to parse level: " + n);
    std::optional<LevelGeneratingRecord> record = LevelGeneratingRecord::Parse(*text);
    if (!record) throw std::runtime_error("unreadable layout");
    loadedGeneratingRecord_ = std::move(record);
    if (loadedGeneratingRecord_->lineLength <= 2 || loadedGeneratingRecord_->lines.empty()) {
      throw std::runtime_error("invalid layout");
    }
    // Beyond what the game can show (a board of a million cells, a countdown of 68 years).
    if (auto problem = LayoutLimits::FindProblem(*loadedGeneratingRecord_)) throw std::runtime_error(*problem);
    // A layout whose lines do not fit its grid would leave the previous board up.
    if (PuzzleGenerator::FindRecordError(*loadedGeneratingRecord_)) throw std::runtime_error("layout does not fit");
    CrashReporter::Breadcrumb("[GameManager][loadLevel] Level loaded: " + n);
    return true;
  } catch (const std::exception&) {
    Log("[GameManager][loadLevel] Load level failed");
    return false;
  }
}

bool GameManager::setNextLevel() {
  if (gameMode_ != GameMode::BasicMode) return false;
  currentLevel_ += 1;
  if (currentLevel_ > GlobalValue::basicModeLevelCount) {
    currentLevel_ = GlobalValue::basicModeLevelCount;
    return false;
  }
  const std::vector<int>& req = GlobalValue::levelPassedReqArr();
  if (currentLevel_ >= 0 && static_cast<size_t>(currentLevel_) < req.size() &&
      SaveManager::PassedLevelCount() < req[static_cast<size_t>(currentLevel_)]) {
    return false;
  }
  return loadLevel(currentLevel_);
}

void GameManager::checkAllLevelButtonsStatus() {
  for (size_t i = 1; i < basicModeLevelButtonControls.size(); ++i) {
    if (basicModeLevelButtonControls[i]) basicModeLevelButtonControls[i]->CheckButtonStatus();
  }
  markNextLevelToPlay();
}

void GameManager::markNextLevelToPlay() {
  const int next = LevelButtonControl::NextLevelToPlay();
  for (size_t i = 1; i < basicModeLevelButtonControls.size(); ++i) {
    LevelButtonControl* b = basicModeLevelButtonControls[i].get();
    if (b) Show(b->nextLevelMarkObj, b->level == next);
  }
}

void GameManager::scrollToLastPlayedLevel() {
  const std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
  const std::vector<LevelScoreForStars>& stars = GlobalValue::levelScoreForStars();
  const size_t n = std::min(highScores.size(), stars.size());
  int row = 0;
  for (size_t i = 1; i < n; ++i) {
    if (highScores[i] < stars[i].star1) {
      if (i - 1 >= 15) row = static_cast<int>(i - 1) / 5 - 3;
      break;
    }
  }
  showLevelMapTop(row);
}

void GameManager::showLevelMapTop(int row) {
  const float offset = static_cast<float>(row) * basicModeObjRowHeight;
  if (mainViewLevelSelectingScrollRect) {
    mainViewLevelSelectingScrollRect->scrollOffset(offset);
  } else if (levelButtonControlsParentRectTransform) {
    levelButtonControlsParentRectTransform->rect.anchoredPosition = {0, -offset};
  }
}

void GameManager::checkIfNeededToShowAllLevelFinishedDialog() {
  if (SaveManager::HasShownAllLevelFinishedDialog()) return;
  if (SaveManager::PassedLevelCount() < GlobalValue::basicModeLevelCount) return;
  SaveManager::HasShownAllLevelFinishedDialog(true);
  OpenAllLevelFinishedDialog();
}

void GameManager::OpenAllLevelFinishedDialog() { ShowPanel(allLevelFinishedDialogObj); }

void GameManager::CloseAllLevelFinishedDialog() { Show(allLevelFinishedDialogObj, false); }

void GameManager::onClickCancelToShowMoreGamesOnAllLevelFinishedDialog() {
  CloseAllLevelFinishedDialog();
  LogEvent("ClickFinishAllLevelDialog", {{"value", "no"}});
}

void GameManager::onClickOkToShowMoreGamesOnAllLevelFinishedDialog() {
  CloseAllLevelFinishedDialog();
  // The maker's other games open here once the outside links exist.
  LogEvent("ClickFinishAllLevelDialog", {{"value", "yes"}});
}

// ---- Diamonds and hints ----

void GameManager::AddDiamond(int adding) {
  SaveManager::Diamond(Utility::SaturatingAdd(SaveManager::Diamond(), adding));
  updateDiamondRelatedUI();
}

void GameManager::updateDiamondRelatedUI() {
  if (!instance_) return;
  SetText(instance_->mainMenuDiamondText, std::to_string(SaveManager::Diamond()));
}

void GameManager::delayUpdateDiamondRelatedUI(float delayInSeconds) {
  RestartTask(runningDelayUpdateDiamondRelatedUICor_, delayUpdateDiamondRelatedUICor(delayInSeconds));
}

Task GameManager::delayUpdateDiamondRelatedUICor(float delayInSeconds) {
  if (delayInSeconds > 0) {
    co_await WaitForSeconds{delayInSeconds};
  } else {
    co_await NextFrame{};
  }
  updateDiamondRelatedUI();
  runningDelayUpdateDiamondRelatedUICor_ = {};
}

void GameManager::AddHintCount(int adding) {
  SaveManager::HintCount(Utility::SaturatingAdd(SaveManager::HintCount(), adding));
  UpdateHintCount(true);
}

void GameManager::UpdateHintCount(bool isShow) {
  if (!GameCanvasManager::instance() || !instance_) return;
  const int hints = SaveManager::HintCount();
  SetText(instance_->hintCountText, std::to_string(hints));
  if (!isShow) return;
  Show(instance_->disabledHintButtonObj, hints <= 0);
  Show(instance_->hintButtonObj, hints > 0);
}

void GameManager::ShowHintCells() {
  GameCanvasManager* board = GameCanvasManager::instance();
  if (!board) {
    gameStatus(GameState::Playing);
    return;
  }
  if (board->IsShowingHint()) {
    ServiceCalls::Toast(L("Hints are still showing"));
    gameStatus(GameState::Playing);
    board->findHintCellsToShow();
    return;
  }
  if (SaveManager::HintCount() <= 0) {
    OpenHintShopMenu();
    return;
  }
  gameStatus(GameState::Playing);
  board->findHintCellsToShow();
  if (GameCanvasView* view = GameCanvasView::instance()) view->ShowHintCellFills();
  SaveManager::UsedHintCount(Utility::SaturatingAdd(SaveManager::UsedHintCount(), 1));
  SaveManager::HintCount(SaveManager::HintCount() - 1);
  UpdateHintCount(true);
  CrashReporter::Breadcrumb("[GameCanvasManager] ShowHintCells");
}

void GameManager::OpenHintShopMenu() {
  // The hint shop is not part of the game yet; closing it at once keeps the level
  // from staying paused behind a shop that never shows.
  CrashReporter::Breadcrumb("[GameManager][OpenHintShopMenu] Hint shop not available");
  gameStatus(GameState::Playing);
}

void GameManager::OpenDiamondShopMenu() {
  // The diamond shop opens here once it exists.
  CrashReporter::Breadcrumb("Try to open diamond shop menu");
}

void GameManager::onClickHintButtonOnGameView() {
  if (GameCanvasManager* board = GameCanvasManager::instance(); board && board->IsShowingHint()) {
    ServiceCalls::Toast(L("Hints are still showing"));
    GameCanvasManager::FindHintCellsToShow();
    return;
  }
  gameStatus(GameState::Pausing);
  if (SaveManager::HintCount() <= 0) {
    OpenHintShopMenu();
    return;
  }
  PopConfirmUseHintMessageBox();
}

void GameManager::PopConfirmUseHintMessageBox() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmUseHintButton(b, p); };
  ServiceCalls::PopMessageBox("", L("Use hints now? We'll show you a gradient row, try to find and clear it."),
                              {L("Cancel"), L("YES(confirm)")}, handler);
}

void GameManager::handleConfirmUseHintButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text == L("YES(confirm)")) {
    ShowHintCells();
    if (isShown(gameViewUseHintOnboardingCanvasObj)) {
      Show(gameViewUseHintOnboardingCanvasObj, false);
      placeHintCellsTutorial();
      Show(hintCellsTutorialObj, true);
    }
    LogEvent("UseHint", {{"level", std::to_string(currentLevel_)}});
  } else if (!isShown(gameViewUseHintOnboardingCanvasObj)) {
    gameStatus(GameState::Playing);
  }
}

void GameManager::CloseHintCellsTutorial() { Show(hintCellsTutorialObj, false); }

std::optional<VerticalSpan> GameManager::hintedLineSpan() const {
  const GameCanvasManager* board = GameCanvasManager::instance();
  if (!board || !boardView || board->currentShowingHintLineIndex() < 0) return std::nullopt;
  const std::optional<BoardScreenArea> area = boardView->layoutArea();
  const Grid<PlayCell>& grid = board->colorCellObj();
  if (!area || grid.height() < 1 || !(area->width > 0)) return std::nullopt;
  int lowest = grid.height(), highest = -1;
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      if (grid.at(x, y).cellInfo.innerIndex != board->currentShowingHintLineIndex()) continue;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
  }
  if (highest < 0) return std::nullopt;
  // Rows count up from the board's bottom; the screen's y grows downward.
  const float unitsPerPixel = area->layoutWidth / area->width;
  const float top = area->top * unitsPerPixel;
  const float row = area->layoutHeight / static_cast<float>(grid.height());
  return VerticalSpan{top + static_cast<float>(grid.height() - 1 - highest) * row,
                      top + static_cast<float>(grid.height() - lowest) * row};
}

void GameManager::placeHintCellsTutorial() {
  if (!hintCellsTutorialObj) return;
  const std::optional<VerticalSpan> line = hintedLineSpan();
  const Engine* e = Engine::Current();
  if (!line || !e) return;
  const GameCanvasView* view = GameCanvasView::instance();
  const float bandTop = view ? view->topBarHeight() + HintCellsStrip::kHeight : 0.0f;
  const VerticalSpan band{bandTop, e->layoutHeight() - HintTutorialPlacement::kGap};
  Node& card = *hintCellsTutorialObj;
  const Vec2 size = card.rect.sizeDelta;
  const float top = HintTutorialPlacement::CardTop(size.y, *line, band);
  card.At({0.5f, 0}, {0, top + size.y * 0.5f}, size);
}

// ---- Back key, quit, music ----

bool GameManager::anyMessageBoxOpen() const { return ServiceCalls::OpenMessageBoxCount() > 0; }

bool GameManager::pausingPanelShown() const {
  return isShown(pauseMenuObj) || isShown(warningDialogForLengthChanging);
}

void GameManager::AndroidOnBack() {
  if (SystemEventManager::isLoadingCanvasActive()) {
    Log("[GameManager][AndroidOnBack] Blocking back function");
    return;
  }
  if (anyMessageBoxOpen()) {
    ServiceCalls::CloseAllMessageBoxes();
    // Play goes on only when the box was all there was: a menu or panel left on
    // screen keeps the level paused.
    if (isShown(gameView) && gameState_ == GameState::Pausing && !isShown(gameViewUseHintOnboardingCanvasObj) &&
        !pausingPanelShown()) {
      gameStatus(GameState::Playing);
    }
    return;
  }
  if (isShown(allLevelFinishedDialogObj)) {
    onClickCancelToShowMoreGamesOnAllLevelFinishedDialog();
    return;
  }
  if (!isShown(gameView)) {
    ProfileManager* profile = ProfileManager::instance();
    if (profile && profile->IsAnyPanelOpen()) {
      profile->AndroidOnBack();
    } else {
      PopQuitMessageBox();
    }
    return;
  }
  if (isShown(gameViewUseHintOnboardingCanvasObj) || isShown(addingSecondsPanelObj)) return;
  // The line-length news is answered by Back as by its button; play never runs under it.
  if (isShown(warningDialogForLengthChanging)) {
    onClickGotItOnLengthChangingWarningDialog();
    return;
  }
  if (gameState_ == GameState::Pausing) {
    continueFromPauseMenu();
  } else if (gameState_ == GameState::Playing) {
    onClickPauseButtonOnGameView();
  } else if (isShown(levelCompletedPanelObj)) {
    // While the time tally runs (the blocker is up) the key waits, as for the gift box.
    if (!isShown(gameViewBlocker)) onClickBackOnLevelCompletedPanel();
  } else if (isShown(levelFailedPanelObj)) {
    onClickBackOnLevelFailedPanel();
  }
}

void GameManager::PopQuitMessageBox() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleQuitButton(b, p); };
  ServiceCalls::PopMessageBox(L("Confirm"), L("Are you sure you want to exit the game?"), {L("NO"), L("YES")}, handler);
}

void GameManager::handleQuitButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  if (buttonInfo.text == L("YES")) {
    try {
      Log("[handleQuitButton] Click YES");
      ServiceCalls::CloseMessageBox(boxInfo.id);
      if (moveAppToBackground) moveAppToBackground();
    } catch (const std::exception&) {
      Log("[GameManager][handleQuitButton] Exception occurred when moving task to back");
    }
    return;
  }
  Log("[handleQuitButton] Click NO");
  ServiceCalls::CloseMessageBox(boxInfo.id);
}

void GameManager::CheckMusic(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds) {
  if (!instance_) return;
  instance_->RestartTask(instance_->runningCheckMusicCor_,
                         instance_->checkMusicCor(fadeIn, dontReplaceCurrentMusic, delayCheckInSeconds));
}

Task GameManager::checkMusicCor(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds) {
  if (delayCheckInSeconds > 0) {
    co_await WaitForSeconds{delayCheckInSeconds};
  } else {
    co_await NextFrame{};
  }
  if (!ServiceCalls::MusicEnabled()) {
    ServiceCalls::MusicVolume(0);
    runningCheckMusicCor_ = {};
    co_return;
  }
  ServiceCalls::MusicVolume(fadeIn ? 0.0f : ServiceCalls::SavedMusicValue());
  ServiceCalls::PlayMusic("bg", dontReplaceCurrentMusic);
  if (fadeIn) {
    constexpr float kFade = 1.5f;
    const float target = ServiceCalls::SavedMusicValue();
    float counter = 0;
    co_await NextFrame{};
    while (true) {
      counter += FrameTime();
      if (counter >= kFade) break;
      ServiceCalls::MusicVolume(target * counter / kFade);
      co_await NextFrame{};
    }
    ServiceCalls::MusicVolume(ServiceCalls::SavedMusicValue());
  }
  runningCheckMusicCor_ = {};
}

void GameManager::CheckSound() { ServiceCalls::CheckSound(); }

// ---- State dump ----

Json GameManager::DumpState() const {
  Json j = Json::object();
  j["gameState"] = StateName(gameState_);
  j["currentLevel"] = currentLevel_;
  j["currentScore"] = currentScore_;
  j["currentCombo"] = currentCombo_;
  j["countdownSecondsLeft"] = countdownSecondsLeft_;
  j["remoteSettings"] = GameRemoteSettings::Dump(*this);
  const GameCanvasManager* board = GameCanvasManager::instance();
  if (!board || board->colorCellObj().empty()) return j;
  const Grid<PlayCell>& grid = board->colorCellObj();
  Json cells = Json::array();
  for (int x = 0; x < grid.width(); ++x) {
    Json column = Json::array();
    for (int y = 0; y < grid.height(); ++y) column.push_back(grid.at(x, y).cellInfo.innerIndex);
    cells.push_back(std::move(column));
  }
  Json b = Json::object();
  b["width"] = grid.width();
  b["height"] = grid.height();
  b["lineLength"] = board->currentLimitLineLength();
  b["cells"] = std::move(cells);
  if (boardView) {
    if (const std::optional<BoardScreenArea> area = boardView->layoutArea()) {
      b["rect"] = Json::array({area->left, area->top, area->width, area->height});
    }
  }
  j["board"] = std::move(b);
  return j;
}

}  // namespace quorvel
