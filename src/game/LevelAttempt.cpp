/*
 * Runs one try at a level as plain numbers that the caller reads and sets directly. Tick moves the
 * clock that the state selects and reports what ran out; changing the state in reply is the
 * caller's job. AddScore and Tick share comboTimer: a cleared line refills it, passing time drains
 * it. Restart leaves the state, clocks and lines alone; StartCountdowns and StartLines set those.
 */
#include "game/LevelAttempt.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

void LevelAttempt::Restart() {
  hasAddedSeconds = false;
  currentScore = 0;
  currentCombo = 0;
  comboTimer = 0;
  warningTimes = {10, 30};
  lastShowingWarningTime = -1;
  clockHeldByGuide = false;
}

void LevelAttempt::StartLines(int length, int lineCount, const LevelScoreForStars& levelStars) {
  lineLength = std::max(length, 0);
  linesLeft = std::max(lineCount, 0);
  stars = levelStars;
}

LevelAttempt::TickEvent LevelAttempt::Tick(float dt) {
  if (state == GameState::CountDownPreparing) {
    secondsForPreparing -= dt;
    return secondsForPreparing <= 0 ? TickEvent::PreparingEnded : TickEvent::None;
  }
  if (state != GameState::Playing || clockHeldByGuide) return TickEvent::None;
  countdownSecondsLeft -= dt;
  // Time running out is reported before the combo is touched, and again on each later tick until
  // the caller changes the state or the clock.
  if (countdownSecondsLeft <= 0) return TickEvent::TimeUp;
  if (comboTimer <= 0) return TickEvent::None;
  comboTimer -= dt;
  if (comboTimer > 0) return TickEvent::None;
  comboTimer = 0;
  return TickEvent::ComboEnded;
}

bool LevelAttempt::AddScore(int clearingCellCount) {
  const bool chained = comboTimer > 0;
  // The first line of a chain scores as combo 0, the next within the window as 1; a late one drops
  // back to 0.
  currentCombo = chained ? currentCombo + 1 : 0;
  currentScore += ScoreRules::LineScore(currentCombo, clearingCellCount);
  comboTimer = comboWindowSeconds;
  if (linesLeft > 0) --linesLeft;
  // The guide's step is done: the clock runs from here.
  clockHeldByGuide = false;
  return chained;
}

void LevelAttempt::ConvertSecondsLeftToScore() {
  currentScore += static_cast<int>(std::ceil(countdownSecondsLeft)) * scorePerSecondLeft;
}

void LevelAttempt::AddSeconds(float seconds) {
  hasAddedSeconds = true;
  countdownSecondsLeft = seconds;
}

int LevelAttempt::ShownSeconds() const { return static_cast<int>(std::ceil(countdownSecondsLeft)); }

std::optional<int> LevelAttempt::TakeDueWarning(int s) {
  if (state != GameState::Playing) return std::nullopt;
  // Reads from the back, largest first: with 10 and 30 both left at s = 9, this call gives 30 and
  // the next gives 10.
  for (size_t i = warningTimes.size(); i-- > 0;) {
    const int w = warningTimes[i];
    if (w < s) continue;
    lastShowingWarningTime = s;
    warningTimes.erase(warningTimes.begin() + static_cast<long>(i));
    return w;
  }
  return std::nullopt;
}

std::optional<float> LevelAttempt::SecondsUntilShownChange() const {
  // With 4.3 left the screen shows 5, so the wait is 4.3 - 4 + 0.001 = 0.301.
  const auto untilDigitChanges = [](float left) { return left - (std::ceil(left) - 1.0f) + 1e-3f; };
  if (state == GameState::CountDownPreparing) return untilDigitChanges(secondsForPreparing);
  if (state != GameState::Playing || clockHeldByGuide) return std::nullopt;
  const float digit = untilDigitChanges(countdownSecondsLeft);
  return comboTimer > 0 ? std::min(digit, comboTimer + 1e-3f) : digit;
}

float LevelAttempt::ComboWindowLeft() const { return std::clamp(comboTimer / comboWindowSeconds, 0.0f, 1.0f); }

}  // namespace quorvel
