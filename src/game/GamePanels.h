#pragma once
// Builds the panels and dialogs of the game view (pause menu, extra seconds, line
// length news, level completed, level failed) and the all-levels-finished dialog
// over the main view, and returns the widgets they made.
#include "game/GameViewWidgets.h"

namespace quorvel {

class Node;
class GameActions;

class GamePanels {
 public:
  static GamePanelWidgets BuildGameViewPanels(Node& gameView, GameActions& gm);
  static Node& BuildAllLevelsFinishedDialog(Node& root, GameActions& gm);

 private:
  static void BuildPauseMenu(Node& view, GameActions& gm, GamePanelWidgets& w);
  static void BuildAddingSecondsPanel(Node& view, GameActions& gm, GamePanelWidgets& w);
  static void BuildLengthChangeDialog(Node& view, GameActions& gm, GamePanelWidgets& w);
  static void BuildLevelCompletedPanel(Node& view, GameActions& gm, GamePanelWidgets& w);
  static void BuildLevelFailedPanel(Node& view, GameActions& gm, GamePanelWidgets& w);
  static void BuildBlocker(Node& view, GamePanelWidgets& w);
};

}  // namespace quorvel
