/*
 * Simulates games by clearing randomly chosen lines from a bit mask of the lines left, adding up
 * time, points and combos. Play knows no countdown; FinalScore applies one afterwards, so one game
 * can be scored under many limits.
 */
#include "levelgen/PlayerModel.h"

#include <bit>
#include <cmath>
#include <random>

namespace quorvel {

PlayedGame PlayerModel::Play(const ClearingSpace& space, const PlayerPace& pace, uint64_t seed) {
  std::mt19937_64 random(seed);
  PlayedGame game;
  LineMask state = space.allLines();
  int combo = 0;
  bool first = true;
  while (state) {
    LineMask clearable = space.Clearable(state);
    if (!clearable) break;  // a dead end: the game cannot be won
    const int choices = std::popcount(clearable);
    // With 12 lines left and 3 clearable, the steady player takes 1.5 + 1.2 x 12 / 3 = 6.3 s.
    const double seconds = pace.clearSeconds + pace.findSeconds * std::popcount(state) / choices;
    game.seconds += seconds;
    // The combo window is 2 s from the previous clear.
    if (!first && seconds < comboWindowSeconds) {
      ++combo;
      ++game.comboClears;
    } else {
      combo = 0;
    }
    first = false;
    game.maxCombo = std::max(game.maxCombo, combo);
    game.lineScore += ClearPoints(space.lineLength(), combo);
    for (int pick = static_cast<int>(random() % static_cast<uint64_t>(choices)); pick > 0; --pick) {
      clearable &= clearable - 1;
    }
    state &= ~(LineMask{1} << std::countr_zero(clearable));
  }
  // An infinite time makes FinalScore return -1 under every limit.
  if (state) game.seconds = INFINITY;
  return game;
}

std::vector<PlayedGame> PlayerModel::PlayMany(const ClearingSpace& space, const PlayerPace& pace, uint64_t seed,
                                              int games) {
  std::vector<PlayedGame> result;
  for (int i = 0; i < games; ++i) result.push_back(Play(space, pace, seed + static_cast<uint64_t>(i)));
  return result;
}

int PlayerModel::FinalScore(const PlayedGame& game, int timeLimit) {
  const double left = timeLimit - game.seconds;
  if (!(left > 0)) return -1;
  return game.lineScore + secondsBonus * static_cast<int>(std::ceil(left));
}

}  // namespace quorvel
