// The operator's report, run as the real program on a database the test fills.
#include <gtest/gtest.h>

#include "DailyStore.h"
#include "EventStore.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {
namespace {

// Milliseconds since the epoch. Noon leaves twelve hours to either midnight, so an event stamped
// with it falls clearly inside one UTC day.
constexpr int64_t day1 = 1797940800000;  // 2026-12-22 12:00 UTC
constexpr int64_t day2 = day1 + 86400000;

// Fills one database file through both stores, then runs the report on it as a separate process
// and compares the whole text, so column widths, row order and blank lines count as well as the
// numbers.
TEST(ReportCommandTest, PrintsEventsPerDayAndNameAndTheLevelFunnel) {
  test::TempDir dir;
  const std::string db = dir.File("events.db");
  {
    // The block ends the lifetime of both store handles before the report's process opens the
    // file.
    std::string error;
    const auto store = EventStore::Open(db, EventStore::OpenMode::CreateIfMissing, error);
    ASSERT_NE(store, nullptr) << error;
    // Level 2 is started on both days, which the funnel adds up to 2 started, 1 finished and 1
    // failed. RetryLevel also carries a level but has no funnel column; it shows only in the
    // events table.
    ASSERT_TRUE(store->AddEvents({"install-A",
                                  {{1, "StartLevel", day1, {{"level", "1"}}},
                                   {2, "LevelFinished", day1, {{"level", "1"}}},
                                   {3, "StartLevel", day1, {{"level", "2"}}},
                                   {4, "LevelFailed", day2, {{"level", "2"}}},
                                   {5, "RetryLevel", day2, {{"from", "LevelFailedPanel"}, {"level", "2"}}},
                                   {6, "StartLevel", day2, {{"level", "2"}}},
                                   {7, "LevelFinished", day2, {{"level", "2"}}},
                                   {8, "GiveUs5Stars(Android)", day2, {}}}})
                    .ok);
    // Sequence number 1 is used again by a second install and must still count: day2 gets 2
    // StartLevel rows and the total is 8 + 1 = 9. Level 12 shows that levels sort as numbers,
    // since as text it would come before 2.
    ASSERT_TRUE(store->AddEvents({"install-B", {{1, "StartLevel", day2, {{"level", "12"}}}}}).ok);
    // With a single creative in the catalogue, the report's row is known in advance although
    // ServeAd is never told which creative to pick.
    ASSERT_TRUE(store->PutAdCatalogue({{"unit-r", "rewarded"}},
                                      {{"dotline", "Dotline", "", "Get it", "", "#3F8FD2", "#173A66", 15}}));
    const std::string impression = "0123456789abcdef0123456789abcdef";
    // The id ties the serving to the two events after it. No click is recorded, so the row reads
    // 1, 1, 0, 1.
    ASSERT_TRUE(store->ServeAd("install-A", "unit-r", "rewarded", impression, day2));
    ASSERT_EQ(store->RecordAdEvent("install-A", impression, "impression", day2), AdEventOutcome::Recorded);
    ASSERT_EQ(store->RecordAdEvent("install-A", impression, "rewarded", day2), AdEventOutcome::Recorded);
    const auto daily = DailyStore::Open(db, error);
    ASSERT_NE(daily, nullptr) << error;
    ASSERT_EQ(daily->Register("install-A", day1), std::optional<bool>(true));
    // The challenge day is a count of days since the epoch: 20809 is 2026-12-22, so 20822 is
    // 2027-01-04. The report files the score under that number, not under the day1 timestamp
    // stored with it.
    ASSERT_EQ(daily->PutScore({20822, "install-A", 4300, 300, 0, 10, 0, 60000, day1}), DailyStore::Put::Kept);
    ASSERT_TRUE(daily->CountRefusal(20822, "score-mismatch"));
    // A day with a refusal and no score still gets its own row, with 0 scored.
    ASSERT_TRUE(daily->CountRefusal(20823, "impossible"));
  }
  std::string out;
  std::string err;
  ASSERT_EQ(test::ServerProcess::RunToEnd({"report", "--db", db}, out, err), 0) << err;
  EXPECT_EQ(out,
            "Events per day (UTC) and name\n"
            "  day         event                     count\n"
            "  2026-12-22  LevelFinished                 1\n"
            "  2026-12-22  StartLevel                    2\n"
            "  2026-12-23  GiveUs5Stars(Android)         1\n"
            "  2026-12-23  LevelFailed                   1\n"
            "  2026-12-23  LevelFinished                 1\n"
            "  2026-12-23  RetryLevel                    1\n"
            "  2026-12-23  StartLevel                    2\n"
            "  total                                     9\n"
            "\n"
            "Level funnel (StartLevel, LevelFinished, LevelFailed by \"level\")\n"
            "   level   started  finished    failed\n"
            "       1         1         1         0\n"
            "       2         2         1         1\n"
            "      12         1         0         0\n"
            "   total         4         2         1\n"
            "\n"
            "House adverts (served, impressions, clicks, rewarded views by unit and creative)\n"
            "  unit    creative    served  impressions    clicks  rewarded\n"
            "  unit-r  dotline          1            1         0         1\n"
            "  total                    1            1         0         1\n"
            "\n"
            "Daily challenge (scores kept after the replay, submissions refused)\n"
            "  day           scored   refused\n"
            "  2027-01-04         1         1\n"
            "  2027-01-05         0         1\n");
  EXPECT_EQ(err, "");
}

// Having nothing to report is a success: the exit code stays 0.
TEST(ReportCommandTest, AnEmptyDatabaseSaysSo) {
  test::TempDir dir;
  const std::string db = dir.File("events.db");
  std::string error;
  // Creates the database and keeps no handle. No DailyStore is opened here, yet the daily section
  // must still print.
  ASSERT_NE(EventStore::Open(db, EventStore::OpenMode::CreateIfMissing, error), nullptr) << error;
  std::string out;
  std::string err;
  ASSERT_EQ(test::ServerProcess::RunToEnd({"report", "--db", db}, out, err), 0) << err;
  // Each section keeps its heading, and a single line stands in for the column titles, rows and
  // total.
  EXPECT_EQ(out,
            "Events per day (UTC) and name\n  no events\n\n"
            "Level funnel (StartLevel, LevelFinished, LevelFailed by \"level\")\n  no level events\n\n"
            "House adverts (served, impressions, clicks, rewarded views by unit and creative)\n  no adverts served\n\n"
            "Daily challenge (scores kept after the replay, submissions refused)\n  no submissions\n");
}

}  // namespace
}  // namespace quorvel
