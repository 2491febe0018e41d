#pragma once
// The level map of the main view: its buttons' looks, the frame round the level to
// play next, and where the map is scrolled to.
#include "game/MainViewWidgets.h"

namespace quorvel {

class LevelMap {
 public:
  static constexpr float basicModeObjRowHeight = 234.0f;

  explicit LevelMap(LevelMapWidgets& widgets) : w_(widgets) {}

  void checkAllLevelButtonsStatus();
  // Frames the map's button of LevelButtonControl::NextLevelToPlay().
  void markNextLevelToPlay();
  void scrollToLastPlayedLevel();
  // Scrolls so that this row of buttons is at the top.
  void showLevelMapTop(int row);

 private:
  LevelMapWidgets& w_;
};

}  // namespace quorvel
