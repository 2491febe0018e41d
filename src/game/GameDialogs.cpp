/*
 * Fills the game view's panels, shows and hides them, and asks the two leave questions through
 * message boxes. Texts are written before their panel opens, and missing nodes are mostly skipped,
 * so a layout may lack some. Opening the completed panel does the most: it resets the stars and
 * score, settles the not-passed note and the button places, then starts two tasks that bring in
 * the stars and count up the score. The boxes carry their follow-up action in the handler, so
 * nothing about an open question is stored here.
 */
#include "game/GameDialogs.h"

#include "game/LevelProgress.h"
#include "game/ServiceCalls.h"
#include <exception>

#include "platform/Animator.h"
#include "platform/base/Log.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}

std::string L(const std::string& phrase, const std::vector<std::string>& args = {}) {
  return ServiceCalls::Localize(phrase, args);
}

}  // namespace

void GameDialogs::ShowPanel(Node* n) {
  if (!n) return;
  n->SetActive(true);
  if (n->animator()) n->animator()->SetTrigger("Open");
}

bool GameDialogs::pausingPanelShown() const {
  return IsShown(w_.pauseMenuObj) || IsShown(w_.warningDialogForLengthChanging);
}

// Exactly one of the two options is shown. The price is filled in even when the video is offered,
// because offerDiamondsInsteadOfVideo may swap the options later without setting it.
void GameDialogs::showAddingSecondsPanel(bool video, int price) {
  SetText(w_.addingSecondsPanelBuyByDiamondsPriceText, "\xC3\x97" + std::to_string(price));
  Show(w_.addingSecondsPanelWatchAdsObj, video);
  Show(w_.addingSecondsPanelAddingByDiamondsObj, !video);
  showVideoReady(video);
  ShowPanel(w_.addingSecondsPanelObj);
}

void GameDialogs::closeAddingSecondsPanel() {
  Show(w_.addingSecondsPanelWatchAdsObj, false);
  Show(w_.addingSecondsPanelAddingByDiamondsObj, false);
  Show(w_.addingSecondsPanelObj, false);
}

void GameDialogs::offerDiamondsInsteadOfVideo() {
  Show(w_.addingSecondsPanelWatchAdsObj, false);
  Show(w_.addingSecondsPanelAddingByDiamondsObj, true);
}

void GameDialogs::announceLengthChange(const std::string& text) {
  SetText(w_.warningTextForLengthChanging, text);
  ShowPanel(w_.warningDialogForLengthChanging);
}

void GameDialogs::openLevelFailedPanel(int level, int score) {
  SetText(w_.levelFailedPanelTitleText, L("LEVEL") + " " + std::to_string(level));
  SetText(w_.levelFailedPanelScoreText, L("Score: ") + std::to_string(score));
  ShowPanel(w_.levelFailedPanelObj);
}

void GameDialogs::openLevelCompletedPanel(int level, int score, TaskOwner& fallbackOwner) {
  // The panel is reused and StarAnimCor only turns stars on, so those of an earlier win must be
  // cleared here.
  for (Node* star : w_.levelCompletedPanelStarsObj) Show(star, false);
  SetText(w_.levelCompletedPanelTitleText, L("LEVEL") + " " + std::to_string(level));
  SetText(w_.levelCompletedPanelScoreText, L("Score: ") + "0");
  showNotPassedNote(level, score);
  ShowPanel(w_.levelCompletedPanelObj);
  // The panel owns its animations: hiding it ends them.
  TaskOwner& owner = w_.levelCompletedPanelObj ? static_cast<TaskOwner&>(*w_.levelCompletedPanelObj) : fallbackOwner;
  // Restarting through the kept handles means a run left from an earlier opening can't go on
  // writing beside the new one.
  RestartTask(owner, starAnimTask_, StarAnimCor(LevelProgress::StarsForScore(level, score)));
  RestartTask(owner, scoreAnimTask_, ScoreAnimCor(score));
}

void GameDialogs::closeEndPanels() {
  Show(w_.levelCompletedPanelObj, false);
  Show(w_.levelFailedPanelObj, false);
}

void GameDialogs::showNotPassedNote(int level, int score) {
  // A win below the first star is no pass: say so, and by how much.
  const std::optional<int> star1 = LevelProgress::Star1(level);
  // A level with no first-star score counts as passed. With a first star at 1000, a score of 850
  // is not passed and the note asks for 150 more, while exactly 1000 passes.
  const bool passed = !star1 || score >= *star1;
  if (!passed) {
    SetText(w_.levelCompletedPanelNotPassedText,
            L("Level not passed yet: {0} more points needed for the first star", {std::to_string(*star1 - score)}));
  }
  Show(w_.levelCompletedPanelNotPassedObj, !passed);
  arrangeCompletedPanelButtons(passed);
}

// Next and Replay trade places when the level is not passed. With either button missing nothing
// moves, as a swap needs both.
void GameDialogs::arrangeCompletedPanelButtons(bool passed) {
  Node* next = w_.levelCompletedPanelNextButtonObj;
  Node* replay = w_.levelCompletedPanelRestartButtonObj;
  if (!next || !replay) return;
  // Taken once, before the first swap. Reading the places again after a failed pass would store
  // the swapped ones as the passed layout, and the buttons would then stand the wrong way round.
  if (!passedPanelButtons_) passedPanelButtons_.emplace(next->rect, replay->rect);
  next->rect = passed ? passedPanelButtons_->first : passedPanelButtons_->second;
  replay->rect = passed ? passedPanelButtons_->second : passedPanelButtons_->first;
}

void GameDialogs::showDiamondReward(int amount) {
  // Appended rather than "+" + ...: GCC 12 at -O3 sees a false overflow in the prepend.
  std::string text = "+";
  text += std::to_string(amount);
  SetText(w_.levelCompletedPanelDiamondAmountText, text);
  Show(w_.levelCompletedPanelDiamondCanvasObj, true);
}

void GameDialogs::PopConfirmBackInGameViewMessageBox(std::function<void()> leave) {
  // The handler owns the leave action and calls a static method, so the open box doesn't depend on
  // this object.
  auto handler = [leave = std::move(leave)](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleConfirmBackInGameViewButton(b, p, leave);
  };
  ServiceCalls::PopMessageBox("", L("Are you sure you want to leave?") + "\n" + L("Your game will not be saved."),
                              {L("Cancel"), L("YES(confirm)")}, handler);
}

void GameDialogs::handleConfirmBackInGameViewButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo,
                                                    const std::function<void()>& leave) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  // The label is compared in its localized form, so it must be the same phrase the box was opened
  // with. The box is closed before leave runs, and an empty leave is allowed.
  if (buttonInfo.text == L("YES(confirm)") && leave) leave();
}

void GameDialogs::PopQuitMessageBox(std::function<void()> moveAppToBackground) {
  auto handler = [move = std::move(moveAppToBackground)](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) {
    handleQuitButton(b, p, move);
  };
  ServiceCalls::PopMessageBox(L("Confirm"), L("Are you sure you want to exit the game?"), {L("NO"), L("YES")}, handler);
}

void GameDialogs::handleQuitButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo,
                                   const std::function<void()>& moveAppToBackground) {
  // Anything but YES counts as NO and only closes the box.
  if (buttonInfo.text != L("YES")) {
    Log("[handleQuitButton] Click NO");
    ServiceCalls::CloseMessageBox(boxInfo.id);
    return;
  }
  // A standard exception from closing the box or from the move is logged and goes no further, so
  // the game carries on.
  try {
    Log("[handleQuitButton] Click YES");
    ServiceCalls::CloseMessageBox(boxInfo.id);
    if (moveAppToBackground) moveAppToBackground();
  } catch (const std::exception&) {
    Log("[GameManager][handleQuitButton] Exception occurred when moving task to back");
  }
}

// Writes only the fields for these panels and leaves the rest of the screen record to the caller.
// A panel inside a hidden view reads as not shown, because IsShown looks at the whole hierarchy.
void GameDialogs::ReadBackKeyScreen(BackKeyScreen& screen) const {
  screen.allLevelFinishedDialogShown = IsShown(w_.allLevelFinishedDialogObj);
  screen.addingSecondsPanelShown = IsShown(w_.addingSecondsPanelObj);
  screen.lengthChangeDialogShown = IsShown(w_.warningDialogForLengthChanging);
  screen.pauseMenuShown = IsShown(w_.pauseMenuObj);
  screen.levelCompletedPanelShown = IsShown(w_.levelCompletedPanelObj);
  screen.gameViewBlockerShown = IsShown(w_.gameViewBlocker);
  screen.levelFailedPanelShown = IsShown(w_.levelFailedPanelObj);
}

// Stars come half a second apart: the first at once, the third after one second. The count is used
// as an index unchecked, so it must not exceed the number of star nodes.
Task GameDialogs::StarAnimCor(int stars) {
  for (int k = 0; k < stars; ++k) {
    Show(w_.levelCompletedPanelStarsObj[static_cast<size_t>(k)], true);
    ServiceCalls::PlaySound("star", k, 1.0f);
    co_await WaitForSeconds{0.5f};
  }
}

// Counts up by 200 a frame and ends on the exact score. For 500 the text reads 0, then 200, then
// 500, since 400 is already within 200 of the end. A score of 200 or less appears at once.
Task GameDialogs::ScoreAnimCor(int score) {
  for (int v = 0;; v += 200) {
    if (v >= score - 200) {
      SetText(w_.levelCompletedPanelScoreText, L("Score: ") + std::to_string(score));
      co_return;
    }
    SetText(w_.levelCompletedPanelScoreText, L("Score: ") + std::to_string(v));
    co_await NextFrame{};
  }
}

}  // namespace quorvel
