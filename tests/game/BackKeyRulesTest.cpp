/*
 * Feeds snapshots of what is on screen to BackKeyRules::Choose and compares the one action it
 * returns. A row names only the fields that differ from their defaults, so an empty screen stands
 * for the map with nothing above it. Rows with several flags set pin the priority: loading beats a
 * message box, a message box beats the all-levels dialog, and the hint lesson and the line-length
 * news beat the plain paused state.
 */
#include "game/BackKeyRules.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using A = BackKeyAction;
using G = GameState;

TEST(BackKeyRulesTest, TheScreenOnTopDecides) {
  struct Case {
    const char* name;
    BackKeyScreen screen;
    BackKeyAction action;
  };
  // Designated initialisers must follow the declaration order of BackKeyScreen's members, so a
  // flag added to a row goes in its place and not simply at the end.
  const Case cases[] = {
      {"playing pauses", {.gameViewShown = true, .state = G::Playing}, A::Pause},
      {"paused continues", {.gameViewShown = true, .state = G::Pausing}, A::ContinueFromPause},
      {"the map asks to quit", {}, A::PopQuitMessageBox},
      {"the profile panels answer over the map", {.profilePanelOpen = true}, A::ProfilePanelBack},
      {"loading blocks even over a box", {.loadingShown = true, .messageBoxOpen = true}, A::BlockWhileLoading},
      {"a box closes before the map's dialog", {.messageBoxOpen = true, .allLevelFinishedDialogShown = true},
       A::CloseMessageBoxes},
      {"the all-levels dialog before the quit box", {.allLevelFinishedDialogShown = true},
       A::CancelAllLevelFinishedDialog},
      {"the use-hint lesson waits for its button",
       {.gameViewShown = true, .useHintOnboardingShown = true, .state = G::Pausing}, A::Nothing},
      {"the extra-seconds offer waits for its button",
       {.gameViewShown = true, .addingSecondsPanelShown = true, .state = G::Lose}, A::Nothing},
      {"the line-length news is answered, not played under",
       {.gameViewShown = true, .lengthChangeDialogShown = true, .state = G::Pausing}, A::AnswerLengthChangeDialog},
      {"the completed panel waits for the tally",
       {.gameViewShown = true, .state = G::Win, .levelCompletedPanelShown = true, .gameViewBlockerShown = true},
       A::Nothing},
      {"the completed panel leaves", {.gameViewShown = true, .state = G::Win, .levelCompletedPanelShown = true},
       A::LeaveLevelCompletedPanel},
      {"the failed panel leaves", {.gameViewShown = true, .state = G::Lose, .levelFailedPanelShown = true},
       A::LeaveLevelFailedPanel},
      {"a won level before its panel does nothing", {.gameViewShown = true, .state = G::Win}, A::Nothing},
      {"preparing does nothing", {.gameViewShown = true, .state = G::CountDownPreparing}, A::Nothing},
  };
  for (const Case& c : cases) {
    // All rows fail at the same source line, so the trace tells which one it was.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BackKeyRules::Choose(c.screen), c.action);
  }
}

}  // namespace
}  // namespace quorvel::testing
