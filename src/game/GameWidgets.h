#pragma once
// Small builders for the game's widgets: labels, rounded buttons, panels over a dim,
// and the animations they share. Every builder returns the node it made.
#include <functional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/Task.h"

namespace quorvel {

class Node;

class GameWidgets {
 public:
  static constexpr float kMinTouch = 120;
  static constexpr float kPanelOpenSeconds = 0.18f;

  // A text node centred at pos (from the parent's top centre) in a box of that size.
  static Node& Label(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                     Vec2 pos, Vec2 box, bool bold = false);
  // A filled text, anchored like a normal child; the text fills its node.
  static Node& FillText(Node& parent, const std::string& name, const std::string& text, float size, Color color,
                        bool bold = false);
  // A rounded button; onClick runs guarded so that no failure leaves the handler.
  static Node& PillButton(Node& parent, const std::string& name, const std::string& label, Color color,
                          Vec2 pos, Vec2 size, const std::string& op, std::function<void()> onClick);
  // Binds a guarded click to a node that already has its looks.
  static void OnClick(Node& node, const std::string& op, std::function<void()> onClick);
  // A full-screen modal layer: a dim that swallows clicks, a white card of that size
  // centred at cardCentreY from the top, hidden, easing in when shown ("Open").
  static Node& ModalPanel(Node& parent, const std::string& name, Vec2 cardSize, float cardCentreY);
  // Drop shadow under a card-like node, as a sibling drawn before it.
  static Node& Shadow(Node& parent, const std::string& name, Vec2 pos, Vec2 size, float radius, Vec2 anchor);

  // Animations (Animator clips).
  static Task PanelOpenClip(Node& panel);
  static Task PopClip(Node& node);
};

}  // namespace quorvel
