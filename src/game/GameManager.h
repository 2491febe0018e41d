#pragma once
// The controller of the game scene: the state of the level being played (state,
// level, countdown, score, combo), the switch between the level map and the game
// view, the panels at the end of a level, the level map's buttons and the diamond
// and hint counters. The scene builds the widgets and fills the view fields below.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GameState.h"
#include "board/LevelGeneratingRecord.h"
#include "game/ConfigOfSendingFlurryEvent.h"
#include "game/GameBoardHooks.h"
#include "game/GameMode.h"
#include "game/HintTutorialPlacement.h"
#include "game/LevelButtonControl.h"
#include "game/RewardType.h"
#include "platform/Behaviour.h"
#include "platform/Geometry.h"
#include "platform/Json.h"
#include "platform/Node.h"
#include "game/ServiceCalls.h"
#include <functional>

namespace quorvel {

class Node;
class Text;
class Image;
class Animator;
class ScrollRect;
class BoardView;

class GameManager : public Behaviour {
 public:
  static constexpr Color gamingCountdownTimeNormalTextColor = Color::Bytes(0, 0, 0, 255);
  static constexpr Color gamingCountdownTimeFinalTextColor = Color::Bytes(255, 255, 255, 255);
  static constexpr Color gamingCountdownTimeNormalBgColor = Color::Bytes(244, 192, 47, 255);
  static constexpr Color gamingCountdownTimeFinalBgColor = Color::Bytes(239, 108, 67, 255);
  static constexpr float basicModeObjRowHeight = 234.0f;
  static constexpr float comboWindowSeconds = 2.0f;
  static constexpr int scorePerSecondLeft = 15;
  // The win: a beat on the cleared board, the tally, a look at the result, the panel.
  static constexpr float kBoardClearedBeatSeconds = 0.6f;
  static constexpr float kWinResultHoldSeconds = 0.8f;

  GameManager();
  ~GameManager() override;

  static GameManager* instance() { return instance_; }

  // ---- Views, filled by the scene (any may stay null) ----
  Node* mainView = nullptr;
  Node* gameView = nullptr;
  Node* mainViewBlocker = nullptr;
  Node* gameViewBlocker = nullptr;
  Text* levelText = nullptr;
  Text* scoreText = nullptr;
  Node* preparingCanvasObj = nullptr;
  Text* perparingTimeText = nullptr;
  Text* gamingCountdownTimeText = nullptr;
  Image* gamingCountdownTimeBgImage = nullptr;
  Node* gameViewWarningEdgesObj = nullptr;
  Text* warningTextForCountDownTimer = nullptr;
  Node* pauseMenuObj = nullptr;
  Node* addingSecondsPanelObj = nullptr;
  Node* addingSecondsPanelWatchAdsObj = nullptr;
  Node* addingSecondsPanelAddingByDiamondsObj = nullptr;
  Text* addingSecondsPanelBuyByDiamondsPriceText = nullptr;
  Node* levelCompletedPanelObj = nullptr;
  Text* levelCompletedPanelTitleText = nullptr;
  Text* levelCompletedPanelScoreText = nullptr;
  std::array<Node*, 3> levelCompletedPanelStarsObj{};
  Node* levelCompletedPanelDiamondCanvasObj = nullptr;
  Node* levelCompletedPanelNotPassedObj = nullptr;
  // Not passed: "Replay" takes the big place of "Next".
  Node* levelCompletedPanelNextButtonObj = nullptr;
  Node* levelCompletedPanelRestartButtonObj = nullptr;
  Text* levelCompletedPanelNotPassedText = nullptr;
  Node* timeBonusObj = nullptr;
  Text* timeBonusText = nullptr;
  Text* levelCompletedPanelDiamondAmountText = nullptr;
  Node* levelFailedPanelObj = nullptr;
  Text* levelFailedPanelTitleText = nullptr;
  Text* levelFailedPanelScoreText = nullptr;
  Node* warningDialogForLengthChanging = nullptr;
  Text* warningTextForLengthChanging = nullptr;
  Node* gameViewHintCanvasObj = nullptr;
  Node* gameViewUseHintOnboardingCanvasObj = nullptr;
  Node* hintCellsTutorialObj = nullptr;
  // The use-hint overlay's card and hand: they step aside while a dialog is up.
  Node* useHintOnboardingCardObj = nullptr;
  Node* useHintOnboardingHandObj = nullptr;
  Node* hintButtonObj = nullptr;
  Node* disabledHintButtonObj = nullptr;
  Text* hintCountText = nullptr;
  Node* comboCanvasObj = nullptr;
  Text* comboText = nullptr;
  Animator* comboTextAnimator = nullptr;
  // The bar under the combo count that empties with the combo window.
  Node* comboWindowFillObj = nullptr;
  Text* mainMenuDiamondText = nullptr;
  Node* allLevelFinishedDialogObj = nullptr;
  ScrollRect* mainViewLevelSelectingScrollRect = nullptr;
  Node* levelButtonControlsParentRectTransform = nullptr;
  // Indexed by level number; entry 0 stays empty.
  std::vector<std::unique_ptr<LevelButtonControl>> basicModeLevelButtonControls;
  // Where the board is on screen, for the state dump.
  BoardView* boardView = nullptr;

  // What the board calls (score, combo, state, level, countdowns).
  BoardGameHooks& boardHooks() { return boardHooks_; }

  // ---- State (class-wide) ----
  static GameState gameStatus() { return gameState_; }
  static void gameStatus(GameState value);
  static int GetCurrentLevel();
  GameMode currentGameMode() const { return gameMode_; }
  void currentGameMode(GameMode value) { gameMode_ = value; }

  // ---- Level start ----
  void StartGame(GameMode gMode, int level);
  void StartGameSecondPhase();
  void StartGameViewChange();
  void initializeGameViewTopUI();
  void initializeGameView(bool genRandom);
  void updateScoreUI();

  // ---- Per frame ----
  void Start() override;
  void Update() override;
  void updateGamingViewCountdownTime();

  // ---- Ends ----
  void win();
  void lose();
  void openLevelFailedPanel();

  // ---- Extra seconds ----
  void showAddingSecondsPanel();
  void closeAddingSecondsPanel();
  void onClickWatchAdsOnAddingSecondsPanel();
  void onClickAddingByDiamondOnAddingSecondsPanel();
  void onClickGiveUpOnAddingSecondsPanel();
  void addGamingSecondsAndContinue(bool isFromWatchingAds);
  void PopDiamondNotEnoughAndAskingToDiamondShopDialog();
  void handleConfirmOpenDiamondShopDialog(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);

  // ---- Pause ----
  void onClickPauseButtonOnGameView();
  void showPauseMenu();
  void hidePauseMenu();
  void continueFromPauseMenu();
  void onClickContinueOnPauseMenu();
  void onClickCloseOnPauseMenu();
  void onClickRestartOnPauseMenu();
  void onClickExitOnPauseMenu();
  void PopConfirmBackInGameViewMessageBox();
  void handleConfirmBackInGameViewButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);

  // ---- End panels ----
  void onClickBackOnLevelCompletedPanel();
  void onClickRestartOnLevelCompletedPanel();
  void onClickNextOnLevelCompletedPanel();
  void onClickBackOnLevelFailedPanel();
  void onClickRestartOnLevelFailedPanel();
  void ReloadCurrentLevel();
  void LoadNextLevel();
  void CloseGameView(bool showAds);
  void onClickGotItOnLengthChangingWarningDialog();
  void checkIfNeededToShowBanner();
  void checkIfNeededToShowInterstitial();

  // ---- Score, combo, stars ----
  static void AddScore(int clearingCellCount);
  static void BreakCombo();
  static int CurrentCombo();
  static void CurrentCombo(int value);
  void updateComboUI();
  // The combo window's bar: full at a clear, empty when the chain ends.
  void updateComboWindowUI();
  void convertSecondsLeftToScore();
  void postWinActions();
  void openLevelCompletedPanel();
  // Stars earned by a score on a level (0 to 3).
  static int StarsForScore(int level, int score);

  // ---- Levels and map ----
  bool loadLevel(int level);
  bool setNextLevel();
  void checkAllLevelButtonsStatus();
  // Frames the map's button of LevelButtonControl::NextLevelToPlay().
  void markNextLevelToPlay();
  void scrollToLastPlayedLevel();
  void checkIfNeededToShowAllLevelFinishedDialog();
  void OpenAllLevelFinishedDialog();
  void CloseAllLevelFinishedDialog();
  void onClickCancelToShowMoreGamesOnAllLevelFinishedDialog();
  void onClickOkToShowMoreGamesOnAllLevelFinishedDialog();

  // ---- Diamonds and hints ----
  static void AddDiamond(int adding);
  static void updateDiamondRelatedUI();
  void delayUpdateDiamondRelatedUI(float delayInSeconds);
  static void AddHintCount(int adding);
  // The hint button's count and which of its two looks shows.
  static void UpdateHintCount(bool isShow);
  // Spends a hint and shows its line (or refreshes the one showing for free).
  static void ShowHintCells();
  static void OpenHintShopMenu();
  static void OpenDiamondShopMenu();
  void onClickHintButtonOnGameView();
  void PopConfirmUseHintMessageBox();
  void handleConfirmUseHintButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  void CloseHintCellsTutorial();
  // The first hint's card beside the hinted line (never over it).
  void placeHintCellsTutorial();
  // Top and bottom of the hinted line on screen, in layout units; nullopt without one.
  std::optional<VerticalSpan> hintedLineSpan() const;

  // ---- Back key, quit, music ----
  void AndroidOnBack();
  void PopQuitMessageBox();
  void handleQuitButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  static void CheckMusic(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds);
  static void CheckSound();
  // Moves the app to the background (the quit dialog's YES); set by the app.
  static inline std::function<void()> moveAppToBackground;

  // ---- Remote settings ----
  bool isRemoteConfigSync = false;
  // The analytics level window; none until the remote settings or their defaults apply.
  std::optional<ConfigOfSendingFlurryEvent> configSendingFlurryEvent;
  void refrectRemoteConfigSetting();
  void useDefaultFlurryEventConfigSetting();
  bool needSendCurrentBasicLevelEventToFlurry(int level) const;

  // ---- Fields of the attempt ----
  int currentLevel() const { return currentLevel_; }
  void currentLevel(int v) { currentLevel_ = v; }
  int currentScore() const { return currentScore_; }
  void currentScore(int v) { currentScore_ = v; }
  float comboTimer() const { return comboTimer_; }
  void comboTimer(float v) { comboTimer_ = v; }
  float countdownSecondsLeft() const { return countdownSecondsLeft_; }
  void countdownSecondsLeft(float v) { countdownSecondsLeft_ = v; }
  float secondsForPreparing() const { return secondsForPreparing_; }
  void secondsForPreparing(float v) { secondsForPreparing_ = v; }
  const std::vector<int>& gameViewWarningTime() const { return gameViewWarningTime_; }
  int lastShowingWarningTime() const { return lastShowingWarningTime_; }
  bool hasAddedSeconds() const { return hasAddedSeconds_; }
  bool isWaitingForRewardedVideoEvent() const { return isWaitingForRewardedVideoEvent_; }
  RewardType currRewardedAdsRewardType() const { return currRewardedAdsRewardType_; }
  const std::optional<LevelGeneratingRecord>& loadedGeneratingRecord() const { return loadedGeneratingRecord_; }
  int currPuzzleWidth = 6;
  int currPuzzleHeight = 8;
  int limitLength = -1;
  int limitLineCount = -1;

  // The "game" section of the state dump.
  Json DumpState() const;

 private:
  friend class GameBoardHooks;
  void onEnterLose();
  void teachComboOnce();
  void showTimeBonus(int bonus);
  void endWinSequence();
  void showNotPassedNote();
  void arrangeCompletedPanelButtons(bool passed);
  void showDueComboLesson();
  void showOneGuideAtATime();
  void onEnterWin();
  void SecondPhaseInitialize();
  void initializeGameSettings();
  void chooseOpeningState();
  void announceLengthChange(const char* fromLevel, const char* length);
  void recordWinResult(bool& gettingGift);
  void payFirstPassRewards(int level);
  void watchRewardedVideo();
  void countDown(float dt);
  // Asks the engine for the frame at which a shown digit or the combo next changes.
  void requestCountdownFrame() const;
  void showLevelMapTop(int row);
  void coverMainView();
  bool anyMessageBoxOpen() const;
  // The pause menu or a panel that holds the level paused is on screen.
  bool pausingPanelShown() const;
  bool isShown(const Node* n) const;
  Task unblockMainViewCor();
  Task postWinActionsCor(int originalScore, bool gettingGift);
  Task StarAnimCor();
  Task ScoreAnimCor();
  Task delayUpdateDiamondRelatedUICor(float delayInSeconds);
  Task checkMusicCor(bool fadeIn, bool dontReplaceCurrentMusic, float delayCheckInSeconds);

  static GameManager* instance_;
  static inline GameState gameState_ = GameState::PrepareGame;
  static inline GameMode gameMode_ = GameMode::BasicMode;

  GameBoardHooks boardHooks_{*this};
  int currentLevel_ = 0;
  int currentScore_ = 0;
  int currentCombo_ = 0;
  float comboTimer_ = 0;
  float countdownSecondsLeft_ = 999;
  float secondsForPreparing_ = 3;
  std::vector<int> gameViewWarningTime_{10, 30};
  int lastShowingWarningTime_ = -1;
  bool hasAddedSeconds_ = false;
  bool hasTaughtCombo_ = false;
  bool comboLessonDue_ = false;
  bool isWaitingForRewardedVideoEvent_ = false;
  RewardType currRewardedAdsRewardType_ = RewardType::None;
  std::optional<LevelGeneratingRecord> loadedGeneratingRecord_;
  // Where Next and Replay stand after a pass, taken from the scene.
  std::optional<std::pair<RectTransform, RectTransform>> passedPanelButtons_;

  TaskHandle unblockMainViewTask_;
  TaskHandle runningDelayUpdateDiamondRelatedUICor_;
  TaskHandle runningCheckMusicCor_;
  TaskHandle postWinTask_;
  TaskHandle starAnimTask_;
  TaskHandle scoreAnimTask_;
};

}  // namespace quorvel
