/*
 * Copies the attempt's numbers into the game view's widgets. The countdown update is the widest
 * path: it handles the warning, the clock, the pass mark and the veil over the board in one call,
 * while score, combo and bonus have calls of their own. Widget pointers may be null and are then
 * skipped. The one thing remembered between calls is the last pass mark text.
 */
#include "game/GameViewDisplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/GamingProgressBar.h"
#include "game/PassMark.h"
#include "game/ServiceCalls.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Text.h"

namespace quorvel {
namespace {

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}

}  // namespace

void GameViewDisplay::ResetForAttempt() {
  Show(w_.gameViewWarningEdgesObj, false);
  Show(w_.hintCellsTutorialObj, false);
  Show(w_.timeBonusObj, false);
  // Clearing the remembered text makes the next pass mark count as changed, so it is written again
  // for the new attempt.
  passMarkShown_.clear();
}

void GameViewDisplay::initializeGameViewTopUI() {
  SetText(w_.levelText, std::to_string(attempt_.currentLevel));
  GamingProgressBar::InitBar();
}

void GameViewDisplay::updateScoreUI() {
  SetText(w_.scoreText, std::to_string(attempt_.currentScore));
  GamingProgressBar::UpdateDisplay(attempt_.currentScore);
}

void GameViewDisplay::ShowScore(int score) { SetText(w_.scoreText, std::to_string(score)); }

// 125 gives "2:05", 60 gives "1:00", and a negative count is shown as "0:00".
std::string GameViewDisplay::ClockText(int seconds) {
  const int s = std::max(seconds, 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
  return buf;
}

void GameViewDisplay::updateGamingViewCountdownTime() {
  const int s = attempt_.ShownSeconds();
  // No warning above a minute.
  if (s <= 60) {
    if (const std::optional<int> warning = attempt_.TakeDueWarning(s)) {
      SetText(w_.warningTextForCountDownTimer, std::to_string(*warning) + "s");
      Show(w_.gameViewWarningEdgesObj, true);
    }
    // Tested after the due warning, so if both hold for the same reading the edges end up hidden.
    if (attempt_.WarningExpired(s)) Show(w_.gameViewWarningEdgesObj, false);
  }
  showCountdown(s);
  updatePassMark();
  // The clock stands still paused and under the time-out's offer: so does the view of the board.
  const bool veiled = attempt_.state == GameState::Pausing || attempt_.state == GameState::Lose;
  // The node is touched only when the veil has to change, though this runs on each countdown
  // update.
  if (w_.boardVeilObj && w_.boardVeilObj->activeSelf() != veiled) Show(w_.boardVeilObj, veiled);
}

void GameViewDisplay::showCountdown(int s) {
  // A won level's seconds are a bonus, not a warning.
  const bool final = attempt_.FinalSeconds(s);
  if (Text* t = w_.gamingCountdownTimeText) {
    t->color = final ? gamingCountdownTimeFinalTextColor : gamingCountdownTimeNormalTextColor;
    t->fontSize = kCountdownFont;
    t->text = ClockText(s);
  }
  if (w_.gamingCountdownTimeBgImage) {
    w_.gamingCountdownTimeBgImage->color = final ? gamingCountdownTimeFinalBgColor : gamingCountdownTimeNormalBgColor;
  }
}

// The projection on the bar is updated first, so it follows the attempt even while the pass mark
// itself is hidden.
void GameViewDisplay::updatePassMark() {
  const PassMark mark = PassMark::Of(attempt_);
  GamingProgressBar::UpdateProjection(mark.projectedScore);
  // Once won, the time bonus takes this place.
  const bool shown = attempt_.state != GameState::Win && attempt_.state != GameState::PrepareGame && attempt_.stars.star1 > 0;
  Show(w_.passMarkObj, shown);
  Text* t = w_.passMarkText;
  if (!shown || !t) return;
  std::string text;
  Color color = palette::secondary;
  // The order sets the priority: a clock held by the guide hides any deadline, and a missed mark
  // hides the time left.
  if (attempt_.clockHeldByGuide) {
    text = ServiceCalls::Localize("The clock starts after your first line");
  } else if (mark.passMissed) {
    text = ServiceCalls::Localize("Pass mark missed");
    color = gamingCountdownTimeFinalBgColor;
  } else {
    // A deadline of 75 reads "by 1:15"; 0 or less has no clock time to show, so the general
    // wording is used.
    text = mark.passDeadline > 0 ? ServiceCalls::Localize("Pass: clear all by {0}", {ClockText(mark.passDeadline)})
                                 : ServiceCalls::Localize("Pass: clear all in time");
    // 30 seconds or fewer turn the text to the warning colour; 31 still leave it in the normal
    // one.
    if (mark.secondsToPass <= kPassMarkHurrySeconds) color = gamingCountdownTimeFinalBgColor;
  }
  if (text != passMarkShown_) {
    passMarkShown_ = text;
    t->text = text;
  }
  if (!(t->color == color)) t->color = color;
}

void GameViewDisplay::ShowPreparing(bool show) {
  Show(w_.preparingCanvasObj, show);
  // Rounded up, so 2.1 seconds show as 3 and the digit reaches 0 only when no time is left.
  if (show) SetText(w_.perparingTimeText, std::to_string(static_cast<int>(std::ceil(attempt_.secondsForPreparing))));
}

void GameViewDisplay::updateComboUI() {
  if (attempt_.currentCombo <= 0) {
    Show(w_.comboCanvasObj, false);
    return;
  }
  SetText(w_.comboText, std::to_string(attempt_.currentCombo));
  Show(w_.comboCanvasObj, true);
  // Sets the bar in the same call, so the badge doesn't appear with the width of an earlier chain.
  updateComboWindowUI();
}

void GameViewDisplay::updateComboWindowUI() {
  // The share of time left is used as the bar's right anchor: 0.25 leaves it a quarter of its
  // parent's width.
  if (w_.comboWindowFillObj) w_.comboWindowFillObj->rect.anchorMax.x = attempt_.ComboWindowLeft();
}

void GameViewDisplay::ComboAdded() {
  if (w_.comboTextAnimator) w_.comboTextAnimator->SetTrigger("Adding");
}

void GameViewDisplay::showTimeBonus(int bonus) {
  if (bonus <= 0) return;
  SetText(w_.timeBonusText, ServiceCalls::Localize("Time bonus +{0}", {std::to_string(bonus)}));
  Show(w_.timeBonusObj, true);
}

}  // namespace quorvel
