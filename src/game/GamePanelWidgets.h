#pragma once
// The panels and dialogs of the game view and the all-levels-finished dialog over
// the map. Made by GamePanels; any may stay null.
#include <array>

namespace quorvel {

class Node;
class Text;

struct GamePanelWidgets {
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
  Text* levelCompletedPanelDiamondAmountText = nullptr;
  Node* levelCompletedPanelNotPassedObj = nullptr;
  Text* levelCompletedPanelNotPassedText = nullptr;
  // Not passed: "Replay" takes the big place of "Next".
  Node* levelCompletedPanelNextButtonObj = nullptr;
  Node* levelCompletedPanelRestartButtonObj = nullptr;
  Node* levelFailedPanelObj = nullptr;
  Text* levelFailedPanelTitleText = nullptr;
  Text* levelFailedPanelScoreText = nullptr;
  Node* warningDialogForLengthChanging = nullptr;
  Text* warningTextForLengthChanging = nullptr;
  Node* gameViewBlocker = nullptr;
  Node* allLevelFinishedDialogObj = nullptr;
};

}  // namespace quorvel
