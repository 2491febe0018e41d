#pragma once
// The main shop's day: it starts at 00:00 UTC+8 by the server's clock. Plain
// arithmetic on the server time in Unix milliseconds; the device clock never enters.
#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

class MainShopDay {
 public:
  static constexpr int64_t fixedTimeZoneMilliSeconds = 28800000;
  static constexpr int64_t msPerDay = 86400000;
  static constexpr int64_t secondsPerDay = 86400;

  // A whole signed 64-bit decimal text (optional sign, digits only), else nullopt.
  static std::optional<int64_t> ParseInt64(const std::string& text);
  // The saved boundary still lies ahead of the server time t, by a day at most: the
  // offers stay. One further ahead is reset, so a bad answer cannot freeze the day.
  static bool IsSameDay(const std::string& savedBoundary, int64_t t);
  // The next midnight of UTC+8 after t, in Unix milliseconds (t > 0).
  static int64_t NextBoundary(int64_t t);
  // Whole seconds left until that midnight, rounded up: 1 .. 86400.
  static double CountdownSeconds(int64_t t);
  // H:MM:SS of the countdown, seconds rounded up ("24:00:00" for 86400).
  static std::string FormatCountdown(double countdownSeconds);
};

}  // namespace quorvel
