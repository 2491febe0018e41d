#pragma once
// What the board rules ask of the screen: cell views and their looks, falls, sounds,
// the hint display and the level-1 onboarding. The rules decide; the view only shows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/BoardScreenArea.h"
#include "board/PackedColor.h"
#include "board/PuzzleCell.h"

namespace quorvel {

// Names one cell view for as long as it is on the board or leaving it.
using CellViewId = int32_t;

class BoardView {
 public:
  virtual ~BoardView() = default;

  // The board reads the pointer only while the game view is shown.
  virtual bool gameViewActive() const = 0;
  // The selection mask; nullopt when the board has no layout area (every point counts).
  virtual std::optional<BoardScreenArea> layoutArea() const = 0;
  // Fits the layout area to the current board's proportions and remeasures the board
  // (GameCanvasManager::colorCellCanvasWidth/Height).
  virtual void refreshGameViewLayoutArea() = 0;

  // Returns every view, on the board or leaving it, to the pool. Falls still running
  // end without being reported.
  virtual void ReturnAllCellViews() = 0;
  // A pooled view for cell (x, y) showing cell, placed at that cell's centre.
  virtual CellViewId CreateCellView(const PuzzleCell& cell, int x, int y) = 0;
  virtual void EnableLineSelecting(CellViewId view) = 0;
  virtual void DisableLineSelecting(CellViewId view) = 0;
  // Removal of a cleared cell: the view leaves the board and returns to the pool later.
  virtual void Correct(CellViewId view) = 0;
  virtual void Wrong(CellViewId view) = 0;
  // The eased fall of view to the centre of cell (x, y). The view must call
  // GameCanvasManager::OnCellFallFinished once when it ends, however it ends.
  virtual void StartCellFall(CellViewId view, int x, int y) = 0;

  virtual void PlaySound(std::string_view name) = 0;

  // Hint display and button.
  virtual void UpdateHintCount(bool isShow) = 0;
  virtual void initializeGameViewHintCells(int lineLength) = 0;
  virtual void SetHintCellFillColor(int hintCell, PackedColor color) = 0;
  virtual void HideHintCells() = 0;
  // Shows the hint strip's fills once a hint is spent.
  virtual void ShowHintCellFills() = 0;

  // Level-1 onboarding.
  virtual void showFirstLevelOnboarding() = 0;
  // Every other board, and leaving the game view, takes the guide away.
  virtual void hideFirstLevelOnboarding() = 0;
  virtual void checkLineClearedPostActionForFirstLevel() = 0;
};

}  // namespace quorvel
