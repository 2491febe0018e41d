#pragma once
// Builds the generation grid by inserting colour lines into an empty grid, either at
// random or by replaying a stored layout. Inserting a line pushes the cells at and
// above it up, the exact reverse of clearing it, so every board is solvable by
// clearing its lines in reverse insertion order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/CheckedLayout.h"
#include "board/ColorPoolSequence.h"
#include "board/Grid.h"
#include "board/IntColor.h"
#include "board/IntPos.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PackedColor.h"
#include "board/PuzzleCell.h"

namespace quorvel {

class PuzzleGenerator {
 public:
  // Larger boards than any screen can show are refused rather than allocated.
  static constexpr int kMaxBoardSide = 1024;

  explicit PuzzleGenerator(ColorPoolSequence& colors) : colors_(colors) {}

  // A random width x height board of at most limitLineCount lines of limitLength cells.
  void GeneratePuzzleCellArray(int width, int height, int limitLength, int limitLineCount);
  // Replays a record. A record that does not fit its grid (FindRecordError) builds
  // nothing and returns false; the previous grid stays.
  bool GeneratePuzzleCellArrayFromLevelGeneratingRecord(const LevelGeneratingRecord& lr);
  void GeneratePuzzleCellArrayFromLevelGeneratingRecord(const CheckedLayout& layout);

  void computeCellCountOfColumns();
  std::vector<IntPos> findValidPositionForVerticalLine(int limitLength) const;
  std::vector<IntPos> findValidPositionForHorizontalLine(int limitLength, int currentInsertingColorIndex);
  // Shuffles the list and inserts a line with fresh end colours at its first entry.
  void insertColorLine(std::vector<IntPos>& validPosList, bool isHorizontal, int lineLength, int colorIndex);
  // False (and nothing changed) if the line does not fit the grid as it is now.
  bool insertColorLineFromLevelGeneratingLine(int posX, int posY, bool isHorizontal, int lineLength,
                                              const IntColor& color1, const IntColor& color2, int colorIndex);

  // Colour of cell colorPos of a line shading from colorLow (first cell) to colorHigh.
  static PackedColor getColorFromPos(const IntColor& colorLow, const IntColor& colorHigh, int lineLength, int colorPos);

  // Why the record's insertions do not fit its grid, checked one by one against the
  // grid as the earlier ones leave it; nullopt when it fits.
  static std::optional<std::string> FindRecordError(const LevelGeneratingRecord& record);

  const Grid<PuzzleCell>& initializingPuzzleCell() const { return cells_; }
  const std::vector<int>& currentCellCountOfColumns() const { return currentCellCountOfColumns_; }
  // Line indices used by the last build (a line whose colours failed uses one too).
  int lineCount() const { return lineCount_; }
  // The insertions of the last build as a stored layout.
  LevelGeneratingRecord ToLevelGeneratingRecord(int timeLimitInSeconds) const;

  // Tool entry points (tools/levelgen). Generate seeds the calling thread's generator
  // and uses a fresh colour pass, so the same arguments give the same layout.
  static std::optional<LevelGeneratingRecord> Generate(int width, int height, int limitLength, int limitLineCount,
                                                       uint64_t seed);
  struct ReplayResult {
    std::optional<Grid<PuzzleCell>> board;  // set when the record fits
    std::string error;                      // why not, otherwise
  };
  static ReplayResult Replay(const LevelGeneratingRecord& record);

 private:
  void MakeEmptyGrid(int width, int height, int lineLength);
  int ColumnHeight(int x) const;
  void ShiftAndFill(int posX, int posY, bool isHorizontal, int lineLength, const IntColor& colorLow,
                    const IntColor& colorHigh, int colorIndex);

  ColorPoolSequence& colors_;
  Grid<PuzzleCell> cells_;
  std::vector<int> currentCellCountOfColumns_;
  int lineLength_ = 0;
  int lineCount_ = 0;
  std::vector<LevelGeneratingLine> insertedLines_;
  // Marks the line indices collected under a horizontal candidate.
  std::vector<uint32_t> collectedStamp_;
  uint32_t stamp_ = 0;
};

}  // namespace quorvel
