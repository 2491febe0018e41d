#pragma once
// A simple model of a player clearing a board, used to pace the levels. Before each
// clear the player looks for a clearable line, which takes longer the more lines are
// left and the fewer of them can be cleared; then the drag takes a fixed time. The
// player clears any clearable line (no planning ahead), so a game is random and a
// player type is judged over several games.
#include <cstdint>
#include <vector>

#include "levelgen/ClearingSpace.h"

namespace quorvel {

struct PlayerPace {
  double clearSeconds = 0;  // drag, release and the fall of the cells above
  double findSeconds = 0;   // per (lines left / clearable lines)
};

struct PlayedGame {
  double seconds = 0;   // from the first playing frame to the last clear
  int lineScore = 0;    // score of the clears with their combos, before the time bonus
  int comboClears = 0;  // clears that raised the combo
  int maxCombo = 0;
};

class PlayerModel {
 public:
  // Never quick enough for a combo: a clear always takes more than the 2 s window.
  static constexpr PlayerPace steady{1.5, 1.2};
  // Chains clears inside the combo window whenever the line is easy to spot.
  static constexpr PlayerPace fast{0.8, 0.5};
  static constexpr double comboWindowSeconds = 2.0;
  static constexpr int secondsBonus = 15;

  // One game; the same seed plays the same game.
  static PlayedGame Play(const ClearingSpace& space, const PlayerPace& pace, uint64_t seed);
  // games games with seeds seed, seed + 1, ...
  static std::vector<PlayedGame> PlayMany(const ClearingSpace& space, const PlayerPace& pace, uint64_t seed,
                                          int games);

  // The final score of game under a countdown of timeLimit seconds, with the bonus for
  // the seconds left rounded up; -1 when the time runs out first.
  static int FinalScore(const PlayedGame& game, int timeLimit);
  // Points of one clear of lineLength cells at combo count combo.
  static int ClearPoints(int lineLength, int combo) { return (combo * 10 + 100) * lineLength; }
};

}  // namespace quorvel
