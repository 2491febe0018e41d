#pragma once
#include <cstdint>

namespace quorvel {

// How a level stands on the map, computed afresh from the saved values.
enum class LevelState : int32_t {
  Invalid = 0,  // outside the tables, or its state could not be read
  Lock = 1,
  Passed = 2,
  NotPass = 3,
};

}  // namespace quorvel
