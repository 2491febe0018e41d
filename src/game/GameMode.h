#pragma once
#include <cstdint>

namespace quorvel {

// The way levels are played; several operations act only in BasicMode.
enum class GameMode : int32_t {
  BasicMode = 0,
  // The board of the day: no level, no rewards, one scored attempt a day.
  DailyMode = 1,
};

}  // namespace quorvel
