#pragma once
// What the Back key does, as one table of rules tried in order: the first rule
// whose screen matches decides. The controller reads the screen into BackKeyScreen
// and carries out the action, so the order is tested without any widgets.
#include "board/GameState.h"

namespace quorvel {

struct BackKeyScreen {
  // An interstitial or a rewarded video covers the screen: the key is the advert's.
  bool advertShown = false;
  bool sharing = false;
  bool loadingShown = false;
  bool messageBoxOpen = false;
  // The gift box after a first pass waits for its own taps.
  bool giftBoxShown = false;
  bool allLevelFinishedDialogShown = false;
  // The shop screens, over the map or the level.
  bool diamondShopShown = false;
  bool hintShopShown = false;
  bool mainShopShown = false;
  bool mainMenuShown = false;
  bool gameViewShown = false;
  // The profile picture's panels over the map.
  bool profilePanelOpen = false;
  bool useHintOnboardingShown = false;
  bool addingSecondsPanelShown = false;
  bool lengthChangeDialogShown = false;
  bool pauseMenuShown = false;
  GameState state = GameState::PrepareGame;
  bool levelCompletedPanelShown = false;
  // The win's tally holds the game view's blocker up.
  bool gameViewBlockerShown = false;
  bool levelFailedPanelShown = false;
  bool dailyResultShown = false;
};

enum class BackKeyAction {
  Nothing,
  AdvertBack,
  BlockWhileLoading,
  CloseMessageBoxes,
  // Closes the boxes and goes on playing: nothing but the box held the level.
  CloseMessageBoxesAndResume,
  CancelAllLevelFinishedDialog,
  CloseDiamondShopMenu,
  CloseHintShopMenu,
  CloseMainShopMenu,
  CloseMainMenu,
  PopQuitMessageBox,
  ProfilePanelBack,
  ContinueFromPause,
  Pause,
  LeaveLevelCompletedPanel,
  LeaveLevelFailedPanel,
  LeaveDailyResult,
  AnswerLengthChangeDialog,
  DismissUseHintLesson,
};

class BackKeyRules {
 public:
  static BackKeyAction Choose(const BackKeyScreen& screen);
};

}  // namespace quorvel
