#pragma once
// Which server times the game believes. A clock that answers a time before this
// program was built, or more than ten years after, is broken; trusting it would fix
// the shop's day far in the past or the future.
#include <cstdint>

namespace quorvel {

class ServerTime {
 public:
  static constexpr int64_t msPerDay = 86400000;
  // Ten years, leap days included.
  static constexpr int64_t saneYearsMs = 3653 * msPerDay;

  // 00:00 UTC of the day this file was compiled, in Unix milliseconds.
  static int64_t BuildDayMs();
  // The window: from a day before the build's date (a compiler's local date may run
  // ahead of UTC) to ten years after it.
  static int64_t EarliestMs();
  static int64_t LatestMs();
  static bool IsSane(int64_t unixMs);
  // The day of "Mmm dd yyyy" (the compiler's date) in Unix milliseconds; -1 when malformed.
  static int64_t DayOfCompilerDate(const char* date);
};

}  // namespace quorvel
