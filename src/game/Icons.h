#pragma once
// The game's icons, drawn from vector shapes. Each builds a node of that size
// centred at pos (relative to the parent's anchor point) and returns it.
#include <string>

#include "platform/base/Geometry.h"

namespace quorvel {

class Node;

class Icons {
 public:
  static Node& Star(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color);
  static Node& Diamond(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size);
  static Node& HintBulb(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color glass);
  static Node& Pause(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color);
  static Node& Lock(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color);
  static Node& PointingHand(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size);
  static Node& Clock(Node& parent, const std::string& name, Vec2 anchor, Vec2 pos, float size, Color color);

  static constexpr Color diamondColor = Color::RGB(0x49B6E8);
  static constexpr Color diamondLight = Color::RGB(0xA6E1FA);
};

}  // namespace quorvel
