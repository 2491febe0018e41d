/*
 * Answers each pointer query straight from the engine's input and stores nothing; without an input
 * the queries give false or a default position.
 */
#include "boardview/EngineBoardInput.h"

#include "platform/Input.h"

namespace quorvel {

bool EngineBoardInput::pressedThisFrame() const { return input_ && input_->pointerDown(); }

bool EngineBoardInput::held() const { return input_ && (input_->pointerHeld() || input_->pointerUp()); }

bool EngineBoardInput::releasedThisFrame() const { return input_ && input_->pointerUp(); }

Vec2 EngineBoardInput::position() const { return input_ ? input_->pointerPosition() : Vec2{}; }

}  // namespace quorvel
