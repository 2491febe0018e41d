#pragma once
// The daily board's calendar: a day runs from 00:00 at UTC+8 (the shop's day), days
// are counted from the Unix epoch, and the challenge's own number counts from its
// first day.
#include <cstdint>

namespace quorvel {

class DailyCalendar {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;
  static constexpr int64_t kDayStartOffsetSeconds = 8 * 3600;
  // 2027-01-01, challenge number 1.
  static constexpr int64_t kFirstDay = 20819;

  // The day holding the moment unixSeconds.
  static constexpr int64_t DayOf(int64_t unixSeconds) {
    const int64_t shifted = unixSeconds + kDayStartOffsetSeconds;
    return shifted >= 0 ? shifted / kSecondsPerDay : -((-shifted + kSecondsPerDay - 1) / kSecondsPerDay);
  }
  // 0 = Monday ... 6 = Sunday (day 0, 1970-01-01, was a Thursday).
  static constexpr int Weekday(int64_t day) { return static_cast<int>(((day + 3) % 7 + 7) % 7); }
  static constexpr int64_t ChallengeNumber(int64_t day) { return day - kFirstDay + 1; }
  // Seconds from unixSeconds until the next day's board.
  static constexpr int64_t SecondsToNextBoard(int64_t unixSeconds) {
    return (DayOf(unixSeconds) + 1) * kSecondsPerDay - kDayStartOffsetSeconds - unixSeconds;
  }
};

}  // namespace quorvel
