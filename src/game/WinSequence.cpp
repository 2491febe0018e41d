#include "game/WinSequence.h"

#include <optional>
#include <string>

#include "game/GameDialogs.h"
#include "game/GameManager.h"
#include "game/GameViewDisplay.h"
#include "game/LevelAttempt.h"
#include "game/LevelProgress.h"
#include "game/ServiceCalls.h"
#include "platform/CrashReporter.h"
#include "platform/Log.h"

namespace quorvel {

void WinSequence::win(bool basicMode) {
  if (basicMode) postWinActions();
  CrashReporter::Breadcrumb("[GameManager] win");
}

void WinSequence::postWinActions() {
  const int originalScore = attempt_.currentScore;
  attempt_.ConvertSecondsLeftToScore();
  dialogs_.hideDiamondReward();
  recordWinResult();
  game_.checkAllLevelButtonsStatus();
  // The tally opens the panel once the player has seen the board cleared and the
  // seconds turn into points. The gift box comes with the profile pictures.
  RestartTask(game_, task_, postWinActionsCor(originalScore, false));
  if (game_.needSendCurrentBasicLevelEventToFlurry(attempt_.currentLevel))
    game_.LogEvent("LevelFinished", {{"level", std::to_string(attempt_.currentLevel)}});
}

void WinSequence::recordWinResult() {
  const std::optional<LevelProgress::WinRecord> record =
      LevelProgress::RecordWin(attempt_.currentLevel, attempt_.currentScore);
  if (!record) {
    Log("[GameManager][postWinActions] Exception occurred when saving record");
    return;
  }
  // The level's gift pack (profile pictures and colours) is paid here once the
  // profile pictures exist.
  if (record->diamonds <= 0) return;
  dialogs_.showDiamondReward(record->diamonds);
  GameManager::updateDiamondRelatedUI();
}

Task WinSequence::postWinActionsCor(int originalScore, bool gettingGift) {
  dialogs_.showBlocker(true);
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_finish", 0, 1.0f);
  GameManager::CheckMusic(true, false, 5);
  const int boardScore = originalScore;
  // A beat on the cleared board before anything else moves.
  co_await WaitForSeconds{kBoardClearedBeatSeconds};
  float& left = attempt_.countdownSecondsLeft;
  bool firstFrame = true;
  while (attempt_.state == GameState::Win && (firstFrame ? left >= 5 : left > 5)) {
    left -= 5;
    originalScore += 75;
    display_.ShowScore(originalScore);
    display_.showTimeBonus(originalScore - boardScore);
    co_await NextFrame{};
    firstFrame = false;
  }
  if (attempt_.state == GameState::Win) {
    left = 0;
    game_.updateScoreUI();
    display_.showTimeBonus(attempt_.currentScore - boardScore);
    co_await WaitForSeconds{kWinResultHoldSeconds};
    // The gift box opens here once it exists; it then opens the panel.
    if (attempt_.state == GameState::Win && !gettingGift) game_.openLevelCompletedPanel();
  }
  dialogs_.showBlocker(false);
  task_ = {};
}

void WinSequence::End() {
  if (!task_) return;
  StopTask(task_);
  dialogs_.showBlocker(false);
}

}  // namespace quorvel
