#pragma once
// Builds the game view: the top bar (level, countdown, pause, score and progress bar,
// hint button), the board area handed to the board, the combo display and the
// overlays of a level (time warning, preparing digit, hint guidance), and returns
// the widgets it made. The panels come from GamePanels.
#include <functional>
#include <memory>

#include "board/LayoutLimits.h"
#include "game/GameViewWidgets.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Node;
class GameActions;
class LevelAttempt;
class GamingProgressBar;

struct GameViewParts {
  GameViewWidgets widgets;
  std::unique_ptr<GamingProgressBar> progressBar;
};

class GameViewLayout {
 public:
  static constexpr float kTopBarHeight = LayoutLimits::kTopBarHeight;
  static constexpr Vec2 kComboBadgeSize{200, 170};

  // addBoard builds the board's widgets into the game view, under everything else.
  static GameViewParts Build(Node& root, GameActions& gm, const LevelAttempt& attempt,
                             const std::function<void(Node& gameView)>& addBoard);

 private:
  static void BuildTopBar(Node& view, GameActions& gm, const LevelAttempt& attempt, GameViewParts& parts);
  static void BuildProgressBar(Node& bar, const LevelAttempt& attempt, GameViewParts& parts);
  static void BuildHintButton(Node& view, GameActions& gm, GameViewWidgets& w);
  static void BuildCombo(Node& view, GameViewWidgets& w);
  static void BuildWarningEdges(Node& view, GameViewWidgets& w);
  static void BuildPreparing(Node& view, GameViewWidgets& w);
  static void BuildBoardVeil(Node& view, GameViewWidgets& w);
  static void BuildUseHintOnboarding(Node& view, GameActions& gm, GameViewWidgets& w);
  static void BuildHintTutorial(Node& view, GameViewWidgets& w);
};

}  // namespace quorvel
