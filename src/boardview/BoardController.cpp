#include "boardview/BoardController.h"

#include "platform/Engine.h"

namespace quorvel {
namespace {
const Input* EngineInput() {
  Engine* e = Engine::Current();
  return e ? &e->input() : nullptr;
}
}  // namespace

BoardController::BoardController(Node& gameViewParent, BoardGameHooks& hooks)
    : input_(EngineInput()), view_(gameViewParent), board_(view_, hooks, input_) {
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
