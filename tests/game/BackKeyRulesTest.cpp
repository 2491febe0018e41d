#include "game/BackKeyRules.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel::testing {
namespace {

using A = BackKeyAction;

// The game view in play, nothing over it.
BackKeyScreen InPlay() {
  BackKeyScreen s;
  s.gameViewShown = true;
  s.state = GameState::Playing;
  return s;
}

TEST(BackKeyRulesTest, TheScreenOnTopDecides) {
  struct Case {
    const char* name;
    std::function<void(BackKeyScreen&)> set;
    BackKeyAction action;
  };
  const Case cases[] = {
      {"playing pauses", [](BackKeyScreen&) {}, A::Pause},
      {"paused continues", [](BackKeyScreen& s) { s.state = GameState::Pausing; }, A::ContinueFromPause},
      {"the map asks to quit", [](BackKeyScreen& s) { s.gameViewShown = false; }, A::PopQuitMessageBox},
      {"loading blocks even over a box",
       [](BackKeyScreen& s) {
         s.loadingShown = true;
         s.messageBoxOpen = true;
       },
       A::BlockWhileLoading},
      {"a box closes before the map's dialog",
       [](BackKeyScreen& s) {
         s.messageBoxOpen = true;
         s.allLevelFinishedDialogShown = true;
       },
       A::CloseMessageBoxes},
      {"the all-levels dialog before the quit box",
       [](BackKeyScreen& s) {
         s.gameViewShown = false;
         s.allLevelFinishedDialogShown = true;
       },
       A::CancelAllLevelFinishedDialog},
      {"the use-hint lesson waits for its button", [](BackKeyScreen& s) { s.useHintOnboardingShown = true; },
       A::Nothing},
      {"the extra-seconds offer waits for its button",
       [](BackKeyScreen& s) {
         s.state = GameState::Lose;
         s.addingSecondsPanelShown = true;
       },
       A::Nothing},
      {"the line-length news is answered, not paused under",
       [](BackKeyScreen& s) {
         s.state = GameState::Pausing;
         s.lengthChangeDialogShown = true;
       },
       A::AnswerLengthChangeDialog},
      {"the completed panel waits for the tally",
       [](BackKeyScreen& s) {
         s.state = GameState::Win;
         s.levelCompletedPanelShown = true;
         s.gameViewBlockerShown = true;
       },
       A::Nothing},
      {"the completed panel leaves",
       [](BackKeyScreen& s) {
         s.state = GameState::Win;
         s.levelCompletedPanelShown = true;
       },
       A::LeaveLevelCompletedPanel},
      {"the failed panel leaves",
       [](BackKeyScreen& s) {
         s.state = GameState::Lose;
         s.levelFailedPanelShown = true;
       },
       A::LeaveLevelFailedPanel},
      {"a won level before its panel does nothing", [](BackKeyScreen& s) { s.state = GameState::Win; }, A::Nothing},
      {"preparing does nothing", [](BackKeyScreen& s) { s.state = GameState::CountDownPreparing; }, A::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackKeyScreen s = InPlay();
    c.set(s);
    EXPECT_EQ(BackKeyRules::Choose(s), c.action);
  }
}

}  // namespace
}  // namespace quorvel::testing
