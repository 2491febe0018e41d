#pragma once
// The board's view of the game controller, forwarding to GameManager.
#include "board/BoardGameHooks.h"

namespace quorvel {

class GameManager;

class GameBoardHooks : public BoardGameHooks {
 public:
  explicit GameBoardHooks(GameManager& game) : game_(game) {}
  void AddScore(int clearingCellCount) override;
  void BreakCombo() override;
  GameState gameStatus() const override;
  void gameStatus(GameState state) override;
  int GetCurrentLevel() const override;

 private:
  GameManager& game_;
};

}  // namespace quorvel
