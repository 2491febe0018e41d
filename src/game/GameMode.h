#pragma once
#include <cstdint>

namespace quorvel {

// The way levels are played; several operations act only in BasicMode.
enum class GameMode : int32_t {
  BasicMode = 0,
};

}  // namespace quorvel
