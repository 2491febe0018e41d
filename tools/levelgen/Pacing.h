#pragma once
// Whether the stars of a level are reachable and paced, judged with the player model:
// - a steady player (PlayerModel::steady) finishes within three quarters of the time
//   limit, without extra seconds, in every game played;
// - every steady game reaches star 1, and none reaches star 3 (star 3 asks for speed
//   and combos);
// - the median fast game (PlayerModel::fast) reaches star 3.
// On level 1 both players first spend a few seconds on the guide over the board.
#include <vector>

#include "board/LayoutLimits.h"
#include "levelgen/ClearingSpace.h"
#include "levelgen/PlayerModel.h"

namespace quorvel {

struct PaceGames {
  int level = 0;
  int lineLength = 0;
  std::vector<PlayedGame> steady;
  std::vector<PlayedGame> fast;
};

struct PaceResult {
  int timeLimit = 0;
  double steadySeconds = 0;  // slowest steady game
  int steadyScore = -1;      // lowest steady final score (-1: out of time)
  int steadyBestScore = -1;  // highest steady final score
  double fastSeconds = 0;    // the median fast game
  int fastScore = -1;
  int fastComboClears = 0;
  int fastMaxCombo = 0;
};

struct TimeWindow {
  int lowest = 0;   // the shortest time limit that meets every rule
  int highest = 0;  // the longest one
  bool empty() const { return lowest <= 0 || lowest > highest; }
};

class Pacing {
 public:
  static constexpr double steadyTimeShare = 0.75;
  static constexpr double firstLevelGuideSeconds = 5;
  static constexpr int gamesPerPlayer = 32;
  // Longest time limit looked at.
  static constexpr int maxTimeLimit = LayoutLimits::kMaxTimeLimit;

  static PaceGames Play(const ClearingSpace& space, int level);
  static PaceResult Evaluate(const PaceGames& games, int timeLimit);
  // What the rules find wrong with result on its level; empty when it is paced.
  static std::vector<std::string> Problems(const PaceResult& result, int level);
  static TimeWindow Window(const PaceGames& games);
};

}  // namespace quorvel
