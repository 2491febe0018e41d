/*
 * Takes the tighter of the two directions as the cell side: 13 columns across 1080 units allow no
 * more than 83.
 */
#include "levelgen/ScreenFit.h"

#include <algorithm>

namespace quorvel {

float ScreenFit::CellSize(int width, int height) const {
  if (width < 1 || height < 1) return 0;
  return std::min(AreaWidth() / static_cast<float>(width), AreaHeight() / static_cast<float>(height));
}

}  // namespace quorvel
