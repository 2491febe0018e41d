#pragma once
// The board in the game scene: owns the board controller (GameCanvasManager), its
// view and its pointer, and runs the board every frame. The scene creates it with its
// game view node, the game controller's hooks and the engine; all must outlive it.
#include "board/BoardGameHooks.h"
#include "board/GameCanvasManager.h"
#include "boardview/EngineBoardInput.h"
#include "boardview/GameCanvasView.h"
#include "platform/Behaviour.h"

namespace quorvel {

class Engine;
class Node;

class BoardController : public Behaviour {
 public:
  BoardController(Node& gameViewParent, BoardGameHooks& hooks, Engine& engine);
  ~BoardController() override;

  void Update() override;

  GameCanvasManager& board() { return board_; }
  GameCanvasView& view() { return view_; }

 private:
  // Declared in build order; the board goes first on destruction, so views that end
  // afterwards find no board to report to.
  EngineBoardInput input_;
  GameCanvasView view_;
  GameCanvasManager board_;
};

}  // namespace quorvel
