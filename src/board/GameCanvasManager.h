#pragma once
// The board controller: builds boards, turns the pointer's press, drag and release
// into selections, has Board judge them, shows what the judgement cleared and moved,
// shows the hinted line and tells the game when the board is solved. It reaches the
// screen through BoardView and the game controller through BoardGameHooks.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/Board.h"
#include "board/BoardGameHooks.h"
#include "board/BoardInput.h"
#include "board/CheckedLayout.h"
#include "board/BoardView.h"
#include "board/ColorPoolSequence.h"
#include "board/Grid.h"
#include "board/IntPos.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PlayCell.h"
#include "board/PuzzleCell.h"
#include "board/PuzzleGenerator.h"
#include "board/SelectionLine.h"
#include "platform/base/Geometry.h"

namespace quorvel {

class GameCanvasManager {
 public:
  // Generated boards draw end colours from colors; the game's one pass by default.
  GameCanvasManager(BoardView& view, BoardGameHooks& game, BoardInput& input,
                    ColorPoolSequence& colors = ColorPoolSequence::Shared());
  ~GameCanvasManager();
  GameCanvasManager(const GameCanvasManager&) = delete;
  GameCanvasManager& operator=(const GameCanvasManager&) = delete;

  static GameCanvasManager* instance() { return instance_; }

  // Once per frame: BeginSelection, DragSelection, EndSelection while the game view shows.
  void Update();

  // Building a board.
  void CreateNewGame(int viewMaxWidth, int viewMaxHeight, int limitLength, int limitLineCount);
  // False, with a log line and the board left as it was, when the layout's insertions
  // do not fit its grid.
  bool CreateNewGameFromLoadedGeneratingRecord(const LevelGeneratingRecord& loadedGeneratingRecord);
  // False, with a log line, when building the board failed (out of memory).
  bool CreateNewGameFromLoadedGeneratingRecord(const CheckedLayout& layout);
  void initializeColorCells();
  // Resets the hint display for the current board.
  static void initializeGameViewHintCells();

  // Pointer to cell: the view's geometry.
  Vec2 TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const {
    return view_.TransSelectionPosToGamingLayoutAreaPos(screenPoint);
  }
  IntPos GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const {
    return HasBoard() ? view_.GetCellIndexFromGamingLayoutAreaPos(layoutPos) : invalidIntPos;
  }
  bool PointIsValidAgainstSelectionMask(Vec2 screenPoint) const {
    return view_.PointIsValidAgainstSelectionMask(screenPoint);
  }

  // Selection.
  void BeginSelection();
  void DragSelection();
  void EndSelection();
  void ResetSelection();
  static void ClearSelection();
  static void UnselectAllCells();
  std::optional<SelectionLine> GetCurrentSelectingIntPosLine() const;
  void updateSelectionCells();
  static bool isSameLine(const std::optional<SelectionLine>& line1, const std::optional<SelectionLine>& line2);

  // Judging and clearing.
  void CheckIfClearMarkingLine(int x1, int y1, int x2, int y2);
  void postActionAfterClearCorrectLine(int clearedInnerIndex);
  void addScore();
  void reNewColorCellObjInfo(int x, int y);
  void createEmptyColorCellObj(int x, int y);
  static void CheckPuzzleState();

  // Hints: the most recently inserted line still whole and straight. True when one
  // was found; its index becomes currentShowingHintLineIndex and its colours fill the
  // hint cells (a vertical line from its top cell down).
  bool findHintCellsToShow();
  static bool FindHintCellsToShow();
  static void HideHintCells();
  static bool IsShowingHint() { return instance_ && instance_->currentShowingHintLineIndex_ >= 0; }

  // Board state.
  int32_t currentViewHorizontalCellCount() const { return currentViewHorizontalCellCount_; }
  int32_t currentViewVerticalCellCount() const { return currentViewVerticalCellCount_; }
  int32_t currentLimitLineLength() const { return currentLimitLineLength_; }
  const Grid<PuzzleCell>& initializingPuzzleCell() const { return generator_.initializingPuzzleCell(); }
  const Grid<PlayCell>& colorCellObj() const { return board_.cells(); }
  const std::vector<bool>& isColorIndexCleared() const { return board_.isColorIndexCleared(); }
  int32_t currentShowingHintLineIndex() const { return currentShowingHintLineIndex_; }
  int32_t movingAnimationCount() const { return view_.movingAnimationCount(); }
  // The rules of the current board.
  const Board& board() const { return board_; }
  // The generator of the current board (its insertions: generator().ToLevelGeneratingRecord).
  const PuzzleGenerator& generator() const { return generator_; }

  // Selection state.
  IntPos originSelectingCellPos() const { return originSelectingCellPos_; }
  IntPos currentSelectingCellPos() const { return currentSelectingCellPos_; }
  const std::optional<SelectionLine>& previousSelectingLine() const { return previousSelectingLine_; }
  bool isViewChangedAfterUpdateLineSelection() const { return isViewChangedAfterUpdateLineSelection_; }
  bool isSelecting() const { return isSelecting_; }
  int32_t currentSelectingLength() const { return currentSelectingLength_; }

 private:
  bool HasBoard() const { return !board_.empty(); }
  void ResetHintDisplay();
  IntPos CellUnderPointer() const;
  void ShowClear(const LineJudgement& judgement);
  void showLineAnimation(const LineJudgement& judgement, bool isCorrect);
  void doColorCellAnim(CellViewId view, bool isCorrect);
  void CheckPuzzleStateNow();

  static GameCanvasManager* instance_;

  BoardView& view_;
  BoardGameHooks& game_;
  BoardInput& input_;
  PuzzleGenerator generator_;
  Board board_;

  int32_t currentViewHorizontalCellCount_ = -1;
  int32_t currentViewVerticalCellCount_ = -1;
  int32_t currentLimitLineLength_ = -1;
  int32_t currentShowingHintLineIndex_ = -1;

  IntPos originSelectingCellPos_ = invalidIntPos;
  IntPos currentSelectingCellPos_ = invalidIntPos;
  std::optional<SelectionLine> previousSelectingLine_;
  bool isViewChangedAfterUpdateLineSelection_ = true;
  bool isSelecting_ = false;
  int32_t currentSelectingLength_ = 0;
};

}  // namespace quorvel
