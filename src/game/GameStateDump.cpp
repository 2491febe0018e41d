/*
 * Writes the running attempt as JSON: its state and counters, the pass mark worked out from them,
 * the remote settings it is handed, and the board if there is one. The board comes from the shared
 * canvas manager, while the view only adds where it lies on screen.
 */
#include "game/GameStateDump.h"

#include "board/BoardView.h"
#include "board/GameCanvasManager.h"
#include "game/KeyboardPlay.h"
#include "game/LevelAttempt.h"
#include "game/PassMark.h"

namespace quorvel {
namespace {

const char* StateName(GameState s) {
  switch (s) {
    case GameState::PrepareGame: return "PrepareGame";
    case GameState::CountDownPreparing: return "CountDownPreparing";
    case GameState::Playing: return "Playing";
    case GameState::Pausing: return "Pausing";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
  }
  // Reached only by a value outside the six handled above.
  return "Unknown";
}

// Cells are written column by column, so cells[x][y] is the cell at x, y: a board 6 wide and 8
// high gives 6 arrays of 8 numbers. The cursor and the rectangle are left out, not written as
// null, when there is none.
Json BoardSection(const GameCanvasManager& board, const BoardView* view) {
  const Grid<PlayCell>& grid = board.colorCellObj();
  Json cells = Json::array();
  for (int x = 0; x < grid.width(); ++x) {
    Json column = Json::array();
    for (int y = 0; y < grid.height(); ++y) column.push_back(grid.at(x, y).cellInfo.innerIndex);
    cells.push_back(std::move(column));
  }
  Json b = Json::object();
  b["width"] = grid.width();
  b["height"] = grid.height();
  b["lineLength"] = board.currentLimitLineLength();
  b["cells"] = std::move(cells);
  if (const std::optional<IntPos> cursor = KeyboardPlay::Cursor()) b["cursor"] = Json::array({cursor->x, cursor->y});
  if (view) {
    if (const std::optional<BoardScreenArea> area = view->layoutArea()) {
      b["rect"] = Json::array({area->left, area->top, area->width, area->height});
    }
  }
  return b;
}

}  // namespace

Json GameStateDump::Dump(const LevelAttempt& attempt, const BoardView* view, Json remoteSettings) {
  Json j = Json::object();
  j["gameState"] = StateName(attempt.state);
  j["currentLevel"] = attempt.currentLevel;
  j["currentScore"] = attempt.currentScore;
  j["currentCombo"] = attempt.currentCombo;
  j["countdownSecondsLeft"] = attempt.countdownSecondsLeft;
  // The honest clock's figures, as the game view shows them.
  const PassMark mark = PassMark::Of(attempt);
  j["linesLeft"] = attempt.linesLeft;
  j["projectedScore"] = mark.projectedScore;
  j["projectedStars"] = mark.projectedStars;
  j["passDeadline"] = mark.passDeadline;
  j["passMissed"] = mark.passMissed;
  j["secondsToPass"] = mark.secondsToPass;
  j["remoteSettings"] = std::move(remoteSettings);
  const GameCanvasManager* board = GameCanvasManager::instance();
  // Without a manager, or with an empty grid, the dump has no "board" key at all.
  if (board && !board->colorCellObj().empty()) j["board"] = BoardSection(*board, view);
  return j;
}

}  // namespace quorvel
