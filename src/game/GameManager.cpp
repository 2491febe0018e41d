/*
 * Carries a level from its start to its end and back to the map. A start puts a layout in place,
 * the second phase resets the attempt and rebuilds the view from that layout, the per-frame update
 * ticks the clocks, and a change of state to Win or Lose sets off the ending. The layout has to be
 * in place before the second phase runs, because lines, time limit and board come from it. Restart
 * and next level reuse that phase without opening the view again. The static entry points work
 * through the one registered controller, and the attempt's state is what most steps read or
 * change.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "board/BoardView.h"
#include "board/GameCanvasManager.h"
#include "data/GlobalValue.h"
#include "game/AdsCalls.h"
#include "game/GameRemoteSettings.h"
#include "game/GameStateDump.h"
#include "game/LevelProgress.h"
#include "game/ServiceCalls.h"
#include "game/ShopMenus.h"
#include "platform/base/CrashReporter.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"
#include "platform/StateDump.h"
#include "platform/Text.h"
#include "platform/PreferenceStore.h"
#include "profile/ProfileManager.h"
#include "services/Checkout.h"
#include "services/CommonFunctions.h"
#include "services/SystemEventManager.h"
#include "state/SaveManager.h"
#include "shop/ShopManager.h"
#include "state/Utility.h"
#include "state/Wallet.h"

namespace quorvel {
namespace {

void Show(Node* n, bool show) { GameDialogs::Show(n, show); }

std::string L(const std::string& phrase, const std::vector<std::string>& args = {}) {
  return ServiceCalls::Localize(phrase, args);
}

}  // namespace

GameManager* GameManager::instance_ = nullptr;

// Members are built in the order the header declares them, not in the order of this list. extra_
// is handed attempt_, dialogs_ and videos_, so those must stay declared above it, and with_ must
// stay above the parts that take a service from it.
GameManager::GameManager(GameCollaborators with)
    : with_(with),
      videos_(*this, with.adverts, with.wallet, with.analytics),
      extra_(*this, attempt_, dialogs_, videos_, with.checkout, with.dialogs, with.sounds, with.texts),
      hintShop_(*this, with.checkout, with.dialogs, with.texts) {
  instance_ = this;
  initializeGameSettings();
  // The callback reads instance_ when a dump is made instead of capturing this, so it reports
  // whichever controller is current and gives an empty object when there is none.
  StateDump::SetSection("game", [] { return instance_ ? instance_->DumpState() : Json::object(); });
}

GameManager::~GameManager() {
  // Only the registered controller clears the pointer and the dump section. If a newer controller
  // was built before this one is destroyed, the newer registration stays.
  if (instance_ == this) {
    instance_ = nullptr;
    StateDump::RemoveSection("game");
  }
}

void GameManager::AttachMainView(MainViewWidgets widgets) {
  main_ = std::move(widgets);
  levelMap_.markNextLevelToPlay();
}

void GameManager::boardView(BoardView* view) {
  boardView_ = view;
  hints_.boardView(view);
}

// ---- State ----

void GameManager::ChangeState(GameState value) {
  // The state is stored first because the calls below run inside this one and read it. Nothing
  // compares it with the old value: setting Lose or Win a second time runs its ending a second
  // time.
  attempt_.state = value;
  if (value == GameState::Lose) onEnterLose();
  if (value == GameState::Win) win();
}

void GameManager::BoardSolved() {
  // Written directly, since ChangeState would call win() inside this call. With the state already
  // Win, a time-out that comes before the posted work runs does not turn the level into a loss.
  attempt_.state = GameState::Win;
  Engine* engine = Engine::Current();
  if (!engine) {
    win();
    return;
  }
  engine->Post([this, alive = std::weak_ptr<int>(alive_)] {
    // A restart or a lost level since then has taken the win back.
    if (alive.lock() && attempt_.state == GameState::Win) win();
  });
}

// Chooses between the offer of more time and the real loss. Once hasAddedSeconds is set, the next
// time-out in that attempt goes straight to lose().
void GameManager::onEnterLose() {
  // The daily board is the same race for everyone: no bought seconds.
  if (attempt_.hasAddedSeconds || gameMode_ == GameMode::DailyMode) {
    lose();
  } else {
    extra_.showAddingSecondsPanel();
  }
}

// ---- Level start ----

void GameManager::StartGame(GameMode gMode, int level) {
  // The mode has to be set before loadLevel, which refuses anything but BasicMode.
  gameMode_ = gMode;
  if (!loadLevel(level)) {
    CrashReporter::Breadcrumb("[GameManager][StartGame] Load level failed");
    ServiceCalls::Toast(L("This level cannot be loaded. Please reinstall the game."));
    return;
  }
  // Set only after the layout has loaded, so a failed load keeps the earlier level number.
  // Clearing ownStarScores stops a daily board's star scores from being used for a stored level.
  attempt_.currentLevel = level;
  attempt_.ownStarScores.reset();
  const std::string prefix = "[GameManager][StartGame] Start level: " + std::to_string(level);
  CrashReporter::Breadcrumb(prefix + " - 1st Phase done.");
  StartGameSecondPhase();
  CrashReporter::Breadcrumb(prefix + " - 2nd Phase done.");
  StartGameViewChange();
  CrashReporter::Breadcrumb(prefix + " - Game view changed.");
  LogEvent("StartLevel", {{"level", std::to_string(level)}});
}

void GameManager::StartDailyGame() {
  const CheckedLayout* layout = daily_ ? daily_->DailyLayout() : nullptr;
  if (!layout) {
    ServiceCalls::Toast(L("Today's board cannot be made."));
    return;
  }
  // The daily board fills these fields itself because loadLevel turns away DailyMode. Level 0 also
  // keeps the level 1 guide from holding the clock, and the board's own star scores take the place
  // of a lookup by level.
  gameMode_ = GameMode::DailyMode;
  loadedGeneratingRecord_ = *layout;
  attempt_.currentLevel = 0;
  attempt_.ownStarScores = daily_->DailyStarScores();
  CrashReporter::Breadcrumb("[GameManager][StartDailyGame] Start the board of the day");
  StartGameSecondPhase();
  StartGameViewChange();
}

void GameManager::LineCleared(SelectionLine line) {
  if (gameMode_ != GameMode::DailyMode || !daily_ || !loadedGeneratingRecord_) return;
  const double limit = loadedGeneratingRecord_->record().timeLimitInSeconds;
  // Time played is the limit minus the time left, never below zero even if more is left than the
  // limit. With a limit of 120 and 95.5 seconds left, 24.5 seconds were played and 24500
  // milliseconds are reported.
  const double played = std::max(0.0, limit - static_cast<double>(attempt_.countdownSecondsLeft));
  daily_->DailyLineCleared(line.start, line.end, static_cast<int64_t>(std::llround(played * 1000)));
}

void GameManager::dailyWin() {
  // No level and no rewards: the seconds left count, and the daily panel follows.
  attempt_.ConvertSecondsLeftToScore();
  updateScoreUI();
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_finish", 0, 1.0f);
  if (daily_) daily_->DailyAttemptEnded(DailyRun::End::Won);
}

// Both kinds of start, a restart and the next level all pass through here, so it must work whether
// or not the game view is already open. Without a layout the lines, board and countdowns are left
// alone while the other steps still run.
void GameManager::StartGameSecondPhase() {
  if (gameMode_ == GameMode::DailyMode && daily_) daily_->DailyAttemptStarted();
  win_.End();
  attempt_.Restart();
  if (loadedGeneratingRecord_) {
    const LevelGeneratingRecord& record = loadedGeneratingRecord_->record();
    // Comes after Restart so that the reset cannot wipe the line count. The stars come from the
    // attempt's own scores when it has them, otherwise from the level number.
    attempt_.StartLines(record.lineLength, static_cast<int>(record.lines.size()),
                        attempt_.ownStarScores ? LevelScoreForStars(*attempt_.ownStarScores)
                                               : LevelProgress::StarsOf(attempt_.currentLevel));
  }
  updateComboUI();
  display_.ResetForAttempt();
  initializeGameViewTopUI();
  initializeGameView(false);
  updateScoreUI();
  chooseOpeningState();
  GameCanvasManager::CheckPuzzleState();
  AdsCalls::CheckRefreshAds();
  checkIfNeededToShowBanner();
}

void GameManager::chooseOpeningState() {
  const int lineLength = loadedGeneratingRecord_ ? loadedGeneratingRecord_->record().lineLength : 0;
  // The board of the day teaches nothing: it counts down and starts.
  const LevelProgress::Opening opening = gameMode_ == GameMode::DailyMode
                                             ? LevelProgress::Opening{GameState::CountDownPreparing, true, false}
                                             : LevelProgress::OpeningFor(attempt_.currentLevel, lineLength);
  Show(view_.gameViewHintCanvasObj, opening.hintButton);
  ChangeState(opening.state);
  // The lesson setting has three cases: true shows the lesson, false hides it, and unset leaves it
  // as it is.
  if (opening.useHintLesson) Show(view_.gameViewUseHintOnboardingCanvasObj, *opening.useHintLesson);
  // Zero means there is no news. With newsFromLevel 30 and newsLength 4 the text says that from
  // level 30 the player has to find 4-in-a-row gradients. Answering the dialog moves the state to
  // CountDownPreparing.
  if (opening.newsFromLevel) {
    dialogs_.announceLengthChange(L("New challenges! From level {0}, you have to find {1}-in-a-row gradients",
                                    {opening.newsFromLevel, opening.newsLength}));
  }
}

void GameManager::coverMainView() {
  // The game view hides the map completely: the map stays shown underneath but is
  // not drawn meanwhile.
  if (main_.mainView) main_.mainView->alpha = isShown(view_.gameView) ? 0.0f : 1.0f;
}

void GameManager::StartGameViewChange() {
  // The blocker goes up together with the game view and is taken down 1.5 seconds later by
  // unblockMainViewCor.
  Show(main_.mainViewBlocker, true);
  Show(view_.gameView, true);
  coverMainView();
  RestartTask(unblockMainViewTask_, unblockMainViewCor());
}

Task GameManager::unblockMainViewCor() {
  co_await WaitForSeconds{1.5f};
  Show(main_.mainViewBlocker, false);
  unblockMainViewTask_ = {};
}

void GameManager::initializeGameViewTopUI() {
  CrashReporter::Breadcrumb("[GameManager] initializeGameViewTopUI");
  if (gameMode_ == GameMode::BasicMode || gameMode_ == GameMode::DailyMode) display_.initializeGameViewTopUI();
  // Runs after the display has filled the top bar, so the daily label is what remains in the level
  // text. The attempt's level is 0 for that board and would mean nothing to the player.
  if (gameMode_ == GameMode::DailyMode && daily_ && view_.levelText) view_.levelText->text = daily_->DailyLabel();
  if (view_.levelCaptionText) view_.levelCaptionText->text = L(gameMode_ == GameMode::DailyMode ? "DAILY" : "LEVEL");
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
  // The time limit belongs to the stored record, so a random board starts no countdown here.
  if (!genRandom && loadedGeneratingRecord_) attempt_.StartCountdowns(loadedGeneratingRecord_->record().timeLimitInSeconds);
  CrashReporter::Breadcrumb("[GameManager] initializeGameView is done");
}

// ---- Per frame ----

void GameManager::Start() {
  // An exception skips the remaining start-up steps, including the remote settings check that
  // comes last, but the scene goes on to its frames.
  try {
    SecondPhaseInitialize();
  } catch (const std::exception& ex) {
    Log(std::string("[GameManager][SecondPhaseInitialize] Exception occurred: ") + ex.what());
  }
}

void GameManager::Update() {
  // An exception in one step skips the later ones for this frame only, the Back key among them;
  // the next frame runs the whole list again.
  try {
    videos_.watchRewardedVideo();
    // Level 1's clock waits while its guide shows the first line.
    attempt_.clockHeldByGuide =
        attempt_.currentLevel == 1 && boardView_ && boardView_->firstLevelOnboardingShown();
    // The clocks stand still while an interstitial covers the game. The time is not made up
    // afterwards, because only this frame's delta is ever passed on.
    if (!GlobalValue::isInterstitialShowing.load()) countDown(Engine::CurrentDeltaTime());
    requestCountdownFrame();
    // The preparing digit belongs to the preparing phase only; a pause or a hint
    // that ends the phase early must not leave it over the board.
    if (attempt_.state != GameState::CountDownPreparing) display_.ShowPreparing(false);
    hints_.Update();
    if (isShown(view_.gameView)) updateGamingViewCountdownTime();
    if (isShown(view_.comboCanvasObj)) updateComboWindowUI();
    showDueComboLesson();
    coverMainView();
    Engine* e = Engine::Current();
    // Read last, so Back acts on the state this frame's countdown has left behind, for example a
    // level that has just been lost.
    if (e && e->input().backPressed()) AndroidOnBack();
  } catch (const std::exception& ex) {
    Log(std::string("[GameManager][Update] Exception occurred: ") + ex.what());
  }
}

void GameManager::countDown(float dt) {
  const bool preparing = attempt_.state == GameState::CountDownPreparing;
  switch (attempt_.Tick(dt)) {
    case LevelAttempt::TickEvent::PreparingEnded:
      ChangeState(GameState::Playing);
      display_.ShowPreparing(false);
      return;
    case LevelAttempt::TickEvent::TimeUp:
      // Gives a board finished at the last moment its win: if this check leaves the state at Win,
      // the time-out is dropped. Without it, a solved board could still be counted as lost.
      GameCanvasManager::CheckPuzzleState();
      if (attempt_.state != GameState::Win) ChangeState(GameState::Lose);
      return;
    case LevelAttempt::TickEvent::ComboEnded:
      CurrentCombo(0);
      return;
    case LevelAttempt::TickEvent::None:
      if (preparing) display_.ShowPreparing(true);
      return;
  }
}

void GameManager::requestCountdownFrame() const {
  Engine* e = Engine::Current();
  const std::optional<float> next = attempt_.SecondsUntilShownChange();
  // WakeAt takes a point in engine time, not a delay. At time 12.0 with 0.4 seconds to the next
  // change, the frame is asked for at 12.4. With no value, nothing is asked for.
  if (e && next) e->WakeAt(e->time() + *next);
}

// ---- Ends ----

void GameManager::lose() {
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_failed", 0, 1.0f);
  // The music has just been stopped for the failure sound, so the check is asked for with a delay
  // of 3 seconds.
  CheckMusic(true, false, 3);
  if (needSendCurrentBasicLevelEventToFlurry(attempt_.currentLevel))
    LogEvent("LevelFailed", {{"level", std::to_string(attempt_.currentLevel)}});
  if (gameMode_ == GameMode::BasicMode) {
    GameCanvasManager::ClearSelection();
    if (boardView_) boardView_->hideFirstLevelOnboarding();
    openLevelFailedPanel();
  } else if (gameMode_ == GameMode::DailyMode) {
    GameCanvasManager::ClearSelection();
    if (daily_) daily_->DailyAttemptEnded(DailyRun::End::TimeUp);
  }
  CrashReporter::Breadcrumb("[GameManager] lose");
}

// ---- Pause ----

void GameManager::onClickRestartOnPauseMenu() {
  checkIfNeededToShowInterstitial();
  // Plays the layout still held in loadedGeneratingRecord_ again; nothing is read from storage,
  // and the event below names the same level.
  ReloadCurrentLevel();
  LogEvent("RetryLevel", {{"from", "PauseMenu"}, {"level", std::to_string(attempt_.currentLevel)}});
}

void GameManager::onClickExitOnPauseMenu() {
  // With no score there is nothing to lose, so the player leaves without being asked.
  if (attempt_.currentScore <= 0) {
    CloseGameView(true);
    return;
  }
  PopConfirmBackInGameViewMessageBox();
}

// ---- End panels ----

void GameManager::onClickRestartOnLevelCompletedPanel() {
  checkIfNeededToShowInterstitial();
  Show(panels_.levelCompletedPanelObj, false);
  ReloadCurrentLevel();
  LogEvent("RetryLevel", {{"from", "LevelCompletedPanel"}, {"level", std::to_string(attempt_.currentLevel)}});
}

void GameManager::onClickNextOnLevelCompletedPanel() {
  checkIfNeededToShowInterstitial();
  Show(panels_.levelCompletedPanelObj, false);
  LoadNextLevel();
}

void GameManager::onClickRestartOnLevelFailedPanel() {
  checkIfNeededToShowInterstitial();
  Show(panels_.levelFailedPanelObj, false);
  ReloadCurrentLevel();
  LogEvent("RetryLevel", {{"from", "LevelFailedPanel"}, {"level", std::to_string(attempt_.currentLevel)}});
}

void GameManager::LoadNextLevel() {
  if (setNextLevel()) {
    // The game view is already open, so the second phase is enough and StartGameViewChange is not
    // needed.
    StartGameSecondPhase();
  } else {
    // No advert is asked for here, because the Next button has already run the interstitial check
    // before calling this.
    CloseGameView(false);
  }
}

void GameManager::CloseGameView(bool showAds) {
  if (gameMode_ == GameMode::DailyMode) {
    // Leaving ends the day's attempt where it stands; the map plays levels again.
    if (daily_) daily_->DailyAttemptEnded(DailyRun::End::Left);
    gameMode_ = GameMode::BasicMode;
  }
  checkIfNeededToShowAllLevelFinishedDialog();
  ChangeState(GameState::PrepareGame);
  hidePauseMenu();
  win_.End();
  // The level-1 guide leaves with its level, cleared or not.
  if (boardView_) boardView_->hideFirstLevelOnboarding();
  Show(main_.mainView, true);
  Show(view_.gameView, false);
  // Back on the map: a passed level or a started level 2 changes which guide shows.
  CheckIfNeedToShowMainViewOnboarding();
  CheckIfNeedToShowGoToLevel2Onboarding();
  // Must follow the hiding of the game view, since the map's alpha is worked out from whether that
  // view is shown. Done earlier, it would leave the map transparent until the next update.
  coverMainView();
  if (showAds) checkIfNeededToShowInterstitial();
}

void GameManager::checkIfNeededToShowBanner() {
  CrashReporter::Breadcrumb("Check if need to show banner");
  // The limit is inclusive: with a minimum of 5, the fifth passed level already brings the banner.
  // The interstitial and rating checks compare the same way, each with its own minimum.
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

void GameManager::openLevelCompletedPanel() {
  dialogs_.openLevelCompletedPanel(attempt_.currentLevel, attempt_.currentScore, *this);
  if (SaveManager::PassedLevelCount() >= GlobalValue::minPassedLevelCountToShowRateUs) CommonFunctions::RateUs();
}

void GameManager::AddScore(int clearingCellCount) {
  if (instance_) instance_->LineScored(clearingCellCount);
}

void GameManager::LineScored(int clearingCellCount) {
  // Returns whether this line continued a combo. The badge is brought up to date before ComboAdded
  // is told of the chain.
  const bool chained = attempt_.AddScore(clearingCellCount);
  updateComboUI();
  if (chained) display_.ComboAdded();
  updateScoreUI();
}

void GameManager::CurrentCombo(int value) {
  if (!instance_) return;
  // Changes only the count and leaves the combo timer alone. A value above zero can also make the
  // combo lesson due, through updateComboUI.
  instance_->attempt_.currentCombo = value;
  instance_->updateComboUI();
}

void GameManager::updateComboUI() {
  display_.updateComboUI();
  if (attempt_.currentCombo > 0) teachComboOnce();
}

void GameManager::teachComboOnce() {
  // The first chain of a run explains itself; later ones only show the badge. The
  // lesson waits for the next frame: the board's own reaction to the clear (level 1's
  // praise) would otherwise sweep it away.
  if (!hasTaughtCombo_) comboLessonDue_ = true;
}

void GameManager::showDueComboLesson() {
  if (!comboLessonDue_) return;
  // Cleared before the checks, so a lesson that cannot be shown now is dropped, not kept waiting.
  // hasTaughtCombo_ stays false in that case, and a later chain can make the lesson due again.
  comboLessonDue_ = false;
  if (hasTaughtCombo_ || attempt_.currentCombo <= 0) return;
  // The last line ends the level: a lesson about the next one would say nothing and
  // cover the win; it waits for a chain with lines still to clear.
  if (attempt_.linesLeft <= 0 || attempt_.state != GameState::Playing) return;
  // Belongs to the controller and not to the attempt, so a restart or a new level does not bring
  // the lesson back.
  hasTaughtCombo_ = true;
  ServiceCalls::PopSystemHint(L("Combo! Clear the next line within 2 seconds to score even more."));
}

// ---- Levels and map ----

bool GameManager::loadLevel(int level) {
  if (gameMode_ != GameMode::BasicMode) return false;
  // Loaded into a local first, so a failed load leaves the layout already held untouched.
  std::optional<CheckedLayout> record = LevelProgress::LoadLevel(level);
  if (!record) return false;
  loadedGeneratingRecord_ = std::move(record);
  return true;
}

bool GameManager::setNextLevel() {
  if (gameMode_ != GameMode::BasicMode) return false;
  // Moves on first and checks afterwards. With 300 levels, level 300 becomes 301, is set back to
  // 300, and false sends the player to the map.
  attempt_.currentLevel += 1;
  if (attempt_.currentLevel > GlobalValue::basicModeLevelCount) {
    attempt_.currentLevel = GlobalValue::basicModeLevelCount;
    return false;
  }
  // The unlock test comes first, so a locked level's layout is never loaded here.
  return LevelProgress::IsUnlocked(attempt_.currentLevel) && loadLevel(attempt_.currentLevel);
}

void GameManager::checkIfNeededToShowAllLevelFinishedDialog() {
  if (SaveManager::HasShownAllLevelFinishedDialog()) return;
  if (SaveManager::PassedLevelCount() < GlobalValue::basicModeLevelCount) return;
  // Saved before the dialog opens, so it is not offered again even if the app closes while the
  // dialog is up.
  SaveManager::HasShownAllLevelFinishedDialog(true);
  OpenAllLevelFinishedDialog();
}

void GameManager::onClickCancelToShowMoreGamesOnAllLevelFinishedDialog() {
  CloseAllLevelFinishedDialog();
  LogEvent("ClickFinishAllLevelDialog", {{"value", "no"}});
}

void GameManager::onClickOkToShowMoreGamesOnAllLevelFinishedDialog() {
  CloseAllLevelFinishedDialog();
  onClickMoreGames();
  LogEvent("ClickFinishAllLevelDialog", {{"value", "yes"}});
}

// ---- Diamonds and hints ----

void GameManager::AddHintCount(int adding) {
  // Granting needs no controller. Without one the hints are still added, and only the refresh
  // below does nothing.
  HintShop::GrantHints(adding);
  UpdateHintCount(true);
}

// Without a controller the balance still changes, through a wallet over the store.
void GameManager::AddDiamond(int adding) {
  if (!instance_) return Wallet(PreferenceStore::Get()).Earn(adding);
  instance_->with_.wallet.Earn(adding);
  instance_->wallet_.updateDiamondRelatedUI();
}

void GameManager::AddDiamondsWithAnimation(int amount) {
  if (!instance_) return Wallet(PreferenceStore::Get()).Earn(amount);
  // The balance changes before the animation starts, so the diamonds do not depend on it being
  // played to the end.
  instance_->with_.wallet.Earn(amount);
  instance_->wallet_.ShowAdded(amount);
}

void GameManager::LeaveHintShop() {
  if (shopMenus_) {
    shopMenus_->CloseHintShopMenu();
    return;
  }
  // Sets Playing itself only when there are no shop screens; otherwise closing the shop is left to
  // the shop menus.
  ChangeState(GameState::Playing);
}

void GameManager::CountersChanged() {
  UpdateHintCount(true);
  wallet_.updateDiamondRelatedUI();
}

void GameManager::DiamondsEarned(int amount) {
  // Only shows the amount; the balance is not changed here.
  wallet_.ShowAdded(amount);
  // The last video of the day greys its buttons at once, not at the next load.
  ShopManager::CheckAllShopsRewardedAdsButtonsStatus();
  if (ShopManager* shop = ShopManager::instance()) shop->UpdateMainShopButtonsStatus();
}

void GameManager::HintEarned() {
  UpdateHintCount(true);
  hintShop_.DoActionsAfterBuyHintsFromNoHintsCase();
}

void GameManager::FreeBrushEarned() { ShopManager::GetFreeBrush(); }

void GameManager::OpenHintShopMenu() {
  if (instance_ && instance_->shopMenus_) {
    instance_->shopMenus_->OpenHintShopMenu();
    return;
  }
  // Without the shop screens, closing at once keeps the level from staying paused
  // behind a shop that never shows.
  CrashReporter::Breadcrumb("[GameManager][OpenHintShopMenu] Hint shop not available");
  gameStatus(GameState::Playing);
}

void GameManager::OpenDiamondShopMenu() {
  if (instance_ && instance_->shopMenus_) instance_->shopMenus_->OpenDiamondShopMenu();
}

// ---- The Back key ----

BackKeyScreen GameManager::ReadBackKeyScreen() const {
  // Takes a snapshot of what is on screen and decides nothing; CarryBackKeyAction carries out the
  // action chosen from it. The dialogs and shop menus fill in their own fields. Without a daily
  // run or a profile manager, their flags are false.
  BackKeyScreen screen;
  screen.dailyResultShown = daily_ && daily_->DailyResultShown();
  screen.advertShown = AdsCalls::FullScreenAdShown();
  screen.sharing = mainMenu_.isSharingGame;
  screen.loadingShown = SystemEventManager::isLoadingCanvasActive();
  screen.messageBoxOpen = ServiceCalls::OpenMessageBoxCount() > 0;
  screen.giftBoxShown = gift_.shown();
  screen.mainMenuShown = mainMenu_.mainMenuShown();
  screen.gameViewShown = GameDialogs::IsShown(view_.gameView);
  screen.profilePanelOpen = profile_ && profile_->IsAnyPanelOpen();
  screen.useHintOnboardingShown = hints_.useHintOnboardingShown();
  screen.state = attempt_.state;
  dialogs_.ReadBackKeyScreen(screen);
  if (shopMenus_) shopMenus_->ReadBackKeyScreen(screen);
  return screen;
}

void GameManager::CarryBackKeyAction(BackKeyAction action) {
  switch (action) {
    case BackKeyAction::Nothing: return;
    case BackKeyAction::AdvertBack: AdsCalls::OnBackOverFullScreenAd(); return;
    case BackKeyAction::BlockWhileLoading: Log("[GameManager][AndroidOnBack] Blocking back function"); return;
    case BackKeyAction::CloseMessageBoxes: ServiceCalls::CloseAllMessageBoxes(); return;
    case BackKeyAction::CloseMessageBoxesAndResume:
      ServiceCalls::CloseAllMessageBoxes();
      ChangeState(GameState::Playing);
      return;
    case BackKeyAction::CancelAllLevelFinishedDialog: onClickCancelToShowMoreGamesOnAllLevelFinishedDialog(); return;
    // The three shop actions use shopMenus_ without a check. They may be chosen only when a shop
    // was reported open, which needs shopMenus_ to be set. The profile action relies on profile_
    // in the same way.
    case BackKeyAction::CloseDiamondShopMenu: shopMenus_->CloseDiamondShopMenu(); return;
    case BackKeyAction::CloseHintShopMenu: shopMenus_->CloseHintShopMenu(); return;
    case BackKeyAction::CloseMainShopMenu: shopMenus_->CloseMainShopMenu(); return;
    case BackKeyAction::CloseMainMenu: CloseMainMenu(); return;
    case BackKeyAction::PopQuitMessageBox: PopQuitMessageBox(); return;
    case BackKeyAction::ProfilePanelBack: profile_->AndroidOnBack(); return;
    case BackKeyAction::DismissUseHintLesson: hints_.DismissUseHintLesson(); return;
    // Back gives the same answer as the dialog's button, which moves the state to
    // CountDownPreparing, so the level does not stay waiting behind a closed dialog.
    case BackKeyAction::AnswerLengthChangeDialog: onClickGotItOnLengthChangingWarningDialog(); return;
    case BackKeyAction::ContinueFromPause: continueFromPauseMenu(); return;
    case BackKeyAction::Pause: onClickPauseButtonOnGameView(); return;
    case BackKeyAction::LeaveLevelCompletedPanel: onClickBackOnLevelCompletedPanel(); return;
    case BackKeyAction::LeaveLevelFailedPanel: onClickBackOnLevelFailedPanel(); return;
    case BackKeyAction::LeaveDailyResult:
      if (daily_) daily_->LeaveDailyResult();
      return;
  }
}

}  // namespace quorvel
