/*
 * Plays batches of simulated games for a steady and a fast player on one clearing space, boils
 * them down to a few figures under a given time limit and holds these against the level's star
 * thresholds. Play does the costly simulation once; Evaluate only rescores the stored games, which
 * lets Window try many limits on the same batch. Problems and the two tests inside Window state
 * the same rules, so a change to one has to be made in the other as well.
 */
#include "levelgen/Pacing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "levelgen/LevelRules.h"

namespace quorvel {
namespace {

// Fixed seeds make each run judge a level by the same games. PlayMany counts up from them, so with
// 32 games the steady player uses 7001 to 7032 and the fast one 9001 to 9032, and no seed is
// shared.
constexpr uint64_t kSteadySeed = 7001;
constexpr uint64_t kFastSeed = 9001;

}  // namespace

PaceGames Pacing::Play(const ClearingSpace& space, int level) {
  PaceGames games;
  games.level = level;
  games.lineLength = space.lineLength();
  games.steady = PlayerModel::PlayMany(space, PlayerModel::steady, kSteadySeed, gamesPerPlayer);
  games.fast = PlayerModel::PlayMany(space, PlayerModel::fast, kFastSeed, gamesPerPlayer);
  // Added after the games are played, so the guide lengthens the total time but cannot break a
  // combo.
  if (level == LevelRules::firstLevel) {
    for (PlayedGame& g : games.steady) g.seconds += firstLevelGuideSeconds;
    for (PlayedGame& g : games.fast) g.seconds += firstLevelGuideSeconds;
  }
  return games;
}

PaceResult Pacing::Evaluate(const PaceGames& games, int timeLimit) {
  PaceResult result;
  result.timeLimit = timeLimit;
  bool first = true;
  for (const PlayedGame& g : games.steady) {
    const int score = PlayerModel::FinalScore(g, timeLimit);
    result.steadySeconds = std::max(result.steadySeconds, g.seconds);
    // The flag is needed because -1 is also a real score, that of a game out of time. Starting the
    // minimum from the default -1 would leave it at -1 even when the games score 900 and 800.
    result.steadyScore = first ? score : std::min(result.steadyScore, score);
    result.steadyBestScore = first ? score : std::max(result.steadyBestScore, score);
    first = false;
  }
  if (!games.fast.empty()) {
    std::vector<std::pair<int, const PlayedGame*>> fast;
    for (const PlayedGame& g : games.fast) fast.emplace_back(PlayerModel::FinalScore(g, timeLimit), &g);
    // Ordered by score under this limit, not by seconds, so another limit may pick another median
    // game. With 32 games the entry at index 16 is taken, the upper of the two middle ones. The
    // pointers lead into games.fast and are used only within this call.
    std::sort(fast.begin(), fast.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto& median = fast[fast.size() / 2];
    result.fastScore = median.first;
    result.fastSeconds = median.second->seconds;
    result.fastComboClears = median.second->comboClears;
    result.fastMaxCombo = median.second->maxCombo;
  }
  return result;
}

std::vector<std::string> Pacing::Problems(const PaceResult& r, int level) {
  std::vector<std::string> problems;
  const LevelScoreForStars stars = LevelRules::StarsOf(level);
  const std::string limit = std::to_string(r.timeLimit) + " s";
  if (r.steadySeconds > steadyTimeShare * r.timeLimit) {
    problems.push_back("a steady player needs " + std::to_string(static_cast<int>(r.steadySeconds + 0.999)) +
                       " s, more than 3/4 of the time limit of " + limit);
  }
  if (r.steadyScore < stars.star1) {
    problems.push_back("a steady player scores " + std::to_string(r.steadyScore) + ", below star 1 (" +
                       std::to_string(stars.star1) + ") within " + limit);
  }
  if (IsEarly(level) && r.timeLimit < EarlyMinimum(r.steadySeconds)) {
    problems.push_back("a new player who reads for " + std::to_string(static_cast<int>(earlyReadingSeconds)) +
                       " s and plays steadily sees the " + std::to_string(static_cast<int>(firstWarningSeconds)) +
                       " s warning: levels 1-" + std::to_string(lastEarlyLevel) + " need at least " +
                       std::to_string(EarlyMinimum(r.steadySeconds)) + " s, not " + limit);
  }
  if (!IsEarly(level) && r.steadyBestScore >= stars.star3) {
    problems.push_back("a steady player already reaches star 3 (" + std::to_string(stars.star3) + ") with " +
                       std::to_string(r.steadyBestScore));
  }
  if (r.fastScore < stars.star3) {
    problems.push_back("a fast player scores " + std::to_string(r.fastScore) + ", below star 3 (" +
                       std::to_string(stars.star3) + ") within " + limit);
  }
  return problems;
}

// With 42.3 steady seconds the sum is 10 + 42.3 + 30 = 82.3 and the result 83. Floor plus one is
// used instead of rounding up because a whole sum of 80 must give 81.
int Pacing::EarlyMinimum(double steadySeconds) {
  // Strictly more than the warning's seconds left at the end.
  return static_cast<int>(std::floor(earlyReadingSeconds + steadySeconds + firstWarningSeconds)) + 1;
}

TimeWindow Pacing::Window(const PaceGames& games) {
  // Scores only grow with the time limit: the rules that ask for enough time hold from
  // some limit on, the steady player's star-3 ceiling up to some limit.
  const LevelScoreForStars stars = LevelRules::StarsOf(games.level);
  auto enough = [&](int t) {
    const PaceResult r = Evaluate(games, t);
    if (IsEarly(games.level) && t < EarlyMinimum(r.steadySeconds)) return false;
    return r.steadySeconds <= steadyTimeShare * t && r.steadyScore >= stars.star1 && r.fastScore >= stars.star3;
  };
  auto belowStar3 = [&](int t) { return IsEarly(games.level) || Evaluate(games, t).steadyBestScore < stars.star3; };
  TimeWindow window;
  // If even the longest limit falls short, no shorter one can do, and the default window with
  // lowest 0 counts as empty.
  if (!enough(maxTimeLimit)) return window;
  int lo = 1, hi = maxTimeLimit;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    // hi stays a limit known to be enough and everything below lo is known to fail, so both meet
    // at the shortest sufficient limit.
    if (enough(mid)) hi = mid; else lo = mid + 1;
  }
  window.lowest = lo;
  // Longer limits only raise the steady score, so none can pass once the shortest fails. A highest
  // below lowest makes empty() true, while lowest still tells where the other rules begin to hold.
  if (!belowStar3(lo)) return TimeWindow{lo, lo - 1};
  hi = maxTimeLimit;
  while (lo < hi) {
    // Rounded up because lo moves to mid itself: with lo 80 and hi 81, rounding down would give 80
    // again and the loop would never end.
    const int mid = lo + (hi - lo + 1) / 2;
    if (belowStar3(mid)) lo = mid; else hi = mid - 1;
  }
  window.highest = lo;
  return window;
}

}  // namespace quorvel
