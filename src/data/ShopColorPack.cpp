/*
 * Fills a pack from three index lists and a price; inside each initialiser's parentheses the name
 * means the parameter, not the field.
 */
#include "data/ShopColorPack.h"

namespace quorvel {

ShopColorPack::ShopColorPack(const std::vector<int>& colorIndex_S, const std::vector<int>& colorIndex_M,
                             const std::vector<int>& colorIndex_L, int price)
    : colorIndex_S(colorIndex_S), colorIndex_M(colorIndex_M), colorIndex_L(colorIndex_L), price(price) {}

}  // namespace quorvel
