#pragma once
// The end colours of generated lines: one shuffled pass through the colour pool,
// two texts per line without replacement, continued from board to board and
// rebuilt when used up.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "board/ColorLineInfo.h"

namespace quorvel {

class ColorPoolSequence {
 public:
  static constexpr int kPoolSize = 240;
  static const std::array<std::string_view, kPoolSize> colorStrPool;

  // The pass the game's generated boards share for the whole run of the program.
  static ColorPoolSequence& Shared();

  // (lineLength, two fresh pool colours); defaultColorLineInfo with a log line on failure.
  ColorLineInfo GetNewColorLineInfo(int32_t lineLength);
  // The first currentColorPoolLength pool texts, shuffled.
  std::vector<std::string_view> GenerateRandomColorList() const;

  // Absent until the first line asks for colours.
  const std::optional<std::vector<std::string_view>>& currentRandomColorList() const { return currentRandomColorList_; }
  int32_t currentColorPoolLength() const { return currentColorPoolLength_; }

 private:
  std::optional<std::vector<std::string_view>> currentRandomColorList_;
  int32_t currentColorPoolLength_ = 0;
};

}  // namespace quorvel
