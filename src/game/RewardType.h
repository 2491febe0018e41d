#pragma once
#include <cstdint>

namespace quorvel {

// What the rewarded video being watched pays.
enum class RewardType : int32_t {
  None = 0,
  GetDiamond = 1,
  GetHint = 2,
  GetColorBrush = 3,
  AddSeconds = 4,
};

}  // namespace quorvel
