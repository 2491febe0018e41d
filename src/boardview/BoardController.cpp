/*
 * Joins the board and its view, then runs both every frame.
 */
#include "boardview/BoardController.h"

#include "platform/Engine.h"

namespace quorvel {

BoardController::BoardController(Node& gameViewParent, BoardGameHooks& hooks, Engine& engine)
    : input_(&engine.input()), view_(gameViewParent, engine), board_(view_, hooks, input_) {
  // The view is built before the board, so it gets the board's address here, ahead of its first
  // layout.
  view_.board(&board_);
  view_.game(&hooks);
  view_.setGameViewLayoutArea();
  view_.OnWindowSizeChanged();
}

BoardController::~BoardController() {
  view_.board(nullptr);
  view_.game(nullptr);
}

void BoardController::Update() {
  view_.CheckScreenSize();
  board_.Update();
}

}  // namespace quorvel
