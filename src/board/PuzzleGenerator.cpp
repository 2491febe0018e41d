/*
 * Builds puzzle grids by inserting coloured lines into columns that stay filled from the bottom
 * without gaps. Random generation measures the columns, collects positions where a line fits,
 * picks one and lets ShiftAndFill push the cells above it upwards. Replaying a layout uses the
 * same ShiftAndFill, but takes positions and colours from the record after checking them. Both
 * paths log each insertion in insertedLines_, from which ToLevelGeneratingRecord makes a layout
 * that can be replayed. MakeEmptyGrid has to run before either path, as it resets the grid, the
 * line count and the log together.
 */
#include "board/PuzzleGenerator.h"

#include <algorithm>
#include <exception>

#include "board/RandomNumExtensions.h"
#include "board/ThreadSafeRandom.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

// Wrapping 32-bit arithmetic, as the gradient is defined, without signed overflow.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Weights the two ends by distance: low 10, high 50, n 4 and colorPos 1 give (10 * 3 + 50 * 1) / 4
// = 20. The result keeps only its low 8 bits, so an end value of 300 comes out as 44.
uint8_t GradientChannel(int32_t low, int32_t high, int32_t n, int32_t colorPos) {
  // A one-cell line has no gap between its ends; returning 0 avoids dividing by zero.
  if (n == 0) return 0;
  const int32_t lowPart = Wrap32(int64_t{low} * Wrap32(int64_t{n} - colorPos));
  const int32_t highPart = Wrap32(int64_t{high} * colorPos);
  const int32_t sum = Wrap32(int64_t{lowPart} + highPart);
  // The division is done in 64 bits because the smallest 32-bit value divided by -1 does not fit
  // 32 bits.
  return static_cast<uint8_t>((int64_t{sum} / n) & 0xFF);
}

std::string Describe(int index, int posX, int posY, bool isHorizontal, int length) {
  return "line " + std::to_string(index) + " (" + (isHorizontal ? "horizontal" : "vertical") + " at (" +
         std::to_string(posX) + ", " + std::to_string(posY) + "), length " + std::to_string(length) + ")";
}

// Whether a line fits a width x height grid whose column heights heightOf gives: the
// rules the random generator keeps, which also keep every write inside the grid.
template <class HeightOf>
std::optional<std::string> LineFitError(int width, int height, int posX, int posY, bool isHorizontal, int length,
                                        HeightOf heightOf) {
  // The order of the tests matters: heightOf may index an array, so it is called only for columns
  // already known to be inside the grid.
  if (length < 0) return "has a negative length";
  if (length == 0) return std::nullopt;  // inserts nothing
  if (posY < 0) return "starts below row 0";
  if (isHorizontal) {
    // Widened to 64 bits because posX comes from a layout and the sum could overflow. With width
    // 8, posX 6 and length 3 the sum is 9 and the line is refused.
    if (posX < 0 || int64_t{posX} + length > width) return "leaves the grid's columns";
    for (int c = posX; c < posX + length; ++c) {
      const int h = heightOf(c);
      if (h >= height) return "covers full column " + std::to_string(c);
      if (h < posY) return "floats above column " + std::to_string(c);
    }
    return std::nullopt;
  }
  if (posX < 0 || posX >= width) return "leaves the grid's columns";
  const int h = heightOf(posX);
  if (posY > h) return "floats above column " + std::to_string(posX);
  // The existing cells move up by the whole length, so the column's height counts here, not posY:
  // height 3 plus length 3 does not fit a grid 5 high.
  if (int64_t{h} + length > height) return "overflows column " + std::to_string(posX);
  return std::nullopt;
}

bool SizeOk(int width, int height) {
  return width >= 1 && height >= 1 && width <= PuzzleGenerator::kMaxBoardSide &&
         height <= PuzzleGenerator::kMaxBoardSide;
}

}  // namespace

// n is the number of gaps, so cell 0 gets exactly colorLow and the last cell exactly colorHigh
// when the channels are within 0 to 255. The stored alpha is ignored and every cell is opaque.
PackedColor PuzzleGenerator::getColorFromPos(const IntColor& colorLow, const IntColor& colorHigh, int lineLength,
                                             int colorPos) {
  const int32_t n = Wrap32(int64_t{lineLength} - 1);
  return PackedColor{GradientChannel(colorLow.r, colorHigh.r, n, colorPos),
                     GradientChannel(colorLow.g, colorHigh.g, n, colorPos),
                     GradientChannel(colorLow.b, colorHigh.b, n, colorPos), 255};
}

void PuzzleGenerator::MakeEmptyGrid(int width, int height, int lineLength) {
  cells_ = Grid<PuzzleCell>(width, height, PuzzleCell{});
  // Uses the grid's own width, because Grid turns a size that is not positive into 0, while a
  // negative width cast to size_t would be huge.
  currentCellCountOfColumns_.assign(static_cast<size_t>(cells_.width()), 0);
  lineLength_ = lineLength;
  lineCount_ = 0;
  insertedLines_.clear();
}

// Adds at most one line per pass, until limitLineCount passes are done or neither orientation
// fits. The first pass tries a horizontal line. Once one orientation fails, the other is tried
// first until it fails as well.
void PuzzleGenerator::GeneratePuzzleCellArray(int width, int height, int limitLength, int limitLineCount) {
  MakeEmptyGrid(width, height, limitLength);
  bool preferHorizontal = false;
  bool horizontalFailed = false;
  bool verticalFailed = false;
  int nextIndex = 0;
  for (int iteration = 1;; ++iteration) {
    // Alternate while both orientations fit; after a failure try first the one that did not fail last.
    preferHorizontal = (horizontalFailed || verticalFailed) ? verticalFailed : !preferHorizontal;
    // The last insertion changed the column heights, and both position searches read them from
    // currentCellCountOfColumns_.
    computeCellCountOfColumns();
    if (preferHorizontal) {
      std::vector<IntPos> positions = findValidPositionForHorizontalLine(limitLength, nextIndex);
      if (!positions.empty()) {
        insertColorLine(positions, true, limitLength, nextIndex++);
        horizontalFailed = false;
      } else if (positions = findValidPositionForVerticalLine(limitLength); !positions.empty()) {
        insertColorLine(positions, false, limitLength, nextIndex++);
        verticalFailed = false;
        // The failure is recorded even though a line went in, so the next pass starts with the
        // vertical orientation.
        horizontalFailed = true;
      } else {
        horizontalFailed = verticalFailed = true;
      }
    } else {
      std::vector<IntPos> positions = findValidPositionForVerticalLine(limitLength);
      if (!positions.empty()) {
        insertColorLine(positions, false, limitLength, nextIndex++);
        verticalFailed = false;
      } else if (positions = findValidPositionForHorizontalLine(limitLength, nextIndex); !positions.empty()) {
        insertColorLine(positions, true, limitLength, nextIndex++);
        horizontalFailed = false;
        verticalFailed = true;
      } else {
        horizontalFailed = verticalFailed = true;
      }
    }
    lineCount_ = nextIndex;
    // At least one pass runs, because the limit is tested after the insertion.
    if (iteration >= limitLineCount || (horizontalFailed && verticalFailed)) break;
  }
}

bool PuzzleGenerator::GeneratePuzzleCellArrayFromLevelGeneratingRecord(const LevelGeneratingRecord& lr) {
  std::variant<CheckedLayout, std::string> checked = CheckedLayout::Check(lr);
  if (const std::string* error = std::get_if<std::string>(&checked)) {
    Log("[GameCanvasManager][GeneratePuzzleCellArrayFromLevelGeneratingRecord] Invalid layout: " + *error);
    return false;
  }
  GeneratePuzzleCellArrayFromLevelGeneratingRecord(std::get<CheckedLayout>(checked));
  return true;
}

void PuzzleGenerator::GeneratePuzzleCellArrayFromLevelGeneratingRecord(const CheckedLayout& layout) {
  const LevelGeneratingRecord& lr = layout.record();
  MakeEmptyGrid(lr.puzzleWidth, lr.puzzleHeight, lr.lineLength);
  // Every insertion fits: the layout was checked as a whole.
  for (size_t i = 0; i < lr.lines.size(); ++i) {
    const LevelGeneratingLine& line = lr.lines[i];
    // The line's place in the record becomes its colour index, so zero-length entries still use up
    // a number.
    insertColorLineFromLevelGeneratingLine(line.posX, line.posY, line.isHorizontal, line.lineLength, line.color1,
                                           line.color2, static_cast<int>(i));
  }
  lineCount_ = static_cast<int>(lr.lines.size());
}

// Counts up to the first empty cell, which is the height only because columns never have gaps.
int PuzzleGenerator::ColumnHeight(int x) const {
  int h = 0;
  while (h < cells_.height() && !cells_.at(x, h).IsEmpty()) ++h;
  return h;
}

void PuzzleGenerator::computeCellCountOfColumns() {
  currentCellCountOfColumns_.resize(static_cast<size_t>(cells_.width()));
  for (int x = 0; x < cells_.width(); ++x) currentCellCountOfColumns_[static_cast<size_t>(x)] = ColumnHeight(x);
}

// Lists each row where a vertical line can enter a column, from the floor to just above the top
// cell. In a grid 10 high, a column of 6 cells takes a line of 3 at rows 0 to 6, which makes 7
// positions; a column of 8 cells takes none.
std::vector<IntPos> PuzzleGenerator::findValidPositionForVerticalLine(int limitLength) const {
  std::vector<IntPos> positions;
  if (limitLength < 1) return positions;
  const int height = cells_.height();
  for (int x = 0; x < cells_.width() && x < static_cast<int>(currentCellCountOfColumns_.size()); ++x) {
    const int h = currentCellCountOfColumns_[static_cast<size_t>(x)];
    if (h + limitLength > height) continue;
    for (int y = 0; y <= h; ++y) positions.emplace_back(x, y);
  }
  return positions;
}

// Lists the leftmost cells of the horizontal lines that fit. Every covered column needs a free
// cell and support directly below the row, and the insertion must not split an existing line.
std::vector<IntPos> PuzzleGenerator::findValidPositionForHorizontalLine(int limitLength,
                                                                        int currentInsertingColorIndex) {
  std::vector<IntPos> positions;
  const int width = cells_.width();
  const int height = cells_.height();
  if (limitLength < 1 || limitLength > width || static_cast<int>(currentCellCountOfColumns_.size()) != width) {
    return positions;
  }
  // One stamp per line index placed so far. A line is in the current set when its stamp equals
  // stamp_, so raising stamp_ empties the set without clearing the array.
  collectedStamp_.resize(static_cast<size_t>(std::max({currentInsertingColorIndex, lineCount_, 0})), 0);
  auto blocked = [&](int x, int y) {
    return currentCellCountOfColumns_[static_cast<size_t>(x)] == height || (y > 0 && cells_.at(x, y - 1).IsEmpty());
  };
  auto collected = [&](int index) {
    return index >= 0 && index < static_cast<int>(collectedStamp_.size()) &&
           collectedStamp_[static_cast<size_t>(index)] == stamp_;
  };
  for (int y = 0; y < height; ++y) {
    for (int k = 0; k + limitLength <= width; ++k) {
      bool refused = false;
      for (int c = k; c < k + limitLength && !refused; ++c) refused = blocked(c, y);
      if (refused) continue;
      // Lines with cells below row y must not also have cells at or above it in these
      // columns: the insertion would separate them.
      if (++stamp_ == 0) {
        std::fill(collectedStamp_.begin(), collectedStamp_.end(), 0);
        stamp_ = 1;
      }
      for (int c = k; c < k + limitLength; ++c) {
        for (int r = 0; r < y; ++r) {
          const int index = cells_.at(c, r).innerIndex;
          if (index >= 0 && index < static_cast<int>(collectedStamp_.size())) {
            collectedStamp_[static_cast<size_t>(index)] = stamp_;
          }
        }
      }
      for (int c = k; c < k + limitLength && !refused; ++c) {
        // Stops at the first empty cell, as nothing lies above it. For a vertical line in rows 0
        // to 2, row 1 is refused because the line is on both sides of the cut, while rows 0 and 3
        // do not split it.
        for (int r = y; r < height && !cells_.at(c, r).IsEmpty() && !refused; ++r) {
          refused = collected(cells_.at(c, r).innerIndex);
        }
      }
      if (!refused) positions.emplace_back(k, y);
    }
  }
  return positions;
}

void PuzzleGenerator::insertColorLine(std::vector<IntPos>& validPosList, bool isHorizontal, int lineLength,
                                      int colorIndex) {
  if (validPosList.empty()) return;
  // Shuffling the caller's list and taking its front is how the random position is picked; the
  // list's order is lost.
  RandomNumExtensions::Shuffle(validPosList);
  const IntPos p = validPosList.front();
  // Raised before the colour is drawn, so the index counts even when no cells are written.
  lineCount_ = std::max(lineCount_, colorIndex + 1);
  const ColorLineInfo info = colors_.GetNewColorLineInfo(lineLength);
  if (info.len < 2) {
    // The index is used up without cells; a zero-length entry keeps later indices on replay.
    insertedLines_.emplace_back(p.x, p.y, isHorizontal, 0, info.color1, info.color2);
    return;
  }
  ShiftAndFill(p.x, p.y, isHorizontal, lineLength, info.color1, info.color2, colorIndex);
  insertedLines_.emplace_back(p.x, p.y, isHorizontal, lineLength, info.color1, info.color2);
}

bool PuzzleGenerator::insertColorLineFromLevelGeneratingLine(int posX, int posY, bool isHorizontal, int lineLength,
                                                             const IntColor& color1, const IntColor& color2,
                                                             int colorIndex) {
  // Checked against the grid as it stands now, before any member changes, so a refused line leaves
  // the cells, the count and the log alone.
  const auto error = LineFitError(cells_.width(), cells_.height(), posX, posY, isHorizontal, lineLength,
                                  [this](int x) { return ColumnHeight(x); });
  if (error) {
    Log("[GameCanvasManager][insertColorLineFromLevelGeneratingLine] Line does not fit: " +
        Describe(colorIndex, posX, posY, isHorizontal, lineLength) + " " + *error);
    return false;
  }
  lineCount_ = std::max(lineCount_, colorIndex + 1);
  if (lineLength > 0) ShiftAndFill(posX, posY, isHorizontal, lineLength, color1, color2, colorIndex);
  insertedLines_.emplace_back(posX, posY, isHorizontal, lineLength, color1, color2);
  return true;
}

// Opens a gap at the position and writes the gradient into it. The caller must have made sure
// there is room: whatever stands in the topmost rows of a column is overwritten.
void PuzzleGenerator::ShiftAndFill(int posX, int posY, bool isHorizontal, int lineLength, const IntColor& colorLow,
                                   const IntColor& colorHigh, int colorIndex) {
  const int height = cells_.height();
  if (isHorizontal) {
    for (int colorPos = 0; colorPos < lineLength; ++colorPos) {
      const int c = posX + colorPos;
      // Runs from the top down so that each cell is copied before it is overwritten.
      for (int r = height - 2; r >= posY; --r) cells_.at(c, r + 1) = cells_.at(c, r);
      cells_.at(c, posY) = PuzzleCell{getColorFromPos(colorLow, colorHigh, lineLength, colorPos), colorIndex};
    }
    return;
  }
  // With height 8, posY 2 and length 3, rows 7, 6 and 5 take the cells of rows 4, 3 and 2, and the
  // loop below then fills rows 2 to 4.
  for (int r = height - 1; r >= posY + lineLength; --r) cells_.at(posX, r) = cells_.at(posX, r - lineLength);
  for (int colorPos = 0; colorPos < lineLength; ++colorPos) {
    cells_.at(posX, posY + colorPos) =
        PuzzleCell{getColorFromPos(colorLow, colorHigh, lineLength, colorPos), colorIndex};
  }
}

// Replays only the column heights, not the cells, to find the first line that does not fit. Lines
// are judged in order, since each may rest on those before it.
std::optional<std::string> PuzzleGenerator::FindRecordError(const LevelGeneratingRecord& record) {
  const int width = record.puzzleWidth;
  const int height = record.puzzleHeight;
  // Has to come first, because the width sizes the array of heights below.
  if (!SizeOk(width, height)) {
    return "grid " + std::to_string(width) + " x " + std::to_string(height) + " is not 1 to " +
           std::to_string(kMaxBoardSide) + " cells on each side";
  }
  std::vector<int> heights(static_cast<size_t>(width), 0);
  for (size_t i = 0; i < record.lines.size(); ++i) {
    const LevelGeneratingLine& l = record.lines[i];
    const auto error = LineFitError(width, height, l.posX, l.posY, l.isHorizontal, l.lineLength,
                                    [&](int x) { return heights[static_cast<size_t>(x)]; });
    if (error) return Describe(static_cast<int>(i), l.posX, l.posY, l.isHorizontal, l.lineLength) + " " + *error;
    if (l.lineLength == 0) continue;
    if (l.isHorizontal) {
      for (int c = l.posX; c < l.posX + l.lineLength; ++c) heights[static_cast<size_t>(c)] += 1;
    } else {
      // Cannot overflow, as LineFitError has just shown that the sum is within the grid's height.
      heights[static_cast<size_t>(l.posX)] += l.lineLength;
    }
  }
  return std::nullopt;
}

LevelGeneratingRecord PuzzleGenerator::ToLevelGeneratingRecord(int timeLimitInSeconds) const {
  return LevelGeneratingRecord(cells_.width(), cells_.height(), lineLength_, timeLimitInSeconds, insertedLines_);
}

std::optional<LevelGeneratingRecord> PuzzleGenerator::Generate(int width, int height, int limitLength,
                                                               int limitLineCount, uint64_t seed) {
  if (limitLength < 3 || limitLineCount < 1 || !SizeOk(width, height)) {
    Log("[PuzzleGenerator][Generate] Invalid setting");
    return std::nullopt;
  }
  try {
    // Seeding comes before the colour sequence is built, so that anything random in building it
    // already follows the seed.
    ThreadSafeRandom::Seed(seed);
    ColorPoolSequence colors;
    PuzzleGenerator generator(colors);
    generator.GeneratePuzzleCellArray(width, height, limitLength, limitLineCount);
    // The countdown is not the generator's concern, so the record carries 0 for it.
    return generator.ToLevelGeneratingRecord(0);
  } catch (const std::exception& e) {
    Log(std::string("[PuzzleGenerator][Generate] Exception occurred: ") + e.what());
    return std::nullopt;
  }
}

// Returns either the finished grid or an error text, and turns exceptions into such a text too.
// The generator needs a colour sequence to be constructed, but replaying draws nothing from it,
// since the colours come from the record.
PuzzleGenerator::ReplayResult PuzzleGenerator::Replay(const LevelGeneratingRecord& record) {
  try {
    std::variant<CheckedLayout, std::string> checked = CheckedLayout::Check(record);
    if (std::string* error = std::get_if<std::string>(&checked)) return ReplayResult{std::nullopt, std::move(*error)};
    ColorPoolSequence colors;
    PuzzleGenerator generator(colors);
    generator.GeneratePuzzleCellArrayFromLevelGeneratingRecord(std::get<CheckedLayout>(checked));
    return ReplayResult{generator.cells_, {}};
  } catch (const std::exception& e) {
    return ReplayResult{std::nullopt, std::string("exception: ") + e.what()};
  }
}

}  // namespace quorvel
