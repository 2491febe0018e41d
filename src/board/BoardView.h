#pragma once
// What the board rules ask of the screen: where the pointer is on the board, cell
// views and their looks, falls, sounds and the hint display. The rules decide; the
// view only shows.
#include <cstdint>
#include <optional>
#include <string_view>

#include "board/BoardScreenArea.h"
#include "board/IntPos.h"
#include "board/PackedColor.h"
#include "board/PlayCell.h"
#include "board/PuzzleCell.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class BoardView {
 public:
  virtual ~BoardView() = default;

  // The board reads the pointer only while the game view is shown.
  virtual bool gameViewActive() const = 0;
  // The selection mask; nullopt when the board has no layout area (every point counts).
  virtual std::optional<BoardScreenArea> layoutArea() const = 0;
  // Fits the layout area to a board of columns x rows and remeasures it.
  virtual void refreshGameViewLayoutArea(int columns, int rows) = 0;

  // Pointer to cell: a press counts only inside the selection mask; a screen point in
  // layout units from the board's lower-left corner; that position's cell, always one
  // of the board's (invalidIntPos while there is no board).
  virtual bool PointIsValidAgainstSelectionMask(Vec2 screenPoint) const = 0;
  virtual Vec2 TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const = 0;
  virtual IntPos GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const = 0;

  // Returns every view, on the board or leaving it, to the pool; falls still running
  // are over.
  virtual void ReturnAllCellViews() = 0;
  // A pooled view for cell (x, y) showing cell, placed at that cell's centre.
  virtual CellViewId CreateCellView(const PuzzleCell& cell, int x, int y) = 0;
  virtual void EnableLineSelecting(CellViewId view) = 0;
  virtual void DisableLineSelecting(CellViewId view) = 0;
  // Removal of a cleared cell: the view leaves the board and returns to the pool later.
  virtual void Correct(CellViewId view) = 0;
  virtual void Wrong(CellViewId view) = 0;
  // The eased fall of view to the centre of cell (x, y).
  virtual void StartCellFall(CellViewId view, int x, int y) = 0;
  // Falls started and not yet ended, however they end; no selection starts meanwhile.
  virtual int32_t movingAnimationCount() const = 0;

  virtual void PlaySound(std::string_view name) = 0;

  // Hint display and button.
  virtual void UpdateHintCount(bool isShow) = 0;
  virtual void initializeGameViewHintCells(int lineLength) = 0;
  virtual void SetHintCellFillColor(int hintCell, PackedColor color) = 0;
  virtual void HideHintCells() = 0;
  // Shows the hint strip's fills once a hint is spent.
  virtual void ShowHintCellFills() = 0;

  // A stored layout's board stands; a line was cleared. The view's guides follow them.
  virtual void LayoutBoardBuilt() = 0;
  virtual void LineCleared() = 0;
  // Leaving the game view takes the level-1 guide away.
  virtual void hideFirstLevelOnboarding() = 0;
  virtual bool firstLevelOnboardingShown() const { return false; }
};

}  // namespace quorvel
