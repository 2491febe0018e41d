#pragma once
// One attempt at a level as plain data: its state, the two countdowns, the combo
// and the score. Time moves only through Tick(dt); nothing here knows a widget, so
// the attempt's rules are tested on their own and the game controller shows them.
#include <array>
#include <optional>
#include <vector>

#include "board/GameState.h"
#include "board/ScoreRules.h"
#include "data/LevelScoreForStars.h"

namespace quorvel {

class LevelAttempt {
 public:
  static constexpr float comboWindowSeconds = ScoreRules::kComboWindowMs / 1000.0f;
  static constexpr int scorePerSecondLeft = ScoreRules::kScorePerSecondLeft;
  // The countdown before every level's play starts.
  static constexpr float kPreparingSeconds = 3;
  static constexpr float countdownSecondsDefault = 999;

  // What a tick asks the controller to do; at most one thing a frame.
  enum class TickEvent { None, PreparingEnded, TimeUp, ComboEnded };

  GameState state = GameState::PrepareGame;
  int currentLevel = 0;
  int currentScore = 0;
  int currentCombo = 0;
  float comboTimer = 0;
  float countdownSecondsLeft = countdownSecondsDefault;
  float secondsForPreparing = kPreparingSeconds;
  // The countdown's warnings still to give, in seconds left; each is given once.
  std::vector<int> warningTimes{10, 30};
  int lastShowingWarningTime = -1;
  bool hasAddedSeconds = false;
  // Level 1's guide is up: the board takes its first line but the clock waits for it.
  bool clockHeldByGuide = false;
  // The board's lines still to clear, their length and the level's stars: what
  // finishing the level would bring (PassMark).
  int lineLength = 0;
  int linesLeft = 0;
  LevelScoreForStars stars;
  // The stars' scores of a board that is no level (the board of the day).
  std::optional<std::array<int, 3>> ownStarScores;

  // A fresh try at the same level: score, combo and warnings start again.
  void Restart();
  // The level's board as it starts: lineCount lines of lineLength cells.
  void StartLines(int lineLength, int lineCount, const LevelScoreForStars& stars);
  // A loaded level's clocks: the preparation, then its own time limit.
  void StartCountdowns(int timeLimitInSeconds) {
    secondsForPreparing = kPreparingSeconds;
    countdownSecondsLeft = static_cast<float>(timeLimitInSeconds);
  }
  // Runs the attempt's clocks for dt seconds of game time.
  TickEvent Tick(float dt);
  // Scores a cleared line of n cells (one line fewer left); true when it extended a combo.
  bool AddScore(int clearingCellCount);
  // The seconds left, rounded up, paid as points.
  void ConvertSecondsLeftToScore();
  // The extra seconds bought when time ran out.
  void AddSeconds(float seconds);
  // The countdown shown on screen: whole seconds, rounded up.
  int ShownSeconds() const;
  // The warning due at s seconds left, if one is (it is then given and gone).
  std::optional<int> TakeDueWarning(int s);
  // The warning edges stay two seconds.
  bool WarningExpired(int s) const { return lastShowingWarningTime - s >= 2; }
  // Under ten seconds the countdown turns to its warning colours, but not for a win.
  bool FinalSeconds(int s) const { return s <= 10 && state != GameState::Win; }
  // Seconds until a shown digit (preparing or countdown) or the combo next changes,
  // a hair late so the change has happened; nullopt while no clock runs.
  std::optional<float> SecondsUntilShownChange() const;
  // Share of the combo window still open, 0 to 1.
  float ComboWindowLeft() const;
};

}  // namespace quorvel
