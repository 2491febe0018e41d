/*
 * Refreshes the map's buttons, moves the next-level frame and scrolls by rows, skipping empty
 * button slots and widgets that were not made.
 */
#include "game/LevelMap.h"

#include "game/LevelProgress.h"
#include "platform/Node.h"
#include "platform/ScrollRect.h"

namespace quorvel {

void LevelMap::checkAllLevelButtonsStatus() {
  for (auto& b : w_.basicModeLevelButtonControls) {
    if (b) b->CheckButtonStatus();
  }
  markNextLevelToPlay();
}

void LevelMap::markNextLevelToPlay() {
  const int next = LevelButtonControl::NextLevelToPlay();
  for (auto& b : w_.basicModeLevelButtonControls) {
    // A next level of 0 matches no button, so it clears the frames.
    if (b && b->nextLevelMarkObj) b->nextLevelMarkObj->SetActive(b->level == next);
  }
}

void LevelMap::scrollToLastPlayedLevel() { showLevelMapTop(LevelProgress::LastPlayedRow()); }

void LevelMap::showLevelMapTop(int row) {
  // Row 3 gives 3 * 234 = 702 units.
  const float offset = static_cast<float>(row) * basicModeObjRowHeight;
  if (w_.mainViewLevelSelectingScrollRect) {
    w_.mainViewLevelSelectingScrollRect->scrollOffset(offset);
  } else if (w_.levelButtonControlsParentRectTransform) {
    // The content itself moves up here, hence the minus.
    w_.levelButtonControlsParentRectTransform->rect.anchoredPosition = {0, -offset};
  }
}

}  // namespace quorvel
