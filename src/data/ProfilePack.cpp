/*
 * Builds a pack from four index lists and a price, all stored as given: empty lists are accepted
 * and indices are not range-checked here.
 */
#include "data/ProfilePack.h"

namespace quorvel {

ProfilePack::ProfilePack(const std::vector<int>& profileIndex, const std::vector<int>& colorIndex_S,
                         const std::vector<int>& colorIndex_M, const std::vector<int>& colorIndex_L, int price)
    : profileIndex(profileIndex),
      colorIndex_S(colorIndex_S),
      colorIndex_M(colorIndex_M),
      colorIndex_L(colorIndex_L),
      price(price) {}

}  // namespace quorvel
