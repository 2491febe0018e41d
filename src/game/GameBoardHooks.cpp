/*
 * Answers the board from the attempt, and passes a win to BoardSolved but other states to
 * ChangeState.
 */
#include "game/GameBoardHooks.h"

#include "game/LevelAttempt.h"

namespace quorvel {

GameState GameBoardHooks::gameStatus() const { return attempt_.state; }

void GameBoardHooks::gameStatus(GameState state) {
  if (state == GameState::Win) {
    game_.BoardSolved();
  } else {
    game_.ChangeState(state);
  }
}

int GameBoardHooks::GetCurrentLevel() const { return attempt_.currentLevel; }

}  // namespace quorvel
