#pragma once
// The widgets of the main menu: the panel, the sound switch's "on" look, the rate
// button and the card whose height follows the screen. Made by MainMenuLayout.
namespace quorvel {

class Node;

struct MainMenuWidgets {
  Node* mainMenuObj = nullptr;
  Node* mainMenuSoundToggleImageObj = nullptr;
  Node* mainMenuColourAssistText = nullptr;  // the colour-vision assist's mode
  Node* mainMenuGiveUs5StarsButtonObj = nullptr;
  Node* mainMenuRt = nullptr;
};

}  // namespace quorvel
