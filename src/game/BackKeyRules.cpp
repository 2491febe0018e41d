#include "game/BackKeyRules.h"

#include <array>

namespace quorvel {
namespace {

struct Rule {
  bool (*matches)(const BackKeyScreen&);
  BackKeyAction action;
};

using S = const BackKeyScreen&;
using A = BackKeyAction;

// Play goes on after the boxes only when the box was all that held it: a menu, a
// panel, the use-hint lesson or the hint shop left on screen keeps the level paused.
bool BoxAloneHeldPlay(S s) {
  return s.gameViewShown && s.state == GameState::Pausing && !s.useHintOnboardingShown && !s.hintShopShown &&
         !s.pauseMenuShown && !s.lengthChangeDialogShown;
}

// A dialog on top answers before the screen under it; the level's own states come last.
constexpr std::array kRules{
    // Over an advert the game underneath never sees the key.
    Rule{[](S s) { return s.advertShown; }, A::AdvertBack},
    Rule{[](S s) { return s.sharing || s.loadingShown; }, A::BlockWhileLoading},
    Rule{[](S s) { return s.messageBoxOpen && BoxAloneHeldPlay(s); }, A::CloseMessageBoxesAndResume},
    Rule{[](S s) { return s.messageBoxOpen; }, A::CloseMessageBoxes},
    Rule{[](S s) { return s.giftBoxShown; }, A::Nothing},
    Rule{[](S s) { return s.allLevelFinishedDialogShown; }, A::CancelAllLevelFinishedDialog},
    // The diamond shop can open over the main shop: it closes first.
    Rule{[](S s) { return s.diamondShopShown; }, A::CloseDiamondShopMenu},
    Rule{[](S s) { return s.hintShopShown; }, A::CloseHintShopMenu},
    Rule{[](S s) { return s.mainShopShown; }, A::CloseMainShopMenu},
    Rule{[](S s) { return s.mainMenuShown; }, A::CloseMainMenu},
    // Over the map the profile panels answer first; the map itself asks to quit.
    Rule{[](S s) { return !s.gameViewShown && s.profilePanelOpen; }, A::ProfilePanelBack},
    Rule{[](S s) { return !s.gameViewShown; }, A::PopQuitMessageBox},
    // The use-hint lesson steps aside for good; the extra-seconds offer must be answered by its buttons.
    Rule{[](S s) { return s.useHintOnboardingShown; }, A::DismissUseHintLesson},
    Rule{[](S s) { return s.addingSecondsPanelShown; }, A::Nothing},
    // The line-length news is answered by Back as by its button; play never runs under it.
    Rule{[](S s) { return s.lengthChangeDialogShown; }, A::AnswerLengthChangeDialog},
    Rule{[](S s) { return s.state == GameState::Pausing; }, A::ContinueFromPause},
    Rule{[](S s) { return s.state == GameState::Playing; }, A::Pause},
    // While the time tally runs the key waits, as for the gift box.
    Rule{[](S s) { return s.levelCompletedPanelShown && s.gameViewBlockerShown; }, A::Nothing},
    Rule{[](S s) { return s.levelCompletedPanelShown; }, A::LeaveLevelCompletedPanel},
    Rule{[](S s) { return s.levelFailedPanelShown; }, A::LeaveLevelFailedPanel},
    // The daily result goes back to the map, as its Map button does.
    Rule{[](S s) { return s.dailyResultShown; }, A::LeaveDailyResult},
};

}  // namespace

BackKeyAction BackKeyRules::Choose(const BackKeyScreen& screen) {
  for (const Rule& rule : kRules) {
    if (rule.matches(screen)) return rule.action;
  }
  return BackKeyAction::Nothing;
}

}  // namespace quorvel
