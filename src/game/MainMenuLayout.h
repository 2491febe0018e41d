#pragma once
// Builds the main menu: its button on the main view's top bar and the panel (the
// sound switch, rate us, share, more games, the privacy policy and a close button).
#include "game/MainMenuWidgets.h"

namespace quorvel {

class Node;
class GameManager;

class MainMenuLayout {
 public:
  static constexpr float kCardWidth = 900;
  static constexpr float kRowWidth = 760;
  static constexpr float kRowHeight = 140;

  static MainMenuWidgets Build(Node& root, GameManager& gm);

 private:
  static void BuildMenuButton(Node& root, GameManager& gm);
  static Node& BuildColourAssistRow(Node& rows, GameManager& gm, float rowAt, MainMenuWidgets& w);
  static Node& BuildSoundRow(Node& rows, GameManager& gm, float rowAt, MainMenuWidgets& w);
  static Node& Row(Node& rows, const char* name, float rowAt);
};

}  // namespace quorvel
