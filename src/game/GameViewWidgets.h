#pragma once
// The widgets of the game view that the game controller's parts drive: the top bar,
// the combo badge, the level's overlays and the hint button (made by GameViewLayout);
// the panels and dialogs of the game view and the all-levels-finished dialog over the
// map (made by GamePanels). Any may stay null.
#include <array>

#include "shop/FakeWatchAdsButton.h"

namespace quorvel {

class Node;
class Text;
class Image;
class Animator;

struct GameViewWidgets {
  Node* gameView = nullptr;
  Text* levelText = nullptr;
  Text* levelCaptionText = nullptr;
  Text* scoreText = nullptr;
  Node* preparingCanvasObj = nullptr;
  Text* perparingTimeText = nullptr;
  Text* gamingCountdownTimeText = nullptr;
  Image* gamingCountdownTimeBgImage = nullptr;
  Node* gameViewWarningEdgesObj = nullptr;
  Text* warningTextForCountDownTimer = nullptr;
  // Under the countdown: by when the rest must be cleared to pass, or that it is missed.
  Node* passMarkObj = nullptr;
  Text* passMarkText = nullptr;
  Node* timeBonusObj = nullptr;
  Text* timeBonusText = nullptr;
  // Covers the board while the clock stands still for a pause or a panel.
  Node* boardVeilObj = nullptr;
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
};

// The panels and dialogs.
struct GamePanelWidgets {
  Node* pauseMenuObj = nullptr;
  Node* addingSecondsPanelObj = nullptr;
  Node* addingSecondsPanelWatchAdsObj = nullptr;
  Node* addingSecondsPanelAddingByDiamondsObj = nullptr;
  Text* addingSecondsPanelBuyByDiamondsPriceText = nullptr;
  // The video option's look: dimmed while no video is ready.
  FakeWatchAdsButton addingSecondsPanelWatchAdsButton;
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
