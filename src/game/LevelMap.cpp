/*
 * Refreshes the map's buttons and moves the map to a given row. Both passes over the buttons skip
 * empty entries, and the mark is set after the looks.
 */
#include "game/LevelMap.h"

#include <algorithm>
#include <string>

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
  // NextLevelToPlay gives 0 when nothing is left, and then a button with a level of 1 or more
  // loses its mark.
  for (auto& b : w_.basicModeLevelButtonControls) {
    if (b && b->nextLevelMarkObj) b->nextLevelMarkObj->SetActive(b->level == next);
  }
}

void LevelMap::scrollToLastPlayedLevel() { showLevelMapTop(LevelProgress::LastPlayedRow()); }

void LevelMap::showLevelMapTop(int row) {
  // Fallback for evenly stacked rows: row 2 gives 468. If the button of that row's first level,
  // here Level11, is found, its real position replaces this.
  float offset = static_cast<float>(row) * basicModeObjRowHeight;
  // The row of five counts levels: where the wide map has put that row's first level.
  const size_t first = static_cast<size_t>(std::max(0, row)) * 5 + 1;
  if (first < w_.basicModeLevelButtonControls.size() && w_.levelButtonControlsParentRectTransform) {
    if (const Node* b = w_.levelButtonControlsParentRectTransform->Find("Level" + std::to_string(first)))
      offset = b->rect.anchoredPosition.y - basicModeObjRowHeight * 0.5f - 20;
  }
  if (w_.mainViewLevelSelectingScrollRect) {
    w_.mainViewLevelSelectingScrollRect->scrollOffset(offset);
  } else if (w_.levelButtonControlsParentRectTransform) {
    w_.levelButtonControlsParentRectTransform->rect.anchoredPosition = {0, -offset};
  }
}

}  // namespace quorvel
