#pragma once
// What the Back key does, as one table of rules tried in order: the first rule
// whose screen matches decides. The controller reads the screen into BackKeyScreen
// and carries out the action, so the order is tested without any widgets.
#include "board/GameState.h"

namespace quorvel {

struct BackKeyScreen {
  bool loadingShown = false;
  bool messageBoxOpen = false;
  bool allLevelFinishedDialogShown = false;
  bool gameViewShown = false;
  // The profile picture's panels over the map.
  bool profilePanelOpen = false;
  bool useHintOnboardingShown = false;
  bool addingSecondsPanelShown = false;
  bool lengthChangeDialogShown = false;
  GameState state = GameState::PrepareGame;
  bool levelCompletedPanelShown = false;
  // The win's tally holds the game view's blocker up.
  bool gameViewBlockerShown = false;
  bool levelFailedPanelShown = false;
};

enum class BackKeyAction {
  Nothing,
  BlockWhileLoading,
  CloseMessageBoxes,
  CancelAllLevelFinishedDialog,
  PopQuitMessageBox,
  ProfilePanelBack,
  ContinueFromPause,
  Pause,
  LeaveLevelCompletedPanel,
  LeaveLevelFailedPanel,
  AnswerLengthChangeDialog,
};

class BackKeyRules {
 public:
  static BackKeyAction Choose(const BackKeyScreen& screen);
};

}  // namespace quorvel
