#pragma once
// Keyboard focus over the widget tree: the buttons a press could reach now (those a
// click at their centre would hit, and those of a scroll view that is itself in
// reach, scrolled or not), a move to the nearest one in an arrow's direction or to
// the next one in drawing order, and a visible ring round the focused one. Pressing
// goes through the pointer: the engine's input gets a press and release at the
// button's centre, after scrolling it into view.
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Engine;
class Node;

class KeyFocus {
 public:
  static constexpr float kRingWidth = 10;

  explicit KeyFocus(Engine& engine) : engine_(engine) {}
  ~KeyFocus();
  KeyFocus(const KeyFocus&) = delete;
  KeyFocus& operator=(const KeyFocus&) = delete;

  std::vector<Node*> Candidates() const;
  // The candidate nearest `from`'s centre in the arrow's direction; Next / Previous
  // step through the drawing order, wrapping. nullptr when there is none.
  static Node* Step(const std::vector<Node*>& candidates, const Node* from, Key key);

  // Moves the focus; an invalid focus first lands on the preferred candidate.
  void Move(Key key);
  // Clicks the focused button; false when nothing is focused.
  bool Press();
  // The focused button, found again by its path: a closed dialog's buttons are gone.
  Node* focused() const;
  void focused(Node* n);
  // Keeps the ring on the focused button, or hides it when the focus is gone.
  void Refresh();
  void Hide();
  // The candidate to start from: one marked as next to play, else the first.
  static Node* Preferred(const std::vector<Node*>& candidates);

 private:
  void ScrollIntoView(Node& n) const;
  void PlaceRing(const Rect& r);

  Engine& engine_;
  std::string focusedPath_;
  Node* ring_ = nullptr;
};

}  // namespace quorvel
