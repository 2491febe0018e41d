#pragma once
// The region being painted: its size class and its number within the class.
#include <cstdint>

#include "data/ColorType.h"

namespace quorvel {

class BrushItem {
 public:
  BrushType brushType = BrushType::L;
  std::int32_t brushTypeIndex = 0;

  BrushItem() = default;
  BrushItem(BrushType brushType, std::int32_t brushTypeIndex) : brushType(brushType), brushTypeIndex(brushTypeIndex) {}
  bool operator==(const BrushItem&) const = default;
};

}  // namespace quorvel
