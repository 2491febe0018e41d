#pragma once
// How the level designer judges a candidate board with the player model (the shipped
// time limits are FairPace's, which validation proves):
// - a steady player (PlayerModel::steady) finishes within three quarters of the time
//   limit, without extra seconds, in every game played;
// - every steady game reaches star 1, and none reaches star 3 (star 3 asks for speed
//   and combos);
// - the median fast game (PlayerModel::fast) reaches star 3.
// On level 1 both players first spend a few seconds on the guide over the board.
// Levels 1-5 teach the game: a steady player who first reads for a while still
// finishes before the game view's first time warning (30 s left), so the warning never
// shows at the start and means "hurry" when it comes. Their star thresholds lie so
// close together that any such limit gives the steady player star 3 through the time
// bonus, so the star-3 ceiling is not asked of them.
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
  static constexpr int lastEarlyLevel = 5;
  // The game view's first time warning comes up at this many seconds left.
  static constexpr double firstWarningSeconds = 30;
  // A new player's reading of the guide and the first look at the board, on levels 1-5.
  static constexpr double earlyReadingSeconds = 10;

  static bool IsEarly(int level) { return level >= 1 && level <= lastEarlyLevel; }
  // The shortest limit the early rule leaves a level whose slowest steady game takes
  // steadySeconds: reading, playing and the warning's 30 s still to go.
  static int EarlyMinimum(double steadySeconds);

  static PaceGames Play(const ClearingSpace& space, int level);
  static PaceResult Evaluate(const PaceGames& games, int timeLimit);
  // What the rules find wrong with result on its level; empty when it is paced.
  static std::vector<std::string> Problems(const PaceResult& result, int level);
  static TimeWindow Window(const PaceGames& games);
};

}  // namespace quorvel
