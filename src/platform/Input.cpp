#include "platform/Input.h"

namespace quorvel {

void Input::QueuePointerDown(Vec2 px) { queue_.push_back({Kind::Down, px}); }
void Input::QueuePointerMove(Vec2 px) { queue_.push_back({Kind::Move, px}); }
void Input::QueuePointerUp(Vec2 px) { queue_.push_back({Kind::Up, px}); }
void Input::QueueBack() { queue_.push_back({Kind::Back, {}}); }
void Input::QueueWheel(float notches) { queue_.push_back({Kind::Wheel, {}, notches}); }
void Input::QueueKey(Key key) { queue_.push_back({Kind::Key, {}, 0, key}); }

bool Input::pending() const {
  for (const Event& e : queue_)
    if (e.kind != Kind::Move) return true;
  return !queue_.empty() && held_;
}

void Input::BeginFrame() {
  down_ = up_ = back_ = false;
  wheel_ = 0;
  keys_.clear();
  // A press after a release in the same frame waits for the next frame, so every
  // press and release is seen on some frame.
  while (!queue_.empty()) {
    const Event e = queue_.front();
    if (e.kind == Kind::Down && (down_ || up_)) break;
    if (e.kind == Kind::Up && up_) break;
    queue_.pop_front();
    switch (e.kind) {
      case Kind::Down:
        if (held_) break;  // a second press without a release
        down_ = held_ = true;
        position_ = downPosition_ = e.position;
        break;
      case Kind::Move:
        position_ = e.position;
        break;
      case Kind::Up:
        if (!held_) break;
        up_ = true;
        held_ = false;
        position_ = e.position;
        break;
      case Kind::Back:
        back_ = true;
        break;
      case Kind::Wheel:
        wheel_ += e.value;
        break;
      case Kind::Key:
        keys_.push_back(e.key);
        break;
    }
  }
}

}  // namespace quorvel
