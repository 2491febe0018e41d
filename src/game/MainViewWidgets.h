#pragma once
// The widgets of the main view: the view, its blocker, the diamond counter and the
// level map. Made by MainViewLayout; any may stay null.
#include <memory>
#include <vector>

#include "game/LevelButtonControl.h"

namespace quorvel {

class Node;
class Text;
class ScrollRect;

struct LevelMapWidgets {
  ScrollRect* mainViewLevelSelectingScrollRect = nullptr;
  Node* levelButtonControlsParentRectTransform = nullptr;
  // Indexed by level number; entry 0 stays empty.
  std::vector<std::unique_ptr<LevelButtonControl>> basicModeLevelButtonControls;
};

struct MainViewWidgets {
  Node* mainView = nullptr;
  Node* mainViewBlocker = nullptr;
  Text* mainMenuDiamondText = nullptr;
  LevelMapWidgets levelMap;
};

}  // namespace quorvel
