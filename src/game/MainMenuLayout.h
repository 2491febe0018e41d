#pragma once
// Builds the main menu: its button on the main view's top bar and the panel (the
// sound switch, rate us, share, more games, the privacy policy and a close button).
#include "game/MainMenuWidgets.h"

namespace quorvel {

class Node;
class GameActions;

class MainMenuLayout {
 public:
  static constexpr float kCardWidth = 900;
  static constexpr float kRowWidth = 760;
  static constexpr float kRowHeight = 140;

  static MainMenuWidgets Build(Node& root, GameActions& gm);

 private:
  static void BuildMenuButton(Node& root, GameActions& gm);
  static Node& BuildColourAssistRow(Node& rows, GameActions& gm, float rowAt, MainMenuWidgets& w);
  static Node& BuildSoundRow(Node& rows, GameActions& gm, float rowAt, MainMenuWidgets& w);
  static Node& Row(Node& rows, const char* name, float rowAt);
};

}  // namespace quorvel
