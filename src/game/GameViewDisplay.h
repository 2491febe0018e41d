#pragma once
// What the game view shows of the attempt: the level number, the score and its
// progress bar, the countdown with its warnings, the preparing digit, the combo
// badge and the time bonus. It reads the attempt and writes widgets; it decides no
// rule (the countdown's warnings are the attempt's).
#include <string>

#include "game/GameViewWidgets.h"
#include "game/LevelAttempt.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class GameViewDisplay {
 public:
  static constexpr Color gamingCountdownTimeNormalTextColor = Color::Bytes(0, 0, 0, 255);
  static constexpr Color gamingCountdownTimeFinalTextColor = Color::Bytes(255, 255, 255, 255);
  static constexpr Color gamingCountdownTimeNormalBgColor = Color::Bytes(244, 192, 47, 255);
  static constexpr Color gamingCountdownTimeFinalBgColor = Color::Bytes(239, 108, 67, 255);
  // One size for every reading, so the clock does not jump at a minute.
  static constexpr float kCountdownFont = 84;
  // The pass mark turns to the warning colour this close to its deadline.
  static constexpr int kPassMarkHurrySeconds = 30;

  GameViewDisplay(const GameViewWidgets& widgets, LevelAttempt& attempt) : w_(widgets), attempt_(attempt) {}

  // A new try: no warning, guide or bonus of the last one stays.
  void ResetForAttempt();
  void initializeGameViewTopUI();
  void updateScoreUI();
  // The score line alone, as the win's tally counts it up.
  void ShowScore(int score);
  void updateGamingViewCountdownTime();
  // The honest clock: the pass mark under the countdown and the bar's projection.
  void updatePassMark();
  // One format for every countdown on screen: minutes and two-digit seconds.
  static std::string ClockText(int seconds);
  void ShowPreparing(bool show);
  void updateComboUI();
  // The combo window's bar: full at a clear, empty when the chain ends.
  void updateComboWindowUI();
  void ComboAdded();
  void showTimeBonus(int bonus);

 private:
  void showCountdown(int seconds);

  const GameViewWidgets& w_;
  LevelAttempt& attempt_;
  std::string passMarkShown_;
};

}  // namespace quorvel
