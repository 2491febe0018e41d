#pragma once
// A midnight of the shop's day (00:00 UTC+8) that the game takes for a server time:
// two days after the day it was built, well inside the window it accepts.
#include <cstdint>

#include "protocol/ServerTime.h"

namespace quorvel::support {

inline int64_t SaneShopMidnight() {
  // The build's day starts at 00:00 UTC; 16:00 UTC is the next midnight of UTC+8.
  return ServerTime::BuildDayMs() + 2 * ServerTime::msPerDay - 8 * 3600000LL;
}

}  // namespace quorvel::support
