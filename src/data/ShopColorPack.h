#pragma once
#include <vector>

namespace quorvel {

// A colour pack of the shop: colour indices per size class and the price in diamonds.
class ShopColorPack {
 public:
  std::vector<int> colorIndex_S;
  std::vector<int> colorIndex_M;
  std::vector<int> colorIndex_L;
  int price = 20;

  ShopColorPack() = default;
  // Keeps its own copies of the arrays, so the caller's arrays may change afterwards.
  ShopColorPack(const std::vector<int>& colorIndex_S, const std::vector<int>& colorIndex_M,
                const std::vector<int>& colorIndex_L, int price);

  bool operator==(const ShopColorPack&) const = default;
};

}  // namespace quorvel
