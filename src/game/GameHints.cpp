/*
 * Handles the hint button from tap to shown hint, along with the lesson that teaches it and the
 * tutorial card that explains the result. A tap pauses the level and asks for confirmation; YES
 * goes to ShowHintCells, which finds the line, spends one hint and lets play go on. If the lesson
 * was up, it gives way to the tutorial card, placed clear of the hinted line. Update has to run
 * regularly, as it takes the card away once the hint is gone and hides the lesson's parts behind
 * an open message box.
 */
#include "game/GameHints.h"

#include <algorithm>
#include <string>

#include "board/BoardView.h"
#include "board/GameCanvasManager.h"
#include "boardview/HintCellsStrip.h"
#include "game/GameDialogs.h"
#include "game/ServiceCalls.h"
#include "platform/base/CrashReporter.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

std::string L(const std::string& phrase) { return ServiceCalls::Localize(phrase); }

void SetText(Text* t, const std::string& value) {
  if (t) t->text = value;
}

}  // namespace

bool GameHints::useHintOnboardingShown() const { return GameDialogs::IsShown(w_.gameViewUseHintOnboardingCanvasObj); }

// The number is refreshed on each call while a board exists, but the enabled and disabled buttons
// are swapped only when isShow is set.
void GameHints::UpdateHintCount(bool isShow) {
  if (!GameCanvasManager::instance()) return;
  const int hints = SaveManager::HintCount();
  SetText(w_.hintCountText, std::to_string(hints));
  if (!isShow) return;
  GameDialogs::Show(w_.disabledHintButtonObj, hints <= 0);
  GameDialogs::Show(w_.hintButtonObj, hints > 0);
}

void GameHints::ShowHintCells() {
  GameCanvasManager* board = GameCanvasManager::instance();
  if (!board) {
    game_.ChangeState(GameState::Playing);
    return;
  }
  // A hint already on show is pointed out again without spending another.
  if (board->IsShowingHint()) {
    ServiceCalls::Toast(L("Hints are still showing"));
    game_.ChangeState(GameState::Playing);
    board->findHintCellsToShow();
    return;
  }
  // The state is left as it is on the way to the shop, so a level paused by the tap stays paused.
  if (SaveManager::HintCount() <= 0) {
    game_.OpenHintShop();
    return;
  }
  game_.ChangeState(GameState::Playing);
  board->findHintCellsToShow();
  if (boardView_) boardView_->ShowHintCellFills();
  // The used count stops at the largest int instead of wrapping round. Both counts are saved
  // before UpdateHintCount, which reads the save again for the button.
  SaveManager::UsedHintCount(Utility::SaturatingAdd(SaveManager::UsedHintCount(), 1));
  SaveManager::HintCount(SaveManager::HintCount() - 1);
  UpdateHintCount(true);
  CrashReporter::Breadcrumb("[GameCanvasManager] ShowHintCells");
}

void GameHints::onClickHintButtonOnGameView() {
  if (GameCanvasManager::IsShowingHint()) {
    ServiceCalls::Toast(L("Hints are still showing"));
    GameCanvasManager::FindHintCellsToShow();
    return;
  }
  // Paused before the shop or the question opens. Cancel must therefore undo it:
  // handleConfirmUseHintButton goes back to Playing, or through the lesson's countdown.
  game_.ChangeState(GameState::Pausing);
  if (SaveManager::HintCount() <= 0) {
    game_.OpenHintShop();
    return;
  }
  PopConfirmUseHintMessageBox();
}

void GameHints::PopConfirmUseHintMessageBox() {
  auto handler = [this](const MessageBoxInfo& b, const MessageBoxButtonInfo& p) { handleConfirmUseHintButton(b, p); };
  ServiceCalls::PopMessageBox("", L("Use hints now? We'll show you a gradient row, try to find and clear it."),
                              {L("Cancel"), L("YES(confirm)")}, handler);
}

void GameHints::handleConfirmUseHintButton(const MessageBoxInfo& boxInfo, const MessageBoxButtonInfo& buttonInfo) {
  ServiceCalls::PlaySound("normal_click");
  ServiceCalls::CloseMessageBox(boxInfo.id);
  if (buttonInfo.text == L("YES(confirm)")) {
    ShowHintCells();
    if (useHintOnboardingShown()) {
      GameDialogs::Show(w_.gameViewUseHintOnboardingCanvasObj, false);
      // Comes after ShowHintCells, since the place depends on the line now hinted, and before the
      // card is shown, so it doesn't appear in its old place first.
      placeHintCellsTutorial();
      GameDialogs::Show(w_.hintCellsTutorialObj, true);
    }
    analytics_.LogEvent("UseHint", {{"level", std::to_string(game_.levelPlayed())}});
  } else if (!useHintOnboardingShown()) {
    game_.ChangeState(GameState::Playing);
  } else {
    DismissUseHintLesson();
  }
}

void GameHints::DismissUseHintLesson() {
  // Without this check a call outside the lesson would mark it as dismissed and start a countdown
  // in the middle of play.
  if (!useHintOnboardingShown()) return;
  GameDialogs::Show(w_.gameViewUseHintOnboardingCanvasObj, false);
  SaveManager::HasDismissedUseHintLesson(true);
  // The lesson holds the level paused; it opens as any other.
  game_.ChangeState(GameState::CountDownPreparing);
}

void GameHints::CloseHintCellsTutorial() { GameDialogs::Show(w_.hintCellsTutorialObj, false); }

// Gives the top and bottom of the hinted line in layout units, or nothing when there is no board,
// no hinted line or no laid-out area to measure.
std::optional<VerticalSpan> GameHints::hintedLineSpan() const {
  const GameCanvasManager* board = GameCanvasManager::instance();
  if (!board || !boardView_ || board->currentShowingHintLineIndex() < 0) return std::nullopt;
  const std::optional<BoardScreenArea> area = boardView_->layoutArea();
  const Grid<PlayCell>& grid = board->colorCellObj();
  // The width is a divisor below; written this way, the test turns away NaN as well as zero.
  if (!area || grid.height() < 1 || !(area->width > 0)) return std::nullopt;
  // Both start outside the grid, so highest stays at -1 when no cell belongs to the hinted line.
  int lowest = grid.height(), highest = -1;
  for (int x = 0; x < grid.width(); ++x) {
    for (int y = 0; y < grid.height(); ++y) {
      if (grid.at(x, y).cellInfo.innerIndex != board->currentShowingHintLineIndex()) continue;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
    }
  }
  if (highest < 0) return std::nullopt;
  // Rows count up from the board's bottom; the screen's y grows downward.
  const float unitsPerPixel = area->layoutWidth / area->width;
  const float top = area->top * unitsPerPixel;
  const float row = area->layoutHeight / static_cast<float>(grid.height());
  return VerticalSpan{top + static_cast<float>(grid.height() - 1 - highest) * row,
                      top + static_cast<float>(grid.height() - lowest) * row};
}

void GameHints::placeHintCellsTutorial() {
  if (!w_.hintCellsTutorialObj) return;
  const std::optional<VerticalSpan> line = hintedLineSpan();
  const Engine* e = Engine::Current();
  // With nothing to measure, the card keeps the place it has.
  if (!line || !e) return;
  // The card may use the room below the hint strip, or from the screen's top when no strip
  // position is known.
  const float bandTop = hintStripTop_ ? *hintStripTop_ + HintCellsStrip::kHeight : 0.0f;
  const VerticalSpan band{bandTop, e->layoutHeight() - HintTutorialPlacement::kGap};
  Node& card = *w_.hintCellsTutorialObj;
  const Vec2 size = card.rect.sizeDelta;
  const float top = HintTutorialPlacement::CardTop(size.y, *line, band);
  // CardTop gives the upper edge while At wants the centre, hence the half height: a card 300 high
  // with its top at 600 is centred at 750.
  card.At({0.5f, 0}, {0, top + size.y * 0.5f}, size);
}

void GameHints::Update() {
  // The tutorial explains the hint on show; it leaves with the hint.
  if (GameDialogs::IsShown(w_.hintCellsTutorialObj) && !GameCanvasManager::IsShowingHint()) CloseHintCellsTutorial();
  // The use-hint card and the hint's confirmation say the same thing: one at a time.
  if (!useHintOnboardingShown()) return;
  const bool box = ServiceCalls::OpenMessageBoxCount() > 0;
  // Only the card and hand are hidden, not the canvas around them, so the lesson still counts as
  // shown and both return when the box closes.
  GameDialogs::Show(w_.useHintOnboardingCardObj, !box);
  GameDialogs::Show(w_.useHintOnboardingHandObj, !box);
}

}  // namespace quorvel
