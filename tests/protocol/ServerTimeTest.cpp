/*
 * Pins how the compiler's build date becomes the start of the window in which a server time is
 * believed. The date text is first turned into milliseconds at midnight UTC, or -1 if malformed,
 * then the window's two ends are probed from both sides.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "protocol/ServerTime.h"

namespace quorvel {
namespace {

TEST(ServerTime, CompilerDatesBecomeTheirDayInUtc) {
  struct Case {
    const char* date;
    int64_t ms;
  };
  const Case cases[] = {
      {"Jan  1 1970", 0},
      {"Jan  3 2027", 1798934400000},
      {"Dec 31 2026", 1798675200000},
      {"Feb 29 2028", 1835395200000},
      {"Feb 30 2027", -1},
      {"Foo  1 2027", -1},
      {"Jan 1 2027", -1},
      {"Jan  1 20x7", -1},
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ServerTime::DayOfCompilerDate(c.date), c.ms) << c.date;
  EXPECT_EQ(ServerTime::DayOfCompilerDate(nullptr), -1);
}

TEST(ServerTime, TheWindowRunsFromTheBuildDayToTenYearsLater) {
  const int64_t build = ServerTime::BuildDayMs();
  ASSERT_GT(build, 0);
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_TRUE(ServerTime::IsSane(now)) << "this machine's clock is outside the window of its own build";
  EXPECT_TRUE(ServerTime::IsSane(build));
  EXPECT_TRUE(ServerTime::IsSane(ServerTime::EarliestMs()));
  EXPECT_FALSE(ServerTime::IsSane(ServerTime::EarliestMs() - 1));
  // Ten years hold at least two leap days, so 10 * 365 + 2 = 3652 days must still be inside.
  EXPECT_TRUE(ServerTime::IsSane(build + 3652 * ServerTime::msPerDay));
  EXPECT_FALSE(ServerTime::IsSane(ServerTime::LatestMs() + 1));
  // The year 3000, a time of 10^18 and the epoch.
  for (int64_t bad : {int64_t{32503680000000}, int64_t{1000000000000000000}, int64_t{0}, int64_t{-1}})
    EXPECT_FALSE(ServerTime::IsSane(bad)) << bad;
}

}  // namespace
}  // namespace quorvel
