#pragma once
// Builds the panels and dialogs of the game view (pause menu, extra seconds, line
// length news, level completed, level failed) and the all-levels-finished dialog
// over the main view, and hands their handles to the game controller.
namespace quorvel {

class Node;
class GameManager;

class GamePanels {
 public:
  static void BuildGameViewPanels(Node& gameView, GameManager& gm);
  static void BuildAllLevelsFinishedDialog(Node& root, GameManager& gm);

 private:
  static void BuildPauseMenu(Node& view, GameManager& gm);
  static void BuildAddingSecondsPanel(Node& view, GameManager& gm);
  static void BuildLengthChangeDialog(Node& view, GameManager& gm);
  static void BuildLevelCompletedPanel(Node& view, GameManager& gm);
  static void BuildLevelFailedPanel(Node& view, GameManager& gm);
  static void BuildBlocker(Node& view, GameManager& gm);
};

}  // namespace quorvel
