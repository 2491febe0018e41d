#pragma once
// Looks for a dead end: a state the player can reach with lines left and none of
// them clearable. The search follows only a stubborn set of clears in each state
// (clears that cannot be disturbed by the ones left out), which still reaches every
// dead end the full game can reach, so a finished search proves there is none.
// When the states outgrow the budget it falls back to random playouts.
#include <cstdint>
#include <vector>

#include "levelgen/ClearingSpace.h"

namespace quorvel {

struct DeadEndResult {
  bool exhaustive = false;      // every state that matters was visited
  uint64_t states = 0;          // states visited by the exhaustive search
  uint64_t playouts = 0;        // random games played when it was not exhaustive
  bool deadEndFound = false;
  LineMask deadEnd = 0;         // the lines left in the dead end found
  std::vector<int> clearOrder;  // clears that lead there from the start
};

class DeadEndSearch {
 public:
  struct Options {
    uint64_t stateBudget = 300000;
    uint64_t playouts = 3000;
    uint64_t seed = 1;
  };

  static DeadEndResult Run(const ClearingSpace& space, const Options& options);
  static DeadEndResult Run(const ClearingSpace& space) { return Run(space, Options{}); }

  // The clearable lines of a stubborn set in the state remaining: following only these
  // keeps every dead end reachable. Empty exactly when nothing is clearable.
  static LineMask StubbornClears(const ClearingSpace& space, LineMask remaining);

 private:
  static bool Exhaustive(const ClearingSpace& space, uint64_t budget, DeadEndResult& result);
  static void Playouts(const ClearingSpace& space, const Options& options, DeadEndResult& result);
};

}  // namespace quorvel
