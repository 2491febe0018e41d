#pragma once
// The widgets of the game view that the game controller's parts drive: the top bar,
// the combo badge, the level's overlays and the hint button. Made by GameViewLayout;
// any may stay null.
namespace quorvel {

class Node;
class Text;
class Image;
class Animator;

struct GameViewWidgets {
  Node* gameView = nullptr;
  Text* levelText = nullptr;
  Text* scoreText = nullptr;
  Node* preparingCanvasObj = nullptr;
  Text* perparingTimeText = nullptr;
  Text* gamingCountdownTimeText = nullptr;
  Image* gamingCountdownTimeBgImage = nullptr;
  Node* gameViewWarningEdgesObj = nullptr;
  Text* warningTextForCountDownTimer = nullptr;
  Node* timeBonusObj = nullptr;
  Text* timeBonusText = nullptr;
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

}  // namespace quorvel
