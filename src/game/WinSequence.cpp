#include "game/WinSequence.h"

#include <exception>
#include <optional>
#include <string>

#include "game/GameDialogs.h"
#include "game/GameDialogs.h"
#include "game/GameViewDisplay.h"
#include "game/LevelAttempt.h"
#include "game/LevelProgress.h"
#include "services/MusicCheck.h"
#include "state/Wallet.h"
#include "game/GameViewDisplay.h"
#include "game/LevelAttempt.h"
#include "game/LevelProgress.h"
#include "game/ServiceCalls.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "state/SaveManager.h"

namespace quorvel {

void WinSequence::win(bool basicMode) {
  if (basicMode) postWinActions();
  CrashReporter::Breadcrumb("[GameManager] win");
}

void WinSequence::postWinActions() {
  const int originalScore = attempt_.currentScore;
  attempt_.ConvertSecondsLeftToScore();
  dialogs_.hideDiamondReward();
  const bool gettingGift = recordWinResult();
  game_.checkAllLevelButtonsStatus();
  // The tally opens the gift box or the panel once the player has seen the board
  // cleared and the seconds turn into points.
  RestartTask(game_.taskOwner(), task_, postWinActionsCor(originalScore, gettingGift));
  if (game_.needSendCurrentBasicLevelEventToFlurry(attempt_.currentLevel))
    analytics_.LogEvent("LevelFinished", {{"level", std::to_string(attempt_.currentLevel)}});
}

bool WinSequence::recordWinResult() {
  static constexpr const char* kSaveFailed = "[GameManager][postWinActions] Exception occurred when saving record";
  bool firstPass = false;
  bool gettingGift = false;
  try {
    const std::optional<LevelProgress::WinRecord> record =
        LevelProgress::RecordWin(attempt_.currentLevel, attempt_.currentScore);
    if (!record) {
      Log(kSaveFailed);  // a level outside the saved record
      return false;
    }
    firstPass = record->firstPass;
    if (firstPass) {
      // The first pass pays the gift pack, then the diamonds; a replay pays nothing.
      gettingGift = game_.getRewardsAfterWin();
      if (record->diamonds > 0) {
        dialogs_.showDiamondReward(record->diamonds);
        wallet_.Earn(record->diamonds);
        game_.DiamondsChanged();
      }
    }
  } catch (const std::exception&) {
    Log(kSaveFailed);
  }
  // The pass and what it paid are written together.
  if (firstPass) SaveManager::SaveAll();
  return gettingGift;
}

Task WinSequence::postWinActionsCor(int originalScore, bool gettingGift) {
  dialogs_.showBlocker(true);
  ServiceCalls::StopMusic();
  ServiceCalls::PlaySound("level_finish", 0, 1.0f);
  music_.CheckMusic(true, false, 5);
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
    // A gift opens the panel when it is claimed.
    if (attempt_.state == GameState::Win) {
      if (gettingGift) {
        game_.SetupRewardsPanel();
        game_.OpenGiftPanel();
      } else {
        game_.openLevelCompletedPanel();
      }
    }
  }
  dialogs_.showBlocker(false);
  task_ = {};
}

void WinSequence::End() {
  // An unclaimed gift leaves with its level; its pack is unlocked already.
  game_.CloseGiftPanel();
  if (!task_) return;
  StopTask(task_);
  dialogs_.showBlocker(false);
}

}  // namespace quorvel
