#pragma once
// The board controller: holds one board's state, builds boards, turns the pointer's
// press, drag and release into selections, judges them, clears lines, lets the cells
// above fall, chooses the hinted line and tells when the board is solved. It reaches
// the screen through BoardView and the game controller through BoardGameHooks.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/BoardGameHooks.h"
#include "board/BoardInput.h"
#include "board/BoardView.h"
#include "board/ColorPoolSequence.h"
#include "board/Grid.h"
#include "board/IntPos.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PlayCell.h"
#include "board/PuzzleCell.h"
#include "board/PuzzleGenerator.h"
#include "board/SelectionLine.h"
#include "platform/Geometry.h"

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
  void initializeColorCells();
  // Resets the hint display for the current board.
  static void initializeGameViewHintCells();

  // Pointer to cell.
  Vec2 TransSelectionPosToGamingLayoutAreaPos(Vec2 screenPoint) const;
  IntPos GetCellIndexFromGamingLayoutAreaPos(Vec2 layoutPos) const;
  bool PointIsValidAgainstSelectionMask(Vec2 screenPoint) const;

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
  // The view reports the end of every fall it was asked to start.
  void OnCellFallFinished();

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
  int32_t currentTimeLimitInSeconds() const { return currentTimeLimitInSeconds_; }
  const Grid<PuzzleCell>& initializingPuzzleCell() const { return generator_.initializingPuzzleCell(); }
  const Grid<PlayCell>& colorCellObj() const { return colorCellObj_; }
  const std::vector<bool>& isColorIndexCleared() const { return isColorIndexCleared_; }
  int32_t currentShowingHintLineIndex() const { return currentShowingHintLineIndex_; }
  bool hasClearedLineForFirstLevel() const { return hasClearedLineForFirstLevel_; }
  void hasClearedLineForFirstLevel(bool v) { hasClearedLineForFirstLevel_ = v; }
  int32_t movingAnimationCount() const { return movingAnimationCount_; }
  // The board's size in layout units, measured by the view.
  float colorCellCanvasWidth() const { return colorCellCanvasWidth_; }
  void colorCellCanvasWidth(float v) { colorCellCanvasWidth_ = v; }
  float colorCellCanvasHeight() const { return colorCellCanvasHeight_; }
  void colorCellCanvasHeight(float v) { colorCellCanvasHeight_ = v; }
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
  struct LineStats {
    int count = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
  };

  bool HasBoard() const { return !colorCellObj_.empty(); }
  void ResetHintDisplay();
  IntPos CellUnderPointer() const;
  void ClearCorrectVerticalLine(int x, int y1, int y2, int lo, int hi);
  void ClearCorrectHorizontalLine(int y, int x1, int x2, int lo, int hi);
  void showLineAnimation(bool isHorizontal, int startX, int startY, int endX, int endY, bool isCorrect);
  void doColorCellAnim(CellViewId view, bool isCorrect);
  void CheckPuzzleStateNow();

  static GameCanvasManager* instance_;

  BoardView& view_;
  BoardGameHooks& game_;
  BoardInput& input_;
  PuzzleGenerator generator_;

  int32_t currentViewHorizontalCellCount_ = -1;
  int32_t currentViewVerticalCellCount_ = -1;
  int32_t currentLimitLineLength_ = -1;
  int32_t currentTimeLimitInSeconds_ = 0;
  Grid<PlayCell> colorCellObj_;
  std::vector<bool> isColorIndexCleared_;
  int32_t currentShowingHintLineIndex_ = -1;
  bool hasClearedLineForFirstLevel_ = false;
  int32_t movingAnimationCount_ = 0;
  float colorCellCanvasWidth_ = 1080;
  float colorCellCanvasHeight_ = 1920;

  IntPos originSelectingCellPos_ = invalidIntPos;
  IntPos currentSelectingCellPos_ = invalidIntPos;
  std::optional<SelectionLine> previousSelectingLine_;
  bool isViewChangedAfterUpdateLineSelection_ = true;
  bool isSelecting_ = false;
  int32_t currentSelectingLength_ = 0;

  // Reused by every hint choice, sized when a board is built.
  std::vector<LineStats> lineStats_;
};

}  // namespace quorvel
