/*
 * Works out how one map button stands from the saved progress and the level tables, then shows the
 * matching cell or answers a click. The status is not kept: CheckButtonStatus and
 * onClickLevelButton both go through getCurrentLevelStatus, which turns a thrown std::exception
 * into Invalid. For a passed level that path also builds and sets the star cell, so asking for the
 * status can change nodes.
 */
#include "game/LevelButtonControl.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "data/GlobalValue.h"
#include "game/ServiceCalls.h"
#include "platform/base/Log.h"
#include "platform/Node.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

void Show(Node* n, bool show) {
  if (n) n->SetActive(show);
}

}  // namespace

LevelState LevelButtonControl::getCurrentLevelStatus() {
  try {
    return readStatus();
  } catch (const std::exception&) {
    Log("[LevelButtonControl][getCurrentLevelStatus] Exception occurred when getting level status");
    return LevelState::Invalid;
  }
}

LevelState LevelButtonControl::readStatus() {
  const std::vector<int>& req = GlobalValue::levelPassedReqArr();
  if (level < 0 || static_cast<size_t>(level) >= req.size()) return LevelState::Invalid;
  // The lock is tested before the scores, so a saved score on a level whose requirement is not met
  // still shows as locked.
  if (SaveManager::PassedLevelCount() < req[static_cast<size_t>(level)]) return LevelState::Lock;
  const std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
  const std::vector<LevelScoreForStars>& stars = GlobalValue::levelScoreForStars();
  const size_t l = static_cast<size_t>(level);
  if (l >= highScores.size() || l >= stars.size()) return LevelState::Invalid;
  const int highScore = highScores[l];
  if (highScore < stars[l].star1) return LevelState::NotPass;
  showStars(highScore, stars[l].star2, stars[l].star3);
  return LevelState::Passed;
}

void LevelButtonControl::showStars(int highScore, int star2, int star3) {
  if (!passedCellObj && buildPassedCell) buildPassedCell(*this);
  // readStatus has already checked the first star, so 1 is the floor. With star2 = 500 and star3 =
  // 800, a score of 650 gives 2, and only the second star node shows.
  const int count = highScore >= star3 ? 3 : (highScore >= star2 ? 2 : 1);
  Show(passedCellStar1Obj, count == 1);
  Show(passedCellStar2Obj, count == 2);
  Show(passedCellStar3Obj, count == 3);
}

void LevelButtonControl::CheckButtonStatus() {
  // Must come first: it may create passedCellObj, which the next line then switches on.
  const LevelState state = getCurrentLevelStatus();
  Show(passedCellObj, state == LevelState::Passed);
  Show(normalCellObj, state == LevelState::NotPass);
  Show(lockedCellObj, state == LevelState::Lock || state == LevelState::Invalid);
}

int LevelButtonControl::NextLevelToPlay() {
  try {
    const std::vector<int>& req = GlobalValue::levelPassedReqArr();
    const std::vector<LevelScoreForStars>& stars = GlobalValue::levelScoreForStars();
    const std::vector<int> highScores = SaveManager::BasicModeLevelHighScore();
    const int passed = SaveManager::PassedLevelCount();
    const size_t n = std::min({req.size(), stars.size(), highScores.size()});
    // Starts at 1 because 0 is the answer for no level; n keeps the index inside the shortest of
    // the three tables.
    for (size_t l = 1; l < n && l <= static_cast<size_t>(GlobalValue::basicModeLevelCount); ++l) {
      if (passed >= req[l] && highScores[l] < stars[l].star1) return static_cast<int>(l);
    }
  } catch (const std::exception&) {
    Log("[LevelButtonControl][NextLevelToPlay] Exception occurred when reading the levels");
  }
  return 0;
}

void LevelButtonControl::onClickLevelButton() {
  switch (getCurrentLevelStatus()) {
    case LevelState::Invalid:
      ServiceCalls::Toast(ServiceCalls::Localize("Oops! Something went wrong. Please try again later!"));
      return;
    case LevelState::Lock: {
      // Lock is returned only after readStatus has checked the index, so the lookup is in range. A
      // requirement of 12 with 9 passed leaves 3.
      const int remaining = GlobalValue::levelPassedReqArr()[static_cast<size_t>(level)] - SaveManager::PassedLevelCount();
      if (remaining > 1) {
        ServiceCalls::Toast(ServiceCalls::Localize("Pass {0} more levels to unlock this level", {std::to_string(remaining)}));
      } else if (remaining == 1) {
        ServiceCalls::Toast(ServiceCalls::Localize("Pass 1 more level to unlock this level"));
      }
      return;
    }
    case LevelState::Passed:
    case LevelState::NotPass:
      if (startLevel) startLevel(level);
      return;
  }
}

}  // namespace quorvel
