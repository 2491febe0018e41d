#pragma once
// The player's progress through the levels: stars for a score, the win record
// (high scores, passed levels), which level may be played next and loading a
// level's layout. Works on the saved data only; no widgets.
#include <optional>

#include "board/GameState.h"
#include "board/CheckedLayout.h"
#include "board/LevelGeneratingRecord.h"
#include "data/LevelScoreForStars.h"

namespace quorvel {

class LevelProgress {
 public:
  // What a win changed in the record.
  struct WinRecord {
    bool firstPass = false;
    // Diamonds the first pass pays (0 without); the caller pays them.
    int diamonds = 0;
  };

  // How a level opens, by what the player has seen so far.
  struct Opening {
    GameState state = GameState::CountDownPreparing;
    bool hintButton = true;
    // Whether the use-hint lesson shows; nullopt leaves it as it is.
    std::optional<bool> useHintLesson;
    // The line-length news ("from level {0}, {1}-in-a-row"), when due; it pauses.
    const char* newsFromLevel = nullptr;
    const char* newsLength = nullptr;
  };

  // Level 1 plays at once, level 2 counts down, later levels teach the hint first and
  // announce shorter lines once. Marks what it shows as seen.
  static Opening OpeningFor(int level, int lineLength);
  // Stars earned by a score on a level (0 to 3).
  static int StarsForScore(int level, int score);
  // The first star's score, or nullopt for a level outside the table.
  // The level's thresholds; 0/0/0 outside the table.
  static LevelScoreForStars StarsOf(int level);
  static std::optional<int> Star1(int level);
  // The level's layout, checked; nullopt (logged) when it is missing or unusable.
  static std::optional<CheckedLayout> LoadLevel(int level);
  // Whether a level exists and the passed levels unlock it.
  static bool IsUnlocked(int level);
  // Keeps a better score and counts a first pass, telling what the pass pays; a
  // better score alone is saved, a first pass is saved by the caller once its
  // rewards are paid. nullopt for a level outside the saved record.
  static std::optional<WinRecord> RecordWin(int level, int score);
  // The map's row to show first: the one of the first level not passed yet.
  static int LastPlayedRow();
};

}  // namespace quorvel
