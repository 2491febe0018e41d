#pragma once
// One line insertion of a stored layout. (posX, posY) is the line's first cell: the
// leftmost of a horizontal line, the bottom one of a vertical line; color1 is that
// cell's colour and color2 the last cell's.
#include <cstdint>

#include "board/IntColor.h"
#include "platform/base/Json.h"

namespace quorvel {

struct LevelGeneratingLine {
  int32_t posX = 0;
  int32_t posY = 0;
  bool isHorizontal = false;
  int32_t lineLength = 0;
  IntColor color1;
  IntColor color2;

  LevelGeneratingLine() = default;
  LevelGeneratingLine(int32_t posX_, int32_t posY_, bool isHorizontal_, int32_t lineLength_, IntColor color1_,
                      IntColor color2_)
      : posX(posX_),
        posY(posY_),
        isHorizontal(isHorizontal_),
        lineLength(lineLength_),
        color1(color1_),
        color2(color2_) {}
  bool operator==(const LevelGeneratingLine&) const = default;
};

QUORVEL_JSON_RECORD(LevelGeneratingLine, posX, posY, isHorizontal, lineLength, color1, color2)

}  // namespace quorvel
