#pragma once
// What a stored layout may ask of the game: the bounds the level tool designs within
// and the game accepts. A board must fit the game view of a 1080 x 1920 portrait
// screen (less the top bar, the hint strip and the banner: 1080 x 1230 units) with
// cells of at least 90 units; its countdown must fit the display. Both the game and
// tools/levelgen read them from here.
#include <optional>
#include <string>

#include "board/LevelGeneratingRecord.h"

namespace quorvel {

struct LayoutLimits {
  // The portrait game view's own bands around the board (layout units): the top bar,
  // the hint strip below it, and the banner space (a 320 x 50 banner across 1080, 168.75).
  static constexpr float kTopBarHeight = 330;
  static constexpr float kHintStripHeight = 190;
  static constexpr float kBannerSpace = 170;
  static constexpr float kAreaWidth = 1080;
  static constexpr float kAreaHeight = 1920 - kTopBarHeight - kHintStripHeight - kBannerSpace;  // 1230
  static constexpr float kMinCellSize = 90;
  static constexpr int kMaxWidth = static_cast<int>(kAreaWidth / kMinCellSize);    // 12
  static constexpr int kMaxHeight = static_cast<int>(kAreaHeight / kMinCellSize);  // 13
  static constexpr int kMinLineLength = 3;
  static constexpr int kMaxLineLength = kMaxHeight > kMaxWidth ? kMaxHeight : kMaxWidth;
  static constexpr int kMinTimeLimit = 1;
  static constexpr int kMaxTimeLimit = 3600;
  // Every cell of the board in a line of its own.
  static constexpr int kMaxLines = kMaxWidth * kMaxHeight;
  static constexpr int kMaxColorChannel = 255;

  // The first field outside its bound, as "puzzleWidth 1024 is not within 1 to 12";
  // nullopt when every field is within. Whether the lines fit the grid is
  // PuzzleGenerator::FindRecordError's question.
  static std::optional<std::string> FindProblem(const LevelGeneratingRecord& record);
};

}  // namespace quorvel
