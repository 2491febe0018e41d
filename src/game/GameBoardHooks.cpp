#include "game/GameBoardHooks.h"

#include "game/GameManager.h"

namespace quorvel {

void GameBoardHooks::AddScore(int clearingCellCount) { GameManager::AddScore(clearingCellCount); }

void GameBoardHooks::BreakCombo() { GameManager::BreakCombo(); }

GameState GameBoardHooks::gameStatus() const { return GameManager::gameStatus(); }

void GameBoardHooks::gameStatus(GameState state) {
  if (state == GameState::Win) {
    game_.BoardSolved();
  } else {
    game_.ChangeState(state);
  }
}

int GameBoardHooks::GetCurrentLevel() const { return GameManager::GetCurrentLevel(); }


}  // namespace quorvel
