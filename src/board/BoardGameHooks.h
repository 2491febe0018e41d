#pragma once
// What the board needs of the game controller: score, combo, state and level.
#include "board/GameState.h"
#include "board/SelectionLine.h"

namespace quorvel {

class BoardGameHooks {
 public:
  virtual ~BoardGameHooks() = default;
  virtual void AddScore(int clearingCellCount) = 0;
  // A line was cleared (before its score is added).
  virtual void LineCleared(SelectionLine) {}
  virtual void BreakCombo() = 0;
  virtual GameState gameStatus() const = 0;
  virtual void gameStatus(GameState state) = 0;
  virtual int GetCurrentLevel() const = 0;
};

}  // namespace quorvel
