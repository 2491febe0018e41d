#pragma once
// Builds the main view: the top bar with the diamond counter and the scrolling
// level map of LevelButtonControls, and returns the widgets it made. The profile
// picture, the shop and the menu add their buttons to the bar at its places.
#include <string>

#include "game/MainViewWidgets.h"

namespace quorvel {

class Node;
class GameActions;
class LevelButtonControl;

class MainViewLayout {
 public:
  static constexpr int kColumns = 5;
  static constexpr float kMapMargin = 36;
  static constexpr float kColumnWidth = (1080 - 2 * kMapMargin) / kColumns;
  static constexpr float kButtonSize = 176;
  static constexpr float kMapTop = 230;
  // Below the last row: the board of the day's entry floats over the map's foot.
  static constexpr float kDailyEntryBand = 200;
  // The top bar, left to right (centres): the player's picture and diamonds, then
  // the shop and the menu.
  static constexpr float kBarButtonSize = 124;
  static constexpr float kProfileButtonX = 123;
  static constexpr float kDiamondCounterX = 390;
  static constexpr float kShopButtonX = 830;
  static constexpr float kMenuButtonX = 982;
  // Three-digit numbers shrink rather than touch the tile's rounded edges.
  static constexpr float kNumberPadding = 26;

  static MainViewWidgets Build(Node& root, GameActions& gm);

 private:
  static void BuildTopBar(Node& view, MainViewWidgets& w);
  static void BuildLevelMap(Node& view, GameActions& gm, LevelMapWidgets& w);
  static void BuildLevelButton(Node& content, GameActions& gm, LevelMapWidgets& w, int level);
  static void BuildPassedCell(Node& button, const std::string& number, LevelButtonControl& control);
  static void BuildPassedLook(Node& button);
};

}  // namespace quorvel
