#include <gtest/gtest.h>

#include "shop/MainShopDay.h"
#include "shop/ShopFixture.h"

namespace quorvel::testing {
namespace {

// The next boundary is strictly later than the given time, so midnight itself yields a full day.
// Part seconds round up: 1500 ms after midnight leaves 86398.5 s, given as 86399.
TEST(MainShopDay, BoundaryAndCountdownAroundMidnightUtc8) {
  struct Case {
    const char* what;
    int64_t t;
    int64_t nextBoundary;
    float countdown;
  } cases[] = {
      {"exactly at midnight", kMidnight, kMidnight + kDay, 86400},
      {"1 ms after", kMidnight + 1, kMidnight + kDay, 86400},
      {"1500 ms after", kMidnight + 1500, kMidnight + kDay, 86399},
      {"1 ms before", kMidnight - 1, kMidnight, 1},
      {"one day later", kMidnight + kDay + 1, kMidnight + 2 * kDay, 86400},
      {"16:00 UTC is midnight UTC+8", kMidnight - 8 * 3600000LL + 8 * 3600000LL, kMidnight + kDay, 86400},
  };
  // For kMidnight the closed form shifts by 8 h to 1766448000000, which is exactly 20445 days; day
  // 20446 shifted back is kMidnight + kDay.
  for (const Case& c : cases) {
    EXPECT_EQ(MainShopDay::NextBoundary(c.t), c.nextBoundary) << c.what;
    EXPECT_EQ(MainShopDay::CountdownSeconds(c.t), c.countdown) << c.what;
    // The closed-form rule for positive times.
    EXPECT_EQ(MainShopDay::NextBoundary(c.t), ((c.t + 28800000) / 86400000 + 1) * 86400000 - 28800000) << c.what;
  }
  // The midnight is 16:00 UTC of the day before.
  EXPECT_EQ((kMidnight / 1000) % 86400, 16 * 3600);
}

TEST(MainShopDay, SavedBoundaryDecidesTheDay) {
  const std::string boundary = std::to_string(kMidnight);
  EXPECT_TRUE(MainShopDay::IsSameDay(boundary, kMidnight - 1));
  EXPECT_FALSE(MainShopDay::IsSameDay(boundary, kMidnight)) << "the boundary itself starts a new day";
  EXPECT_FALSE(MainShopDay::IsSameDay(boundary, kMidnight + 1));
  for (const char* unreadable : {"-1", "", "abc", "12x", " 12", "99999999999999999999", "1.5e12"})
    EXPECT_FALSE(MainShopDay::IsSameDay(unreadable, 1000)) << unreadable;
  // A boundary can lie at most a day ahead of a good server time; one further ahead
  // (left by a server that once answered the year 3000) starts a new day.
  EXPECT_TRUE(MainShopDay::IsSameDay(boundary, kMidnight - kDay));
  EXPECT_FALSE(MainShopDay::IsSameDay(boundary, kMidnight - kDay - 1));
  EXPECT_FALSE(MainShopDay::IsSameDay("32503680000000", kMidnight));
}

TEST(MainShopDay, CountdownShowsWholeSecondsRoundedUp) {
  struct Case {
    float seconds;
    const char* shown;
  } cases[] = {{125.2f, "00:02:06"}, {86400, "24:00:00"}, {86399.5f, "24:00:00"}, {3600, "01:00:00"},
               {59.01f, "00:01:00"}, {0.001f, "00:00:01"}, {36000, "10:00:00"}};
  // 125.2 s rounds up to 126 s, shown as 00:02:06. Hours do not wrap at a day, so 86399.5 gives
  // 24:00:00.
  for (const Case& c : cases) EXPECT_EQ(MainShopDay::FormatCountdown(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace quorvel::testing
