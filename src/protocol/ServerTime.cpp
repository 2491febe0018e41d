/*
 * Turns the compiler's date into Unix milliseconds once, then derives from it the window that a
 * server time must fall in.
 */
#include "protocol/ServerTime.h"

#include <chrono>
#include <cstring>

namespace quorvel {

int64_t ServerTime::DayOfCompilerDate(const char* date) {
  // The order gives the month number: the index of the match plus one.
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (!date || std::strlen(date) != 11) return -1;
  unsigned month = 0;
  while (month < 12 && std::strncmp(date, months[month], 3) != 0) ++month;
  if (month == 12) return -1;
  auto digit = [date](int i) { return date[i] >= '0' && date[i] <= '9' ? date[i] - '0' : -1; };
  // The compiler pads a one-digit day with a space, so "Mar  5 2024" gives d1 = 0, d2 = 5 and day
  // 5.
  const int d1 = date[4] == ' ' ? 0 : digit(4), d2 = digit(5);
  int year = 0;
  for (int i = 7; i < 11; ++i) {
    if (digit(i) < 0) return -1;
    year = year * 10 + digit(i);
  }
  if (d1 < 0 || d2 < 0) return -1;
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year(year), std::chrono::month(month + 1),
                           std::chrono::day(static_cast<unsigned>(d1 * 10 + d2))};
  // Refuses days the month lacks, such as "Feb 30 2024".
  if (!ymd.ok()) return -1;
  return duration_cast<milliseconds>(sys_days(ymd).time_since_epoch()).count();
}

int64_t ServerTime::BuildDayMs() {
  static const int64_t day = DayOfCompilerDate(__DATE__);
  return day;
}

int64_t ServerTime::EarliestMs() { return BuildDayMs() - msPerDay; }

int64_t ServerTime::LatestMs() { return BuildDayMs() + saneYearsMs; }

// Both ends of the window count as sane.
bool ServerTime::IsSane(int64_t unixMs) { return unixMs >= EarliestMs() && unixMs <= LatestMs(); }

}  // namespace quorvel
