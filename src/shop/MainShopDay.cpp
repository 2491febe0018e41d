#include "shop/MainShopDay.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quorvel {

std::optional<int64_t> MainShopDay::ParseInt64(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

bool MainShopDay::IsSameDay(const std::string& savedBoundary, int64_t t) {
  const std::optional<int64_t> n = ParseInt64(savedBoundary);
  // No real day ends more than a day ahead: such a boundary came from a bad clock.
  return n && *n >= 0 && t < *n && *n - t <= msPerDay;
}

int64_t MainShopDay::NextBoundary(int64_t t) {
  // Floor division, so a time before the epoch still lands on a midnight.
  const int64_t local = t + fixedTimeZoneMilliSeconds;
  int64_t day = local / msPerDay;
  if (local % msPerDay < 0) --day;
  return (day + 1) * msPerDay - fixedTimeZoneMilliSeconds;
}

double MainShopDay::CountdownSeconds(int64_t t) {
  const int64_t s = (t + fixedTimeZoneMilliSeconds) / 1000;
  int64_t into = s % secondsPerDay;
  if (into < 0) into += secondsPerDay;
  return static_cast<double>(secondsPerDay - into);
}

std::string MainShopDay::FormatCountdown(double countdownSeconds) {
  // A NaN or a huge value from a bad frame time still formats as a real clock.
  double up = std::ceil(countdownSeconds);
  if (!(up >= 0)) up = 0;
  if (up > 1e9) up = 1e9;
  const int64_t s = static_cast<int64_t>(up);
  const int64_t h = s / 3600;
  const int64_t mm = s / 60 - h * 60;
  const int64_t ss = s % 60;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(mm),
                static_cast<long long>(ss));
  return buf;
}

}  // namespace quorvel
