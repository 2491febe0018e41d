#pragma once
// Builds the main view's first-run guides as coach marks: a pointing hand under
// what to tap and a short line beside it. They never take a tap: the button under
// the hand stays the one that answers.
#include <string>

#include "game/FirstRunGuides.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class Node;

class FirstRunGuidesLayout {
 public:
  static constexpr float kHandSize = 130;

  // Needs the main view's top bar with its profile button and the map's level
  // buttons; a guide whose target is missing is not made.
  static FirstRunGuideWidgets Build(Node& mainView);

 private:
  // A guide (hidden) under parent: the hand's fingertip at tip, the line's box
  // centred at bubbleAt.
  static Node& CoachMark(Node& parent, const std::string& name, Vec2 tip, Vec2 bubbleAt, Vec2 bubbleSize,
                         const std::string& text);
  static Node* LevelGuide(Node& content, const std::string& name, int level, const std::string& text);
};

}  // namespace quorvel
