#pragma once
// The board's view of the game: what it reads of the attempt, and what it reports
// (score, a broken combo, state changes, a solved board) to the game's controller.
#include "board/BoardGameHooks.h"

namespace quorvel {

class LevelAttempt;

// What the board's reports set off in the game.
class BoardReports {
 public:
  virtual ~BoardReports() = default;
  virtual void LineScored(int clearingCellCount) = 0;
  virtual void ComboBroken() = 0;
  // Where a cleared line lay, before its score (the daily attempt keeps it).
  virtual void LineCleared(SelectionLine) {}
  virtual void ChangeState(GameState value) = 0;
  // The board is cleared: the attempt is won at once, its sequence follows.
  virtual void BoardSolved() = 0;
};

class GameBoardHooks : public BoardGameHooks {
 public:
  GameBoardHooks(BoardReports& game, const LevelAttempt& attempt) : game_(game), attempt_(attempt) {}
  void AddScore(int clearingCellCount) override { game_.LineScored(clearingCellCount); }
  void BreakCombo() override { game_.ComboBroken(); }
  void LineCleared(SelectionLine line) override { game_.LineCleared(line); }
  GameState gameStatus() const override;
  void gameStatus(GameState state) override;
  int GetCurrentLevel() const override;

 private:
  BoardReports& game_;
  const LevelAttempt& attempt_;
};

}  // namespace quorvel
