#pragma once
// The board's pointer, read from the engine's input each frame.
#include "board/BoardInput.h"

namespace quorvel {

class Input;

class EngineBoardInput : public BoardInput {
 public:
  // input must outlive this adapter; without one the pointer never moves or presses.
  explicit EngineBoardInput(const Input* input) : input_(input) {}

  bool pressedThisFrame() const override;
  // Also true on the release frame: a press and release within one frame is still a
  // frame during which the pointer was down.
  bool held() const override;
  bool releasedThisFrame() const override;
  Vec2 position() const override;

 private:
  const Input* input_;
};

}  // namespace quorvel
