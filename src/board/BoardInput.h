#pragma once
// The primary pointer as the board reads it each frame.
#include "platform/base/Geometry.h"

namespace quorvel {

class BoardInput {
 public:
  virtual ~BoardInput() = default;
  virtual bool pressedThisFrame() const = 0;
  // The pointer was down during this frame: every frame from the press frame on, and
  // also a frame in which it went down and up again, so that such a tap is judged.
  virtual bool held() const = 0;
  virtual bool releasedThisFrame() const = 0;
  // Window pixels, origin top-left, y down.
  virtual Vec2 position() const = 0;
};

}  // namespace quorvel
