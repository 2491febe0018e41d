/*
 * Checks which single action the back key gets for a given picture of the screen. Each row
 * describes what is shown and the game state, hands that to BackKeyRules::Choose and compares the
 * answer, with no scene, engine or saved data involved. Many rows show two or more things at once,
 * and these pin down the order of precedence: an advert comes first, then loading or a running
 * share, then a message box, and after those the shops, the main menu and the profile panels.
 */
#include "game/BackKeyRules.h"

#include <gtest/gtest.h>

namespace quorvel::testing {
namespace {

using A = BackKeyAction;
using G = GameState;

// When a rule is added, give it one row of its own and one for each screen it can overlap, since
// the overlaps are where a change of order in Choose would show.
TEST(BackKeyRulesTest, TheScreenOnTopDecides) {
  struct Case {
    const char* name;
    // Rows name only the fields that matter to them and the rest keep their defaults, so an empty
    // pair of braces stands for the bare map. Designated initialisers must follow the order in
    // which BackKeyScreen declares its fields, so moving a field there can stop these rows from
    // compiling.
    BackKeyScreen screen;
    BackKeyAction action;
  };
  // Rows that differ in one field show what that field decides. A message box over a paused level
  // gives CloseMessageBoxesAndResume, but with pauseMenuShown also set it gives CloseMessageBoxes,
  // because the pause menu is still there to continue from. The hint shop and the use-hint lesson
  // have the same effect. Without gameViewShown, a box in the Pausing state only closes too.
  // Nothing is an expected answer in its own right: it marks moments when the key must be ignored,
  // such as the tally of a won level or the gift box.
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
      {"the use-hint lesson steps aside",
       {.gameViewShown = true, .useHintOnboardingShown = true, .state = G::Pausing}, A::DismissUseHintLesson},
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
      {"the daily result goes to the map", {.gameViewShown = true, .state = G::Lose, .dailyResultShown = true},
       A::LeaveDailyResult},
      {"a box over the daily result closes first",
       {.messageBoxOpen = true, .gameViewShown = true, .state = G::Win, .dailyResultShown = true}, A::CloseMessageBoxes},
      {"preparing does nothing", {.gameViewShown = true, .state = G::CountDownPreparing}, A::Nothing},
      {"the diamond shop closes before the main shop under it", {.diamondShopShown = true, .mainShopShown = true},
       A::CloseDiamondShopMenu},
      {"the main shop closes instead of asking to quit", {.mainShopShown = true}, A::CloseMainShopMenu},
      {"the hint shop closes before the paused level", {.hintShopShown = true, .gameViewShown = true, .state = G::Pausing},
       A::CloseHintShopMenu},
      {"a box over the shop closes first", {.messageBoxOpen = true, .mainShopShown = true}, A::CloseMessageBoxes},
      {"the loading overlay of the shop blocks", {.loadingShown = true, .mainShopShown = true}, A::BlockWhileLoading},
      {"a running share blocks the quit box", {.sharing = true}, A::BlockWhileLoading},
      {"a running share blocks over the main menu", {.sharing = true, .messageBoxOpen = true, .mainMenuShown = true},
       A::BlockWhileLoading},
      {"an advert takes the key before everything",
       {.advertShown = true, .sharing = true, .messageBoxOpen = true, .gameViewShown = true, .state = G::Playing},
       A::AdvertBack},
      {"a box alone over the paused level resumes it",
       {.messageBoxOpen = true, .gameViewShown = true, .state = G::Pausing}, A::CloseMessageBoxesAndResume},
      {"a box over the pause menu leaves the level paused",
       {.messageBoxOpen = true, .gameViewShown = true, .pauseMenuShown = true, .state = G::Pausing},
       A::CloseMessageBoxes},
      {"a box over the hint shop leaves the level paused",
       {.messageBoxOpen = true, .hintShopShown = true, .gameViewShown = true, .state = G::Pausing},
       A::CloseMessageBoxes},
      {"a box over the use-hint lesson leaves the level paused",
       {.messageBoxOpen = true, .gameViewShown = true, .useHintOnboardingShown = true, .state = G::Pausing},
       A::CloseMessageBoxes},
      {"a box over the extra-seconds offer only closes",
       {.messageBoxOpen = true, .gameViewShown = true, .addingSecondsPanelShown = true, .state = G::Lose},
       A::CloseMessageBoxes},
      {"a box over the map only closes", {.messageBoxOpen = true, .state = G::Pausing}, A::CloseMessageBoxes},
      {"the gift box waits for its taps over the completed panel",
       {.giftBoxShown = true, .gameViewShown = true, .state = G::Win, .levelCompletedPanelShown = true}, A::Nothing},
      {"the main menu closes instead of asking to quit", {.mainMenuShown = true}, A::CloseMainMenu},
      {"the main shop over the main menu closes first", {.mainShopShown = true, .mainMenuShown = true},
       A::CloseMainShopMenu},
      {"the main menu before the profile panels", {.mainMenuShown = true, .profilePanelOpen = true}, A::CloseMainMenu},
      {"the profile panels do not answer over the level",
       {.gameViewShown = true, .profilePanelOpen = true, .state = G::Playing}, A::Pause},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure, as the comparison alone shows only two enum values.
    SCOPED_TRACE(c.name);
    // An expectation, not an assertion, so one wrong row does not hide the results of those after
    // it.
    EXPECT_EQ(BackKeyRules::Choose(c.screen), c.action);
  }
}

}  // namespace
}  // namespace quorvel::testing
