/*
 * Turns a list of timed clears into a checked result. Replay wraps Run, which rebuilds the day's
 * board from its record, feeds the clears in order to one play board and adds up combo, score and
 * time bonus. The first broken rule ends the run through Refuse, so a refused result carries a
 * reason and none of the figures counted so far.
 */
#include "daily/DailyReplay.h"

#include <algorithm>
#include <exception>

#include "board/Board.h"
#include "board/PuzzleGenerator.h"
#include "board/ScoreRules.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

DailyResult Refuse(std::string reason) {
  DailyResult r;
  r.reason = std::move(reason);
  return r;
}

std::string Where(size_t i) { return "clear " + std::to_string(i + 1) + ": "; }

// Counts the thresholds the score reaches, so their order does not matter: with thresholds 1000,
// 1150 and 1350 a score of 1200 gives 2. An unsolved board gives 0 whatever the score.
int StarsOf(const DailyBoard& board, int score, bool solved) {
  if (!solved) return 0;
  return static_cast<int>(std::count_if(board.starScores.begin(), board.starScores.end(),
                                        [score](int need) { return score >= need; }));
}

DailyResult Run(const DailyBoard& board, const DailyAttempt& attempt) {
  if (attempt.day != board.day) return Refuse("the attempt is for another day's board");
  PuzzleGenerator::ReplayResult built = PuzzleGenerator::Replay(board.record);
  if (!built.board) return Refuse("the day's board cannot be built: " + built.error);
  Board play;
  play.Reset(*built.board, board.record.lineLength, static_cast<int>(board.record.lines.size()));

  const int64_t limitMs = int64_t{board.record.timeLimitInSeconds} * 1000;
  DailyResult r;
  int combo = 0;
  int64_t previousMs = 0;
  for (size_t i = 0; i < attempt.clears.size(); ++i) {
    const DailyClear& c = attempt.clears[i];
    if (c.atMs < previousMs) return Refuse(Where(i) + "its time goes backwards");
    // previousMs starts at 0, so the first clear too must come at 120 ms or later.
    if (c.atMs - previousMs < DailyReplay::kMinMsBetweenClears)
      return Refuse(Where(i) + "faster than any hand can clear a line");
    if (c.atMs > limitMs) return Refuse(Where(i) + "made after the time ran out");
    if (play.IsSolved()) return Refuse(Where(i) + "the board was already solved");
    const LineJudgement judged = play.Judge(SelectionLine{c.from, c.to});
    if (judged.verdict == LineVerdict::OutsideBoard) return Refuse(Where(i) + "a cell that is not on the board");
    if (judged.verdict == LineVerdict::NotStraight) return Refuse(Where(i) + "the cells are not a straight line");
    if (judged.verdict != LineVerdict::Correct) return Refuse(Where(i) + "the line is not a gradient");
    // The first clear never chains, however early it comes. Three clears close enough together
    // count combos 0, 1 and 2, and a late one drops back to 0.
    const bool chained = i > 0 && c.atMs - previousMs < ScoreRules::kComboWindowMs;
    combo = chained ? combo + 1 : 0;
    r.maxCombo = std::max(r.maxCombo, combo);
    r.score += ScoreRules::LineScore(combo, static_cast<int>(judged.line.size()));
    ++r.linesCleared;
    previousMs = c.atMs;
    r.solved = judged.solved;
  }
  r.finishMs = previousMs;
  if (r.solved) r.timeBonus = ScoreRules::TimeBonus(board.record.timeLimitInSeconds, r.finishMs);
  r.score += r.timeBonus;
  // The bonus is already in the score here, so time left over can earn a star.
  r.stars = StarsOf(board, r.score, r.solved);
  r.accepted = true;
  return r;
}

}  // namespace

DailyResult DailyReplay::Replay(const DailyBoard& board, const DailyAttempt& attempt) {
  try {
    return Run(board, attempt);
  } catch (const std::exception& e) {
    Log(std::string("[DailyReplay][Replay] Exception occurred: ") + e.what());
    return Refuse("the attempt could not be replayed");
  }
}

}  // namespace quorvel
