#include "game/PassMark.h"

#include <algorithm>

namespace quorvel {

int PassMark::StarsFor(const LevelScoreForStars& stars, int score) {
  if (stars.star1 <= 0) return 0;
  if (score >= stars.star3) return 3;
  if (score >= stars.star2) return 2;
  return score >= stars.star1 ? 1 : 0;
}

PassMark PassMark::Of(const LevelAttempt& a) {
  PassMark m;
  // A won attempt's score already holds its bonus while the tally runs the clock down.
  if (a.state == GameState::Win || a.state == GameState::PrepareGame) {
    m.projectedScore = a.currentScore;
    m.projectedStars = StarsFor(a.stars, a.currentScore);
    m.passMissed = m.projectedStars == 0 && a.state == GameState::Win;
    return m;
  }
  const int shown = std::max(a.ShownSeconds(), 0);
  const int lines = a.currentScore + ScoreRules::LineScore(0, a.lineLength) * a.linesLeft;
  m.projectedScore = lines + shown * LevelAttempt::scorePerSecondLeft;
  m.projectedStars = StarsFor(a.stars, m.projectedScore);
  const int missing = a.stars.star1 - lines;
  m.passDeadline = missing > 0 ? (missing + LevelAttempt::scorePerSecondLeft - 1) / LevelAttempt::scorePerSecondLeft : 0;
  // Without a bonus to earn the last line must still come before the clock runs out.
  m.passMissed = shown <= 0 || shown < m.passDeadline;
  m.secondsToPass = m.passMissed ? 0 : shown - m.passDeadline;
  return m;
}

}  // namespace quorvel
