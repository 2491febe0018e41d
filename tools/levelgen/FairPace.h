#pragma once
// The pace a level asks of the player, judged with two players who need no board
// model: a steady one who clears a line every 6 s and never chains a combo, and a
// fast one who clears a line every 1.5 s and so keeps the combo going. A level is
// fair when the steady player passes it (star 1) without extra seconds and the fast
// one earns star 3; from level 6 on the steady player does not earn star 3 too (the
// stars ask for speed). A level's pace is the slowest steady clearing, in seconds a
// line, that still passes; neighbouring levels' paces differ by at most a third.
#include <string>
#include <vector>

namespace quorvel {

struct LevelShape {
  int level = 0;
  int lineLength = 0;
  int lineCount = 0;
};

class FairPace {
 public:
  static constexpr double steadySecondsPerLine = 6.0;
  static constexpr double fastSecondsPerLine = 1.5;
  static constexpr double maxNeighbourRatio = 4.0 / 3.0;
  // The steady player may reach star 3 on the levels that teach the game.
  static constexpr int lastGenerousLevel = 5;
  // The slowest pace retime gives a level: room for a player a little slower than 6 s.
  static constexpr double minTargetPace = 6.6;

  // The final score of a player who clears every line at secondsPerLine from the first
  // playing frame, chaining combos when that is inside the combo window; -1 when the
  // time runs out first.
  static int FinalScore(const LevelShape& shape, int timeLimit, double secondsPerLine);
  // The slowest steady pace, in seconds a line, that reaches star 1 within timeLimit.
  static double PassPace(const LevelShape& shape, int timeLimit);
  // The pace retime aims at on level.
  static double TargetPace(int level);
  // The time limit retime gives: the target pace, kept below the steady player's
  // star 3 where that is asked.
  static int TimeLimit(const LevelShape& shape);
  // What is unfair about shape under timeLimit; empty when it is fair.
  static std::vector<std::string> Problems(const LevelShape& shape, int timeLimit);
  // Jumps of more than a third between neighbouring paces; paces[i] is level i + 1.
  static std::vector<std::string> JumpProblems(const std::vector<double>& paces);

 private:
  // Seconds of time bonus star 1 asks for beyond the lines' own points (0 when none).
  static int BonusSecondsForStar1(const LevelShape& shape);
};

}  // namespace quorvel
