#pragma once
// Primary pointer (mouse or first touch) and the Back key. The front end or a
// script queues raw events; BeginFrame() turns them into this frame's view.
// Positions are window pixels, origin top-left, y down.
#include <deque>
#include <vector>

#include "platform/base/Geometry.h"

namespace quorvel {

// The keys the game plays with (the front end maps the keyboard's and the
// controller's onto them; Escape and the controller's B are the Back key).
enum class Key { Left, Right, Up, Down, Select, Next, Previous, Pause, Hint, Sound };

class Input {
 public:
  void QueueKey(Key key);
  // Keys pressed this frame, in order.
  const std::vector<Key>& keys() const { return keys_; }
  // Takes this frame's Back key (a keyboard selection dropped by Escape).
  void ConsumeBack() { back_ = false; }
  void QueuePointerDown(Vec2 px);
  void QueuePointerMove(Vec2 px);
  void QueuePointerUp(Vec2 px);
  void QueueBack();
  void QueueWheel(float notches);

  void BeginFrame();
  // Queued events that need a frame. A move with no button held changes nothing
  // anyone sees (nothing reacts to hover): it waits for the next frame instead.
  bool pending() const;

  bool pointerDown() const { return down_; }  // went down this frame
  bool pointerHeld() const { return held_; }
  bool pointerUp() const { return up_; }  // went up this frame
  Vec2 pointerPosition() const { return position_; }
  Vec2 pointerDownPosition() const { return downPosition_; }
  bool backPressed() const { return back_; }
  float wheel() const { return wheel_; }

 private:
  enum class Kind { Down, Move, Up, Back, Wheel, Key };
  struct Event {
    Kind kind;
    Vec2 position;
    float value = 0;
    Key key = Key::Select;
  };
  std::vector<Key> keys_;
  std::deque<Event> queue_;
  bool down_ = false, held_ = false, up_ = false, back_ = false;
  float wheel_ = 0;
  Vec2 position_, downPosition_;
};

}  // namespace quorvel
