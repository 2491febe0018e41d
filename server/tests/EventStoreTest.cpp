// Both engines run the same cases; PostgreSQL is a real server started for this program.
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <atomic>
#include <thread>

#include "EventStore.h"
#include "PostgresEventStore.h"
#include "StoreMaintenance.h"
#include "support/PostgresInstance.h"
#include "support/SharedPostgres.h"
#include "support/ServerProcess.h"
#include "support/TempDir.h"

namespace quorvel {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AnalyticsEvent. Moved into the unnamed namespace below, it would no longer be found and failures
// would print raw bytes.
void PrintTo(const AnalyticsEvent& e, std::ostream* os) {
  *os << "{" << e.seq << ", " << e.name << ", " << e.timeMs << ", " << EventStore::ParamsText(e.params) << "}";
}

namespace {

using test::PostgresInstance;
using test::TempDir;

// One server is shared by the tests of this program, and each takes a fresh schema in it. Null
// means that it is not available; why() then gives the text for the failed assertion.
PostgresInstance* Postgres() { return test::SharedPostgres::Get(); }

AnalyticsEvent Event(int64_t seq, std::string name, int64_t timeMs, EventParams params = {}) {
  return AnalyticsEvent{seq, std::move(name), timeMs, std::move(params)};
}


// 2026-12-22 and 2026-12-23, UTC noon.
constexpr int64_t day1 = 1797940800000;
// Both constants are noon, so 43200000 ms (12 hours) reach from either to the next midnight.
constexpr int64_t day2 = day1 + 86400000;

TEST(EventStoreDays, DaysAreUtcCalendarDaysOfTheEventTime) {
  EXPECT_EQ(EventStore::DayOf(0), "1970-01-01");
  EXPECT_EQ(EventStore::DayOf(day1), "2026-12-22");
  EXPECT_EQ(EventStore::DayOf(day1 + 43200000 - 1), "2026-12-22");
  // Midnight belongs to the new day; one millisecond less is still the day before.
  EXPECT_EQ(EventStore::DayOf(day1 + 43200000), "2026-12-23");
  // The last millisecond that has a four-digit year. Up to there day texts have equal length, so
  // they sort as text in date order.
  EXPECT_EQ(EventStore::DayOf(253402300799999), "9999-12-31");
}

// Runs each case on the engine named by the parameter. FreshStore picks a new empty database and
// opens it, while Reopen closes and opens the current one, so a test can tell what is in the
// database from what the store object remembers.
class EventStoreTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { FreshStore(); }

  // An empty database of the engine under test.
  void FreshStore() {
    if (GetParam() == "postgres") {
      ASSERT_NE(Postgres(), nullptr) << test::SharedPostgres::why();
      std::string error;
      db_ = Postgres()->UriForFreshSchema(error);
      ASSERT_FALSE(db_.empty()) << error;
    } else {
      // The counter gives each call its own file, since one test may ask for several empty stores.
      db_ = dir_.File("events-" + std::to_string(++stores_) + ".db");
    }
    Reopen();
  }

  void Reopen() {
    // The old store is closed before the new one opens, so the two never hold the database at the
    // same time.
    store_.reset();
    std::string error;
    store_ = EventStore::Open(db_, EventStore::OpenMode::CreateIfMissing, error);
    ASSERT_NE(store_, nullptr) << error;
  }

  std::vector<AnalyticsEvent> EventsOf(const std::string& installId) {
    auto events = store_->EventsOf(installId);
    // A failed read is reported here and then treated as an empty list, so the caller's comparison
    // still runs instead of reading an empty optional.
    EXPECT_TRUE(events.has_value());
    return events.value_or(std::vector<AnalyticsEvent>{});
  }

  TempDir dir_;
  int stores_ = 0;
  std::string db_;
  std::unique_ptr<EventStore> store_;
};

// One AddEvents call and the counts it must answer with. The two counts add up to the size of the
// batch.
struct BatchStep {
  EventBatch batch;
  int64_t accepted;
  int64_t duplicates;
};

// Steps run in order on one empty store. Events of another install are checked through their
// step's counts alone, as storedOfA covers "install-A".
struct StoreCase {
  const char* name;
  std::vector<BatchStep> steps;
  std::vector<AnalyticsEvent> storedOfA;  // what install "install-A" has in the end
};

const std::vector<StoreCase>& StoreCases() {
  // In the overlapping case the resent seq 2 has another name and a time 5 ms later but the same
  // day, so it counts as a duplicate and the first "UseHint" stays. The last case holds the ends
  // of the ranges: the largest seq, time 0 and an empty parameter value.
  static const std::vector<StoreCase> cases = {
      {"a new batch is kept whole",
       {{{"install-A", {Event(1, "StartLevel", day1, {{"level", "1"}}), Event(2, "LevelFinished", day1 + 1)}}, 2, 0}},
       {Event(1, "StartLevel", day1, {{"level", "1"}}), Event(2, "LevelFinished", day1 + 1)}},
      {"a batch sent again is all duplicates",
       {{{"install-A", {Event(1, "StartLevel", day1), Event(2, "UseHint", day1)}}, 2, 0},
        {{"install-A", {Event(1, "StartLevel", day1), Event(2, "UseHint", day1)}}, 0, 2}},
       {Event(1, "StartLevel", day1), Event(2, "UseHint", day1)}},
      // A resent event has its first time again: PostgreSQL's key includes the event's day.
      {"an overlapping batch adds only the new events and keeps the first copy",
       {{{"install-A", {Event(1, "StartLevel", day1), Event(2, "UseHint", day1)}}, 2, 0},
        {{"install-A", {Event(2, "Changed", day1 + 5), Event(3, "RetryLevel", day2)}}, 1, 1}},
       {Event(1, "StartLevel", day1), Event(2, "UseHint", day1), Event(3, "RetryLevel", day2)}},
      {"the same seq twice in one batch is kept once",
       {{{"install-A", {Event(5, "StartLevel", day1), Event(5, "StartLevel", day1)}}, 1, 1}},
       {Event(5, "StartLevel", day1)}},
      {"the same seq of another install is another event",
       {{{"install-A", {Event(1, "StartLevel", day1)}}, 1, 0}, {{"install-B", {Event(1, "UseHint", day1)}}, 1, 0}},
       {Event(1, "StartLevel", day1)}},
      {"texts are kept byte for byte and parameters in their order",
       {{{"install-A",
          {Event(1, "RetryLevel", day1, {{"from", "PauseMenu"}, {"level", "7"}}),
           Event(2, "WatchAds", day1, {{"for", "30 seconds gaming time"}, {"quote", "it's \"x\"; DROP TABLE events;--"}}),
           Event(3, "GiveUs5Stars(Android)", day1, {{"z", "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5"}, {"a", ""}}),
           Event(INT64_MAX, "Last", 0)}},
         4, 0}},
       {Event(1, "RetryLevel", day1, {{"from", "PauseMenu"}, {"level", "7"}}),
        Event(2, "WatchAds", day1, {{"for", "30 seconds gaming time"}, {"quote", "it's \"x\"; DROP TABLE events;--"}}),
        Event(3, "GiveUs5Stars(Android)", day1, {{"z", "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5"}, {"a", ""}}),
        Event(INT64_MAX, "Last", 0)}},
  };
  return cases;
}

TEST_P(EventStoreTest, BatchesAreDeduplicatedOnInstallAndSeq) {
  for (const auto& c : StoreCases()) {
    SCOPED_TRACE(c.name);
    // The cases reuse "install-A" and low seqs, so a store carried over would turn their new
    // events into duplicates.
    FreshStore();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const StoreResult result = store_->AddEvents(c.steps[i].batch);
      EXPECT_TRUE(result.ok) << "step " << i;
      EXPECT_EQ(result.accepted, c.steps[i].accepted) << "step " << i;
      EXPECT_EQ(result.duplicates, c.steps[i].duplicates) << "step " << i;
    }
    EXPECT_EQ(EventsOf("install-A"), c.storedOfA);
  }
}

TEST_P(EventStoreTest, EventsOutliveTheStore) {
  ASSERT_TRUE(store_->AddEvents({"install-A", {Event(1, "StartLevel", day1, {{"level", "2"}})}}).ok);
  Reopen();
  EXPECT_EQ(EventsOf("install-A"), std::vector<AnalyticsEvent>{Event(1, "StartLevel", day1, {{"level", "2"}})});
  // Sent without the parameter this time and still a duplicate: the key decides, not the content,
  // and it is known after reopening.
  EXPECT_EQ(store_->AddEvents({"install-A", {Event(1, "StartLevel", day1)}}).duplicates, 1);
}

TEST_P(EventStoreTest, CrashReportsAreDeduplicatedOnInstallAndId) {
  // 64 KiB, to show that a long report comes back uncut.
  const std::string big(64 * 1024, 'x');
  const StoreResult first = store_->AddCrashReports({"install-A", {{"r-1", day1, "SIGSEGV\nbreadcrumbs"}, {"r.2", day2, big}}});
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.accepted, 2);
  // "r-1" comes back with another day and another text and is a duplicate all the same. The time
  // is no part of a crash report's key, unlike the day of an event on PostgreSQL.
  const StoreResult again = store_->AddCrashReports({"install-A", {{"r-1", day2, "other"}, {"r_3", day2, ""}}});
  EXPECT_EQ(again.accepted, 1);
  EXPECT_EQ(again.duplicates, 1);
  EXPECT_EQ(store_->AddCrashReports({"install-B", {{"r-1", day1, "b"}}}).accepted, 1);
  const auto reports = store_->CrashReportsOf("install-A");
  ASSERT_TRUE(reports.has_value());
  ASSERT_EQ(reports->size(), 3u);
  EXPECT_EQ((*reports)[0].id, "r-1");
  EXPECT_EQ((*reports)[0].text, "SIGSEGV\nbreadcrumbs");
  EXPECT_EQ((*reports)[1].id, "r.2");
  EXPECT_EQ((*reports)[1].text, big);
  EXPECT_EQ((*reports)[2].timeMs, day2);
  // Three reports of install-A and one of install-B, which may use the id "r-1" as well.
  EXPECT_EQ(store_->Totals()->crashReports, 4);
}

TEST_P(EventStoreTest, ReportsCountPerDayAndNameAndTheLevelFunnel) {
  // Seq 8 has the level "ten", which is not a number: it counts as a StartLevel of its day but
  // belongs to no level of the funnel.
  ASSERT_TRUE(store_->AddEvents({"install-A",
                                 {Event(1, "StartLevel", day1, {{"level", "1"}}),
                                  Event(2, "LevelFinished", day1, {{"level", "1"}}),
                                  Event(3, "StartLevel", day1, {{"level", "2"}}),
                                  Event(4, "LevelFailed", day2, {{"level", "2"}}),
                                  Event(5, "StartLevel", day2, {{"level", "2"}}),
                                  Event(6, "LevelFinished", day2, {{"level", "2"}}),
                                  Event(7, "UseHint", day2, {{"level", "2"}}),
                                  Event(8, "StartLevel", day2, {{"level", "ten"}}),
                                  Event(9, "StartLevel", day2, {{"level", "10"}})}})
                  .ok);
  ASSERT_TRUE(store_->AddEvents({"install-B", {Event(1, "StartLevel", day2, {{"level", "10"}})}}).ok);
  const auto daily = store_->EventsPerDay();
  ASSERT_TRUE(daily.has_value());
  // Ordered by day, then by name. The 4 StartLevel of the second day are seqs 5, 8 and 9 of
  // install-A and the one of install-B.
  const std::vector<std::tuple<std::string, std::string, int64_t>> expectedDaily = {
      {"2026-12-22", "LevelFinished", 1}, {"2026-12-22", "StartLevel", 2}, {"2026-12-23", "LevelFailed", 1},
      {"2026-12-23", "LevelFinished", 1}, {"2026-12-23", "StartLevel", 4}, {"2026-12-23", "UseHint", 1}};
  std::vector<std::tuple<std::string, std::string, int64_t>> gotDaily;
  for (const auto& row : *daily) gotDaily.emplace_back(row.day, row.name, row.count);
  EXPECT_EQ(gotDaily, expectedDaily);

  const auto funnel = store_->LevelFunnel();
  ASSERT_TRUE(funnel.has_value());
  std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> gotFunnel;
  for (const auto& row : *funnel) gotFunnel.emplace_back(row.level, row.started, row.finished, row.failed);
  // Started, finished and failed per level, sorted as numbers: 10 comes after 2, where text order
  // would put it before. Level 10 has two starts, one from each install.
  const std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> expectedFunnel = {
      {1, 1, 1, 0}, {2, 2, 1, 1}, {10, 2, 0, 0}};
  EXPECT_EQ(gotFunnel, expectedFunnel);
  EXPECT_EQ(store_->Totals()->events, 10);
}

// Request threads race on the same keys: every event is kept exactly once.
TEST_P(EventStoreTest, ConcurrentOverlappingBatchesKeepEveryEventOnce) {
  constexpr int threads = 6;
  constexpr int batches = 20;
  constexpr int perBatch = 25;
  std::vector<std::thread> workers;
  // Each thread writes only its own slot, so no lock is needed; the slots are read after the
  // joins.
  std::vector<int64_t> accepted(threads, 0);
  std::vector<int> failures(threads, 0);
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      // Threads 0/1, 2/3 and 4/5 send the same events of one install.
      const std::string installId = "install-" + std::to_string(t / 2);
      for (int b = 0; b < batches; ++b) {
        EventBatch batch{installId, {}};
        // Seqs run on from batch to batch: batch 0 has 1 to 25, batch 1 has 26 to 50, up to 500.
        // Both threads of a pair build the same list.
        for (int i = 0; i < perBatch; ++i) batch.events.push_back(Event(b * perBatch + i + 1, "StartLevel", day1));
        const StoreResult result = store_->AddEvents(batch);
        failures[t] += result.ok ? 0 : 1;
        accepted[t] += result.accepted;
      }
    });
  }
  for (auto& worker : workers) worker.join();
  int64_t total = 0;
  for (int t = 0; t < threads; ++t) {
    EXPECT_EQ(failures[t], 0);
    total += accepted[t];
  }
  // Threads 0 to 5 make 3 pairs, so 3 * 20 * 25 = 1500 events are accepted out of the 3000 sent.
  // Which thread of a pair gets an event accepted is left open; only the sum is fixed.
  EXPECT_EQ(total, threads / 2 * batches * perBatch);
  EXPECT_EQ(store_->Totals()->events, threads / 2 * batches * perBatch);
  EXPECT_EQ(EventsOf("install-1").size(), static_cast<size_t>(batches * perBatch));
}

// Runs SQL beside the store, as an operator's tool would.
bool ExecSql(const std::string& db, const std::string& sql, std::string& error) {
  if (EventStore::IsPostgresUri(db)) {
    PGconn* conn = PQconnectdb(db.c_str());
    PGresult* result = PQexec(conn, sql.c_str());
    // PGRES_COMMAND_OK is the status of a statement that returns no rows, so a SELECT would count
    // as a failure here. With several statements in one text, PQexec gives the result of the last
    // one run.
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok) error = PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    return ok;
  }
  sqlite3* conn = nullptr;
  char* message = nullptr;
  const bool ok = sqlite3_open(db.c_str(), &conn) == SQLITE_OK &&
                  sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
  if (!ok) error = message ? message : "sqlite failed";
  sqlite3_free(message);
  // sqlite3_open hands out a handle even when it fails, so the connection is closed on both paths.
  // Freeing a null message before it does nothing.
  sqlite3_close(conn);
  return ok;
}

// The database refuses the third event of a batch: the first two must not stay behind.
TEST_P(EventStoreTest, AFailureInsideABatchLeavesNothingOfIt) {
  // The trigger fires before the insert of seq 3, when 1 and 2 have already gone in within the
  // same batch. Each engine needs its own form: PostgreSQL calls a function, SQLite raises inside
  // the trigger body.
  const std::string refuseSeq3 =
      GetParam() == "postgres"
          ? "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql;"
            "CREATE TRIGGER refuse BEFORE INSERT ON events FOR EACH ROW WHEN (NEW.seq = 3) EXECUTE FUNCTION refuse();"
          : "CREATE TRIGGER refuse BEFORE INSERT ON events WHEN NEW.seq = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END;";
  std::string error;
  ASSERT_TRUE(ExecSql(db_, refuseSeq3, error)) << error;
  EventBatch batch{"install-A", {}};
  for (int seq = 1; seq <= 5; ++seq) batch.events.push_back(Event(seq, "StartLevel", day1));
  EXPECT_FALSE(store_->AddEvents(batch).ok);
  EXPECT_EQ(store_->Totals()->events, 0);
  // The store is still usable afterwards.
  batch.events.erase(batch.events.begin() + 2);
  const StoreResult result = store_->AddEvents(batch);
  EXPECT_TRUE(result.ok);
  // The trigger is still there, but without seq 3 the batch holds 1, 2, 4 and 5. All four being
  // new shows that the failed try left no keys behind.
  EXPECT_EQ(result.accepted, 4);
}

// Reads one number beside the store, from a query that gives a single row. Any failure gives -1,
// which cannot be mistaken for a count of 0.
int64_t QueryInt(const std::string& uri, const std::string& sql) {
  PGconn* conn = PQconnectdb(uri.c_str());
  PGresult* result = PQexec(conn, sql.c_str());
  const int64_t value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1
                            ? std::strtoll(PQgetvalue(result, 0, 0), nullptr, 10)
                            : -1;
  PQclear(result);
  PQfinish(conn);
  return value;
}

// Days before the kept ones go with their counters, also when there are more of them
// than one step removes; the kept days and the days ahead stay whole.
TEST_P(EventStoreTest, OldDaysAreRemovedWithTheirCountersAndTheRestStays) {
  constexpr int64_t dayMs = EventStore::dayMs;
  // 40 days after the other tests' dates. The tests below count from it: 6 days back is past the 5
  // kept ones, 5 days back is the oldest that stays.
  const int64_t now = day2 + 40 * dayMs;
  EventBatch old{"install-old", {}};
  for (int seq = 1; seq <= 2600; ++seq) old.events.push_back(Event(seq, "StartLevel", now - 6 * dayMs, {{"level", "1"}}));
  // Sends the 2600 events as five batches of 500 and one of 100; std::min keeps the last one
  // inside the vector.
  for (size_t from = 0; from < old.events.size(); from += 500) {
    EventBatch part;
    part.installId = old.installId;
    part.events.assign(old.events.begin() + static_cast<std::ptrdiff_t>(from),
                       old.events.begin() + static_cast<std::ptrdiff_t>(std::min(from + 500, old.events.size())));
    ASSERT_TRUE(store_->AddEvents(part).ok);
  }
  ASSERT_TRUE(store_->AddEvents({"install-A",
                                 {Event(1, "StartLevel", now - 5 * dayMs, {{"level", "2"}}),
                                  Event(2, "LevelFinished", now, {{"level", "2"}}),
                                  Event(3, "UseHint", now + 30 * dayMs)}})
                  .ok);
  // Stays false, so the round is never asked to break off early.
  const std::atomic<bool> stop{false};
  // The second round has nothing left to remove and must not lower the counters again. The 3
  // events are those of install-A, one of them 30 days ahead of now.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(StoreMaintenance::Round(*store_, now, 5, stop)) << "round " << round;
    EXPECT_EQ(store_->Totals()->events, 3) << "round " << round;
  }
  EXPECT_TRUE(EventsOf("install-old").empty());
  EXPECT_EQ(EventsOf("install-A").size(), 3u);
  std::vector<std::pair<std::string, int64_t>> days;
  const auto daily = store_->EventsPerDay();
  ASSERT_TRUE(daily.has_value());
  for (const auto& row : *daily) days.emplace_back(row.day, row.count);
  EXPECT_EQ(days, (std::vector<std::pair<std::string, int64_t>>{
                      {EventStore::DayOf(now - 5 * dayMs), 1}, {EventStore::DayOf(now), 1},
                      {EventStore::DayOf(now + 30 * dayMs), 1}}));
  const auto funnel = *store_->LevelFunnel();
  // Level 1 was started only by the removed events, so its row disappears instead of staying with
  // zeros.
  ASSERT_EQ(funnel.size(), 1u);
  EXPECT_EQ(funnel[0].level, 2);
  EXPECT_EQ(funnel[0].started, 1);
  EXPECT_EQ(funnel[0].finished, 1);
}

// A database written before the counters and the partitions: opening it keeps its
// events, partitions them (PostgreSQL) and fills the counters once.
TEST_P(EventStoreTest, ADatabaseFromBeforeTheCountersIsTakenOverWhole) {
  // SetUp has already made a database in today's form. The test leaves it and goes on with one
  // that has no tables yet, so that the old form can be created by hand.
  store_.reset();
  if (GetParam() == "postgres") {
    std::string error;
    db_ = Postgres()->UriForFreshSchema(error);
    ASSERT_FALSE(db_.empty()) << error;
  } else {
    db_ = dir_.File("before.db");
  }
  const std::string bigint = GetParam() == "postgres" ? "BIGINT" : "INTEGER";
  std::string error;
  // In this form the key is install and seq without the day. The second row has no level, so the
  // funnel later holds a single row, for level 3.
  ASSERT_TRUE(ExecSql(db_,
                      "CREATE TABLE events (install_id TEXT NOT NULL, seq " + bigint + " NOT NULL, name TEXT NOT NULL, "
                      "time_ms " + bigint + " NOT NULL, day TEXT NOT NULL, level " + bigint + ", params TEXT NOT NULL, "
                      "received_ms " + bigint + " NOT NULL, PRIMARY KEY (install_id, seq));"
                      "CREATE INDEX events_by_day ON events (day, name);"
                      "INSERT INTO events VALUES ('install-A', 1, 'StartLevel', " + std::to_string(day1) +
                      ", '2026-12-22', 3, '{\"level\":\"3\"}', 0), ('install-A', 2, 'UseHint', " +
                      std::to_string(day2) + ", '2026-12-23', NULL, '{}', 0);",
                      error))
      << error;
  // Opening is what converts: the tables are found in the old form, the events are kept and the
  // counters are filled from them.
  Reopen();
  EXPECT_EQ(EventsOf("install-A").size(), 2u);
  const auto daily = store_->EventsPerDay();
  ASSERT_TRUE(daily.has_value());
  ASSERT_EQ(daily->size(), 2u);
  EXPECT_EQ((*daily)[0].name, "StartLevel");
  EXPECT_EQ(store_->LevelFunnel()->size(), 1u);
  // Counted once: opening again adds nothing, a new event adds one.
  Reopen();
  // Seq 2 is already stored on that day and seq 3 is new, so UseHint goes from 1 to 2. A second
  // filling of the counters would show as a count of 2 for StartLevel.
  ASSERT_TRUE(store_->AddEvents({"install-A", {Event(3, "UseHint", day2), Event(2, "UseHint", day2)}}).ok);
  const auto again = store_->EventsPerDay();
  ASSERT_TRUE(again.has_value() && again->size() == 2u);
  EXPECT_EQ((*again)[0].count, 1);
  EXPECT_EQ((*again)[1].count, 2);
  if (GetParam() == "postgres") {
    // No maintenance round has run, so there is no partition for these days and all three events,
    // the new one included, lie in the default one.
    EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM events_default"), 3);
  }
}

// An event of a day that had no partition yet waits in the default one; when its day's
// partition is made, it moves there and still counts as kept.
TEST_P(EventStoreTest, ADayGetsItsPartitionWithTheEventsThatCameBeforeIt) {
  if (GetParam() != "postgres") GTEST_SKIP() << "SQLite keeps one table";
  constexpr int64_t dayMs = EventStore::dayMs;
  // Far enough ahead that the round at day1 makes no partition for it.
  const int64_t later = day1 + 100 * dayMs;
  const std::atomic<bool> stop{false};
  ASSERT_TRUE(StoreMaintenance::Round(*store_, day1, 400, stop));
  ASSERT_TRUE(store_->AddEvents({"install-A", {Event(1, "StartLevel", day1), Event(2, "UseHint", later)}}).ok);
  // Only the later event waits here; the one of day1 went straight into the partition that the
  // round had made.
  EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM events_default"), 1);
  ASSERT_TRUE(StoreMaintenance::Round(*store_, later, 400, stop));
  EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM events_default"), 0);
  // The partition's name is the day without its dashes: 100 days after 2026-12-22 is 2027-04-01,
  // which gives events_p20270401.
  EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM " + std::string("events_p") + [&] {
              std::string d = EventStore::DayOf(later);
              d.erase(std::remove(d.begin(), d.end(), '-'), d.end());
              return d;
            }()),
            1);
  // The move kept the key, so sending the event again after it is still recognised.
  EXPECT_EQ(store_->AddEvents({"install-A", {Event(2, "UseHint", later)}}).duplicates, 1);
  // 400 days on, the first day's partition is dropped whole.
  ASSERT_TRUE(StoreMaintenance::Round(*store_, day1 + 401 * dayMs, 400, stop));
  // With 400 days kept, a round 401 days after day1 puts day1 just outside. The catalogue is asked
  // for events_p20261222 itself, because an emptied partition would also count no events.
  EXPECT_EQ(QueryInt(db_, "SELECT count(*) FROM pg_class WHERE relname = 'events_p" +
                              EventStore::DayOf(day1).substr(0, 4) + EventStore::DayOf(day1).substr(5, 2) +
                              EventStore::DayOf(day1).substr(8, 2) + "'"),
            0);
  // The event of the later day is 301 days old at that round and stays.
  EXPECT_EQ(EventsOf("install-A").size(), 1u);
}

// House adverts: rotation per install, no fill, one count per kind and impression,
// rewarded only for rewarded units, and the report's rows.
TEST_P(EventStoreTest, HouseAdvertsAreServedInTurnAndTheirEventsCountOnce) {
  const std::vector<AdUnit> units = {{"unit/banner-0", "banner"}, {"unit/rewarded-0", "rewarded"}};
  const std::vector<AdCreativeRecord> creatives = {
      {"tilewise", "Tilewise", "One tile.", "Install", "https://x.example/t", "#5D5F84", "#24264A", 12},
      {"dotline", "Dotline", "Join the dots; DROP TABLE ad_units;--", "Get it", "", "#3F8FD2", "#173A66", 15}};
  ASSERT_TRUE(store_->PutAdCatalogue(units, creatives));
  // Ids of the impressions, 32 hex digits each and differing in the last one. a and b go to
  // install-A for the rewarded unit, c to install-B for the banner.
  const std::string a = "0123456789abcdef0123456789abcdef", b = "0123456789abcdef0123456789abcde0",
                    c = "0123456789abcdef0123456789abcde1";
  const auto first = store_->ServeAd("install-A", "unit/rewarded-0", "rewarded", a, day1);
  ASSERT_TRUE(first && first->fill);
  EXPECT_EQ(first->creative, creatives[1]);  // ties go by id: "dotline" first
  const auto second = store_->ServeAd("install-A", "unit/rewarded-0", "rewarded", b, day1);
  ASSERT_TRUE(second && second->fill);
  // The same install asking again gets the other creative.
  EXPECT_EQ(second->creative.id, "tilewise");
  const auto banner = store_->ServeAd("install-B", "unit/banner-0", "banner", c, day1);
  ASSERT_TRUE(banner && banner->fill);
  // The turns of install-A do not carry over: install-B starts with "dotline" again.
  EXPECT_EQ(banner->creative.id, "dotline");

  struct NoFill {
    const char* unit;
    const char* format;
    const char* error;
  } noFills[] = {{"unit/none", "banner", "Unknown ad unit"}, {"unit/banner-0", "rewarded", "Ad unit is not of this format"}};
  for (const NoFill& n : noFills) {
    const auto served = store_->ServeAd("install-A", n.unit, n.format, "ffffffffffffffffffffffffffffffff", day1);
    // No fill is an answer with a reason, so the optional is set; it would be empty only if the
    // store itself had failed.
    ASSERT_TRUE(served);
    EXPECT_FALSE(served->fill);
    EXPECT_EQ(served->error, n.error);
  }

  struct Step {
    const char* install;
    std::string impression;
    const char* kind;
    AdEventOutcome outcome;
  } steps[] = {
      {"install-A", a, "impression", AdEventOutcome::Recorded},
      {"install-A", a, "impression", AdEventOutcome::Repeated},
      {"install-A", a, "rewarded", AdEventOutcome::Recorded},
      {"install-A", b, "impression", AdEventOutcome::Recorded},
      {"install-A", b, "click", AdEventOutcome::Recorded},
      {"install-B", a, "click", AdEventOutcome::UnknownImpression},
      {"install-B", c, "impression", AdEventOutcome::Recorded},
      {"install-B", c, "rewarded", AdEventOutcome::NotRewarded},
  };
  // Order matters: the second "impression" of a is repeated because the first was recorded. A
  // click on a from install-B is unknown since a was served to install-A, and c cannot be rewarded
  // since its unit is a banner.
  for (const Step& st : steps) {
    EXPECT_EQ(store_->RecordAdEvent(st.install, st.impression, st.kind, day1), st.outcome)
        << st.install << " " << st.impression << " " << st.kind;
  }
  const auto report = store_->AdReport();
  ASSERT_TRUE(report);
  std::vector<std::tuple<std::string, std::string, int64_t, int64_t, int64_t, int64_t>> got;
  for (const auto& r : *report) got.emplace_back(r.unitId, r.creativeId, r.served, r.impressions, r.clicks, r.rewarded);
  // Served, impressions, clicks and rewarded per unit and creative. The repeated and refused
  // events added nothing, and requests without a fill have no row.
  const std::vector<std::tuple<std::string, std::string, int64_t, int64_t, int64_t, int64_t>> expected = {
      {"unit/banner-0", "dotline", 1, 1, 0, 0},
      {"unit/rewarded-0", "dotline", 1, 1, 0, 1},
      {"unit/rewarded-0", "tilewise", 1, 1, 1, 0}};
  EXPECT_EQ(got, expected);

  // A new catalogue replaces the old one; what was served stays in the report.
  ASSERT_TRUE(store_->PutAdCatalogue({{"unit/banner-0", "banner"}}, {}));
  const auto empty = store_->ServeAd("install-A", "unit/banner-0", "banner", "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee", day1);
  // The unit is still known, but the new catalogue has no creative to show for it.
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->fill);
  EXPECT_EQ(store_->AdReport()->size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Engines, EventStoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// The deployment the PostgreSQL engine is for: stateless servers sharing one database.
TEST(SharedPostgres, TwoServersShareOneDatabaseAndDeduplicateAcrossEachOther) {
  ASSERT_NE(Postgres(), nullptr) << test::SharedPostgres::why();
  std::string error;
  const std::string db = Postgres()->UriForFreshSchema(error);
  ASSERT_FALSE(db.empty()) << error;
  TempDir dir;
  test::ServerProcess first({"--db", db}, dir.File("first.log"));
  test::ServerProcess second({"--db", db}, dir.File("second.log"));
  // Port 0 means that the server did not come up; its log says why.
  ASSERT_NE(first.port(), 0) << first.Log();
  ASSERT_NE(second.port(), 0) << second.Log();
  // Times of today: the servers' upkeep removes the days before the kept ones.
  const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string body = R"({"installId":"shared-install","events":[{"seq":1,"name":"StartLevel","time":)" +
                           std::to_string(now) + R"(,"params":{"level":"4"}},{"seq":2,"name":"LevelFinished","time":)" +
                           std::to_string(now + 1) + R"(,"params":{"level":"4"}}]})";
  httplib::Client a("127.0.0.1", first.port());
  httplib::Client b("127.0.0.1", second.port());
  // The posts run one after the other, so it is certain which server takes the events: the first
  // keeps both, the second finds both in the shared database.
  const auto ra = a.Post("/v1/events", body, "application/json");
  const auto rb = b.Post("/v1/events", body, "application/json");
  ASSERT_TRUE(ra && rb);
  ASSERT_EQ(ra->status, 200) << ra->body;
  ASSERT_EQ(rb->status, 200) << rb->body;
  EXPECT_EQ(nlohmann::json::parse(ra->body), nlohmann::json::parse(R"({"accepted":2,"duplicates":0})"));
  EXPECT_EQ(nlohmann::json::parse(rb->body), nlohmann::json::parse(R"({"accepted":0,"duplicates":2})"));
  first.Signal(SIGTERM);
  second.Signal(SIGTERM);
  // Both must end with exit code 0 within 10 seconds of the signal. The count below is then read
  // with no server running.
  EXPECT_EQ(first.Wait(std::chrono::seconds(10)), 0);
  EXPECT_EQ(second.Wait(std::chrono::seconds(10)), 0);
  // ExistingOnly, so the test cannot pass on a database it has just created itself.
  const auto store = EventStore::Open(db, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  EXPECT_EQ(store->Totals()->events, 2);
}

// The database goes away under a running server: batches are refused with a 503 and
// nothing half-kept, and the server reconnects by itself once the database is back.
TEST(SharedPostgres, ADatabaseThatGoesAwayIsAnsweredWith503AndReconnected) {
  ASSERT_NE(Postgres(), nullptr) << test::SharedPostgres::why();
  std::string error;
  const std::string db = Postgres()->UriForFreshSchema(error);
  ASSERT_FALSE(db.empty()) << error;
  TempDir dir;
  test::ServerProcess server({"--db", db}, dir.File("server.log"));
  ASSERT_NE(server.port(), 0) << server.Log();
  httplib::Client client("127.0.0.1", server.port());
  // A time of today: the server's upkeep removes the days before the kept ones.
  const std::string now = std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
  // The events carry the same time and differ in seq alone, so a seq sent again has the same key
  // and would be a duplicate if its first try had been kept.
  const auto batch = [&now](int seq) {
    return R"({"installId":"flaky-install","events":[{"seq":)" + std::to_string(seq) + R"(,"name":"StartLevel","time":)" +
           now + "}]}";
  };
  auto res = client.Post("/v1/events", batch(1), "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);

  ASSERT_TRUE(Postgres()->Stop(error)) << error;
  res = client.Post("/v1/events", batch(2), "application/json");
  // Restarted before anything is asserted: a failed ASSERT leaves the test at once, and the shared
  // server would stay down for the tests after it.
  const bool restarted = Postgres()->Restart(error);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 503);
  EXPECT_EQ(nlohmann::json::parse(res->body), nlohmann::json::parse(R"({"error":"storage unavailable"})"));
  ASSERT_TRUE(restarted) << error;

  // Every pooled connection met the restart; each must come back.
  for (int seq = 2; seq < 2 + 2 * PostgresEventStore::poolSize; ++seq) {
    res = client.Post("/v1/events", batch(seq), "application/json");
    ASSERT_TRUE(res);
    // Starts again at seq 2, the batch answered with 503. Twice as many requests as pooled
    // connections are sent, and not one may fail.
    EXPECT_EQ(res->status, 200) << "seq " << seq << ": " << res->body << "\n" << server.Log();
  }
  const auto store = EventStore::Open(db, EventStore::OpenMode::ExistingOnly, error);
  ASSERT_NE(store, nullptr) << error;
  // Seq 1 from before the stop and the 2 * poolSize batches after it, each kept once.
  EXPECT_EQ(store->EventsOf("flaky-install")->size(), static_cast<size_t>(1 + 2 * PostgresEventStore::poolSize));
}

}  // namespace
}  // namespace quorvel
