#pragma once
// The hint in a level: the hint button and its count, spending a hint to show a
// line, the use-hint lesson and the first hint's card placed beside the hinted line.
#include <optional>

#include "game/GameViewWidgets.h"
#include "game/HintTutorialPlacement.h"
#include "board/GameState.h"
#include "platform/MessageBoxInfo.h"
#include "services/ServicePorts.h"

namespace quorvel {

class BoardView;

// What the hint needs of the game.
class GameHintsGame {
 public:
  virtual ~GameHintsGame() = default;
  virtual void ChangeState(GameState value) = 0;
  // Opens the hint shop (or, without its screen, resumes the level).
  virtual void OpenHintShop() = 0;
  virtual int levelPlayed() const = 0;
};

class GameHints {
 public:
  GameHints(GameHintsGame& game, const GameViewWidgets& widgets, Analytics& analytics)
      : game_(game), w_(widgets), analytics_(analytics) {}

  // The view the board draws through, for where the hinted line is on screen.
  void boardView(BoardView* view) { boardView_ = view; }
  // Where the board's hint strip starts (below the top bar), when the board has one.
  void hintStripTop(std::optional<float> top) { hintStripTop_ = top; }

  void UpdateHintCount(bool isShow);
  void ShowHintCells();
  void onClickHintButtonOnGameView();
  void PopConfirmUseHintMessageBox();
  void handleConfirmUseHintButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo);
  void CloseHintCellsTutorial();
  void placeHintCellsTutorial();
  std::optional<VerticalSpan> hintedLineSpan() const;
  // Per frame: the tutorial leaves with the hint, and one guide shows at a time.
  void Update();
  bool useHintOnboardingShown() const;
  // Closes the use-hint lesson for good without spending a hint (Cancel, a tap beside
  // the bulb, Back): the hint stays, and the level opens through the 3-2-1.
  void DismissUseHintLesson();

 private:
  GameHintsGame& game_;
  const GameViewWidgets& w_;
  Analytics& analytics_;
  BoardView* boardView_ = nullptr;
  std::optional<float> hintStripTop_;
};

}  // namespace quorvel
