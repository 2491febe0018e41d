#pragma once
// One button of the level map: shows its level as locked, open or passed (with one
// to three stars) and starts the level or explains why it cannot.
#include <functional>

#include "game/LevelState.h"

namespace quorvel {

class Node;
class Text;
class Image;

class LevelButtonControl {
 public:
  int level = 0;
  Node* normalCellObj = nullptr;
  Node* passedCellObj = nullptr;
  Node* lockedCellObj = nullptr;
  Node* passedCellStar1Obj = nullptr;
  Node* passedCellStar2Obj = nullptr;
  Node* passedCellStar3Obj = nullptr;
  Text* normalCellLevelText = nullptr;
  Text* passedCellLevelText = nullptr;
  Image* lockedCellLockImage = nullptr;
  Node* nextLevelMarkObj = nullptr;
  // Starts a level; set by the map's builder.
  std::function<void(int level)> startLevel;
  // Makes passedCellObj and its stars the first time the level shows as passed.
  std::function<void(LevelButtonControl&)> buildPassedCell;

  // Also shows the star look of a passed level.
  LevelState getCurrentLevelStatus();
  void CheckButtonStatus();
  void onClickLevelButton();
  // The lowest open level not passed yet, or 0 when every open level is passed.
  static int NextLevelToPlay();

 private:
  LevelState readStatus();
  void showStars(int highScore, int star2, int star3);
};

}  // namespace quorvel
