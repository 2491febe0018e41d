#pragma once
// Builds the panels and dialogs of the game view (pause menu, extra seconds, line
// length news, level completed, level failed) and the all-levels-finished dialog
// over the main view, and returns the widgets they made.
#include "game/GameViewWidgets.h"

namespace quorvel {

class Node;
class GameManager;

class GamePanels {
 public:
  static GamePanelWidgets BuildGameViewPanels(Node& gameView, GameManager& gm);
  static Node& BuildAllLevelsFinishedDialog(Node& root, GameManager& gm);

 private:
  static void BuildPauseMenu(Node& view, GameManager& gm, GamePanelWidgets& w);
  static void BuildAddingSecondsPanel(Node& view, GameManager& gm, GamePanelWidgets& w);
  static void BuildLengthChangeDialog(Node& view, GameManager& gm, GamePanelWidgets& w);
  static void BuildLevelCompletedPanel(Node& view, GameManager& gm, GamePanelWidgets& w);
  static void BuildLevelFailedPanel(Node& view, GameManager& gm, GamePanelWidgets& w);
  static void BuildBlocker(Node& view, GamePanelWidgets& w);
};

}  // namespace quorvel
