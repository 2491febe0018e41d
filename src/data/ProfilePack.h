#pragma once
#include <vector>

namespace quorvel {

// Profile pictures plus colours unlocked together, sold in the shop or paid as a level reward.
class ProfilePack {
 public:
  std::vector<int> profileIndex;
  std::vector<int> colorIndex_S;
  std::vector<int> colorIndex_M;
  std::vector<int> colorIndex_L;
  int price = 20;

  ProfilePack() = default;
  // Keeps its own copies of the arrays.
  ProfilePack(const std::vector<int>& profileIndex, const std::vector<int>& colorIndex_S,
              const std::vector<int>& colorIndex_M, const std::vector<int>& colorIndex_L, int price);

  bool operator==(const ProfilePack&) const = default;
};

}  // namespace quorvel
