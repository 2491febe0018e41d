/*
 * Keeps analytics events, crash reports and house adverts in PostgreSQL through libpq, with events
 * split into one partition per day and running counters beside them. Open makes the pool and then
 * the schema, so a store that reaches the caller has its tables. Parameterised statements go
 * through Run, which borrows a connection for that one call; schema setup and partition making
 * hold a connection of their own for a multi-statement transaction. Failures come back as nullopt,
 * false, a default StoreResult or a Failed value, kept apart from empty results. Maintain needs
 * calling regularly: it makes the coming days' partitions and removes days past retention.
 */
#include "PostgresEventStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "EventSchema.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

// Wall-clock milliseconds since the Unix epoch, used to stamp received_ms. The advert methods and
// Maintain take their time from the caller instead.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Reads a column from libpq's text format. SQL NULL becomes 0, so a caller that must tell the two
// apart has to check for null itself.
int64_t Int(PGresult* result, int row, int column) {
  return PQgetisnull(result, row, column) ? 0 : std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
}

// Takes the length from libpq instead of searching for a terminator. SQL NULL comes out as an
// empty string.
std::string Text(PGresult* result, int row, int column) {
  return std::string(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
}

// libpq can return a null result, for instance when out of memory, and that counts as a fatal
// error here. Both accepted statuses are needed: COMMAND_OK for statements without rows, TUPLES_OK
// for SELECT and RETURNING.
bool Succeeded(PGresult* result) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// A database made before the events were partitioned: its plain table is set aside
// and its rows moved into the partitioned one within the same transaction.
const char* const setAsideUnpartitioned = R"sql(
DO $$ BEGIN
  IF EXISTS (SELECT 1 FROM pg_class WHERE oid = to_regclass('events') AND relkind = 'r') THEN
    ALTER TABLE events RENAME TO events_unpartitioned;
    ALTER INDEX IF EXISTS events_pkey RENAME TO events_unpartitioned_pkey;
    ALTER INDEX IF EXISTS events_by_day RENAME TO events_unpartitioned_by_day;
  END IF;
END $$;
)sql";

// Runs after the partitioned table exists, and does nothing when no table was set aside. SELECT *
// matches columns by position, so both tables must keep the same column order.
const char* const moveUnpartitioned = R"sql(
DO $$ BEGIN
  IF to_regclass('events_unpartitioned') IS NOT NULL THEN
    INSERT INTO events SELECT * FROM events_unpartitioned ON CONFLICT DO NOTHING;
    DROP TABLE events_unpartitioned;
  END IF;
END $$;
)sql";

// One statement: the new events, and the counters of those that were not kept before.
// Counter rows are updated in key order, so that two batches cannot deadlock on them.
const char* const addEvents = R"sql(
WITH added AS (
  INSERT INTO events (install_id, seq, name, time_ms, day, level, params, received_ms)
  SELECT $1, e.seq, e.name, e.time_ms, e.day, e.level, e.params, $3::bigint
  FROM jsonb_to_recordset($2::jsonb) AS e(seq bigint, name text, time_ms bigint, day text, level bigint, params text)
  ON CONFLICT DO NOTHING RETURNING day, name, level),
counted AS (
  INSERT INTO event_counts (day, name, count)
  SELECT day, name, count(*) FROM added GROUP BY day, name ORDER BY day, name
  ON CONFLICT (day, name) DO UPDATE SET count = event_counts.count + EXCLUDED.count),
levels AS (
  INSERT INTO level_counts (day, level, started, finished, failed)
  SELECT day, level, sum(CASE WHEN name = 'StartLevel' THEN 1 ELSE 0 END),
         sum(CASE WHEN name = 'LevelFinished' THEN 1 ELSE 0 END), sum(CASE WHEN name = 'LevelFailed' THEN 1 ELSE 0 END)
  FROM added WHERE level IS NOT NULL AND name IN ('StartLevel', 'LevelFinished', 'LevelFailed')
  GROUP BY day, level ORDER BY day, level
  ON CONFLICT (day, level) DO UPDATE SET started = level_counts.started + EXCLUDED.started,
    finished = level_counts.finished + EXCLUDED.finished, failed = level_counts.failed + EXCLUDED.failed)
SELECT count(*) FROM added
)sql";

// Partitions are made for the days from yesterday to a week ahead.
constexpr int partitionDaysBefore = 1;
// Having a week in hand means that new events still find their day's partition if Maintain does
// not run for some days. Later days fall into events_default until MakePartition moves them out.
constexpr int partitionDaysAhead = 7;

// Drops the dashes, so 2024-05-07 gives events_p20240507. The fixed width makes name order equal
// date order, which Maintain relies on when it looks for old partitions.
std::string PartitionName(const std::string& day) {
  std::string name = "events_p";
  for (char c : day) {
    if (c != '-') name += c;
  }
  return name;
}


}  // namespace

// Lets Result, a unique pointer, free the libpq result on each return path. A result owns its own
// memory, so it stays readable after the connection has gone back to the pool.
void PostgresEventStore::ResultDeleter::operator()(PGresult* result) const { PQclear(result); }

// On failure, error holds the reason from whichever step failed. If the schema step fails, the
// local pointer destroys the store and the pool with it.
std::unique_ptr<PostgresEventStore> PostgresEventStore::Open(const std::string& uri, std::string& error) {
  auto pool = PostgresConnectionPool::Open(uri, poolSize, error);
  if (!pool) return nullptr;
  std::unique_ptr<PostgresEventStore> store(new PostgresEventStore(std::move(pool)));
  if (!store->CreateSchema(error)) return nullptr;
  return store;
}

// Runs the whole setup in one transaction on one connection: lock, set aside the old table, create
// tables, move rows, backfill counters, commit. The order matters, because the old table must give
// up the name events before the partitioned one can take it.
bool PostgresEventStore::CreateSchema(std::string& error) {
  auto lease = pool_->Borrow();
  PGconn* conn = lease->get();
  // Quiet the notices about tables that already exist.
  PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
  // PQexec accepts several statements in one string, stops at the first error and returns the last
  // result, so one check covers the whole string.
  const auto exec = [conn](const std::string& sql) {
    Result result(PQexec(conn, sql.c_str()));
    return Succeeded(result.get()) ? std::move(result) : nullptr;
  };
  // Two servers starting at once must not both create the tables: one waits for the other.
  const std::string tables = std::string("BEGIN; SELECT pg_advisory_xact_lock(7301);") + setAsideUnpartitioned +
                             EventSchema::Tables(EventSchema::Engine::Postgres) + moveUnpartitioned;
  if (exec(tables)) {
    // Checked here: the planner would still plan the backfill's scan of every partition.
    Result counted = exec("SELECT 1 FROM store_meta WHERE key = 'counters'");
    // A 'counters' row in store_meta means the backfill was done before, so it is skipped;
    // otherwise it runs in this same transaction. COMMIT is reached only when the earlier steps
    // succeeded.
    if (counted && (PQntuples(counted.get()) == 1 || exec(EventSchema::CountersBackfill())) && exec("COMMIT")) {
      return true;
    }
  }
  // Copied before the ROLLBACK below, since the next command on the connection replaces its error
  // message.
  error = std::string("cannot create the tables: ") + PQerrorMessage(conn);
  while (!error.empty() && error.back() == '\n') error.pop_back();
  // Ends the failed transaction before the lease returns the connection to the pool; the next
  // borrower would otherwise have its statements refused.
  exec("ROLLBACK");
  return false;
}

// Runs one parameterised statement and returns its result, or nullptr after logging. It borrows
// its own connection, so don't call it while holding a lease: with all connections taken that way,
// Borrow would wait for one that is never returned.
PostgresEventStore::Result PostgresEventStore::Run(const char* op, const char* sql,
                                                   const std::vector<std::string>& params) {
  // These pointers refer to the strings in params and are passed as null-terminated text, with the
  // server working out the types. params must stay unchanged until the last attempt ends.
  std::vector<const char*> values;
  for (const auto& param : params) values.push_back(param.c_str());
  auto lease = pool_->Borrow();
  // The second attempt is only for a lost connection that Reset brought back. The first may
  // already have taken effect on the server before the link broke, so a statement that writes
  // should bear being sent twice.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Result result(PQexecParams(lease->get(), sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
    if (Succeeded(result.get())) return result;
    const bool broken = PQstatus(lease->get()) != CONNECTION_OK;
    // Without a result the reason is found on the connection, and it has to be read before Reset
    // clears it.
    std::string message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(lease->get());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    // Server messages can span several lines; joining them keeps each failure on one log line.
    std::replace(message.begin(), message.end(), '\n', ' ');
    LogLine(std::string("[PostgresEventStore][") + op + "] " + message);
    // An SQL error on a working connection would fail again, so it ends the loop at once.
    if (!broken || !PostgresConnectionPool::Reset(lease->get())) break;
  }
  return nullptr;
}

// Turns the affected-row count of an INSERT with ON CONFLICT DO NOTHING into accepted and repeated
// rows. With 10 rows sent and 7 inserted, it returns 7 accepted and 3 repeated.
StoreResult PostgresEventStore::Inserted(const char* op, Result result, size_t total) {
  if (!result) return StoreResult{};
  char* end = nullptr;
  const char* count = PQcmdTuples(result.get());
  const long long accepted = std::strtoll(count, &end, 10);
  // PQcmdTuples gives an empty string when the command has no count, which leaves end at the
  // start. That, or a count outside 0 to total, is treated as a failure.
  if (end == count || accepted < 0 || static_cast<size_t>(accepted) > total) {
    LogLine(std::string("[PostgresEventStore][") + op + "] unexpected row count");
    return StoreResult{};
  }
  return StoreResult{true, accepted, static_cast<int64_t>(total) - accepted};
}

// Sends the batch as one JSON array, so the events and both counter tables change together or not
// at all. Sending a batch again leaves the counters alone, because they are built only from rows
// the INSERT really added.
StoreResult PostgresEventStore::AddEvents(const EventBatch& batch) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& event : batch.events) {
    const auto level = LevelOf(event.params);
    // The keys must match the column list of jsonb_to_recordset in the SQL, as a missing key
    // silently reads as NULL. An event without a level gets a JSON null, which becomes SQL NULL
    // and is left out of level_counts.
    rows.push_back({{"seq", event.seq},
                    {"name", event.name},
                    {"time_ms", event.timeMs},
                    {"day", DayOf(event.timeMs)},
                    {"level", level ? nlohmann::json(*level) : nlohmann::json()},
                    {"params", ParamsText(event.params)}});
  }
  auto result = Run("AddEvents", addEvents, {batch.installId, rows.dump(), std::to_string(NowMs())});
  if (!result || PQntuples(result.get()) != 1) return StoreResult{};
  // The statement ends in a SELECT, so the number of added events is its single value and not the
  // command's row count; that is why Inserted is not used here.
  const int64_t accepted = Int(result.get(), 0, 0);
  if (accepted < 0 || static_cast<size_t>(accepted) > batch.events.size()) return StoreResult{};
  return StoreResult{true, accepted, static_cast<int64_t>(batch.events.size()) - accepted};
}

// The pair of install_id and report_id identifies a report. One sent again keeps the text stored
// first and counts as repeated.
StoreResult PostgresEventStore::AddCrashReports(const CrashBatch& batch) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& report : batch.reports) {
    rows.push_back({{"report_id", report.id}, {"time_ms", report.timeMs}, {"text", report.text}});
  }
  auto result = Run("AddCrashReports",
                    "INSERT INTO crash_reports (install_id, report_id, time_ms, text, received_ms) "
                    "SELECT $1, r.report_id, r.time_ms, r.text, $3::bigint "
                    "FROM jsonb_to_recordset($2::jsonb) AS r(report_id text, time_ms bigint, text text) "
                    "ON CONFLICT (install_id, report_id) DO NOTHING",
                    {batch.installId, rows.dump(), std::to_string(NowMs())});
  return Inserted("AddCrashReports", std::move(result), batch.reports.size());
}

// Reads the counters, not the events themselves, so the cost follows the number of days and names.
// The "C" collation orders by bytes, whatever the database locale.
std::optional<std::vector<DailyEventCount>> PostgresEventStore::EventsPerDay() {
  auto result = Run("EventsPerDay",
                    "SELECT day, name, count FROM event_counts ORDER BY day COLLATE \"C\", name COLLATE \"C\"",
                    {});
  if (!result) return std::nullopt;
  std::vector<DailyEventCount> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    rows.push_back({Text(result.get(), i, 0), Text(result.get(), i, 1), Int(result.get(), i, 2)});
  }
  return rows;
}

// Adds up each level's daily counters. Maintain deletes counters of old days, so the sums cover
// only the days still kept.
std::optional<std::vector<LevelFunnelRow>> PostgresEventStore::LevelFunnel() {
  auto result = Run("LevelFunnel",
                    "SELECT level, sum(started), sum(finished), sum(failed) FROM level_counts "
                    "GROUP BY level ORDER BY level",
                    {});
  if (!result) return std::nullopt;
  std::vector<LevelFunnelRow> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    rows.push_back({Int(result.get(), i, 0), Int(result.get(), i, 1), Int(result.get(), i, 2), Int(result.get(), i, 3)});
  }
  return rows;
}

// An install with no events gives an empty vector, while nullopt means that the query failed. The
// indexes below follow the SELECT's column order, so change both together.
std::optional<std::vector<AnalyticsEvent>> PostgresEventStore::EventsOf(const std::string& installId) {
  auto result = Run("EventsOf", "SELECT seq, name, time_ms, params FROM events WHERE install_id = $1 ORDER BY seq",
                    {installId});
  if (!result) return std::nullopt;
  std::vector<AnalyticsEvent> events;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    events.push_back({Int(result.get(), i, 0), Text(result.get(), i, 1), Int(result.get(), i, 2),
                      ParamsFromText(Text(result.get(), i, 3))});
  }
  return events;
}

std::optional<std::vector<CrashReport>> PostgresEventStore::CrashReportsOf(const std::string& installId) {
  auto result = Run("CrashReportsOf",
                    "SELECT report_id, time_ms, text FROM crash_reports WHERE install_id = $1 "
                    "ORDER BY report_id COLLATE \"C\"",
                    {installId});
  if (!result) return std::nullopt;
  std::vector<CrashReport> reports;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    reports.push_back({Text(result.get(), i, 0), Int(result.get(), i, 1), Text(result.get(), i, 2)});
  }
  return reports;
}

// Both counts come from one statement and so from one snapshot. events includes its partitions and
// the default one, but not days already dropped.
std::optional<StoreTotals> PostgresEventStore::Totals() {
  auto result = Run("Totals", "SELECT (SELECT count(*) FROM events), (SELECT count(*) FROM crash_reports)", {});
  if (!result || PQntuples(result.get()) != 1) return std::nullopt;
  return StoreTotals{Int(result.get(), 0, 0), Int(result.get(), 0, 1)};
}

// ---- House adverts ----

bool PostgresEventStore::PutAdCatalogue(const std::vector<AdUnit>& units,
                                        const std::vector<AdCreativeRecord>& creatives) {
  // Replaces the catalogue: going from A, B to B, C deletes A, updates B and inserts C. An empty
  // list deletes all rows of its table. Ids must be unique within a list, because ON CONFLICT DO
  // UPDATE refuses to change the same row twice and the whole statement then fails.
  nlohmann::json unitRows = nlohmann::json::array();
  for (const auto& u : units) unitRows.push_back({{"unit_id", u.id}, {"format", u.format}});
  nlohmann::json creativeRows = nlohmann::json::array();
  for (const auto& c : creatives) {
    creativeRows.push_back({{"creative_id", c.id}, {"title", c.title}, {"tagline", c.tagline},
                            {"call_to_action", c.callToAction}, {"link", c.link}, {"color_top", c.colorTop},
                            {"color_bottom", c.colorBottom}, {"video_seconds", c.videoSeconds}});
  }
  // One statement, so the catalogue changes whole or not at all. Its parts see one
  // snapshot: rows that stay are updated in place, the others deleted.
  auto result = Run("PutAdCatalogue",
                    "WITH du AS (DELETE FROM ad_units WHERE unit_id NOT IN (SELECT u.unit_id FROM "
                    "jsonb_to_recordset($1::jsonb) AS u(unit_id text))), "
                    "dc AS (DELETE FROM ad_creatives WHERE creative_id NOT IN (SELECT c.creative_id FROM "
                    "jsonb_to_recordset($2::jsonb) AS c(creative_id text))), "
                    "iu AS (INSERT INTO ad_units (unit_id, format) SELECT u.unit_id, u.format "
                    "FROM jsonb_to_recordset($1::jsonb) AS u(unit_id text, format text) "
                    "ON CONFLICT (unit_id) DO UPDATE SET format = EXCLUDED.format) "
                    "INSERT INTO ad_creatives (creative_id, title, tagline, call_to_action, link, color_top, "
                    "color_bottom, video_seconds) SELECT c.creative_id, c.title, c.tagline, c.call_to_action, c.link, "
                    "c.color_top, c.color_bottom, c.video_seconds FROM jsonb_to_recordset($2::jsonb) AS "
                    "c(creative_id text, title text, tagline text, call_to_action text, link text, color_top text, "
                    "color_bottom text, video_seconds bigint) ON CONFLICT (creative_id) DO UPDATE SET "
                    "title = EXCLUDED.title, tagline = EXCLUDED.tagline, call_to_action = EXCLUDED.call_to_action, "
                    "link = EXCLUDED.link, color_top = EXCLUDED.color_top, color_bottom = EXCLUDED.color_bottom, "
                    "video_seconds = EXCLUDED.video_seconds",
                    {unitRows.dump(), creativeRows.dump()});
  return static_cast<bool>(result);
}

// Checks the unit, picks a creative while recording the impression, then loads the creative's
// content. Refusals such as an unknown unit come back as an AdServe with a message; nullopt is
// kept for storage failures.
std::optional<AdServe> PostgresEventStore::ServeAd(const std::string& installId, const std::string& unitId,
                                                   const std::string& format, const std::string& impressionId,
                                                   int64_t nowMs) {
  auto unit = Run("ServeAd", "SELECT format FROM ad_units WHERE unit_id = $1", {unitId});
  if (!unit) return std::nullopt;
  if (PQntuples(unit.get()) == 0) return AdServe{false, "", {}, "Unknown ad unit"};
  if (Text(unit.get(), 0, 0) != format) return AdServe{false, "", {}, "Ad unit is not of this format"};
  // Picks the creative this install has been served least, with ties going to the lowest id: for
  // a, b and c served 2, 1 and 1 times, it picks b. The served count comes from ad_impressions, so
  // the row inserted here also moves the rotation on.
  auto picked = Run("ServeAd",
                    "INSERT INTO ad_impressions (impression_id, install_id, unit_id, creative_id, format, served_ms) "
                    "SELECT $1, $2, $3, c.creative_id, $4, $5::bigint FROM ad_creatives c "
                    "ORDER BY (SELECT count(*) FROM ad_impressions i WHERE i.install_id = $2 "
                    "AND i.creative_id = c.creative_id), c.creative_id COLLATE \"C\" LIMIT 1 RETURNING creative_id",
                    {impressionId, installId, unitId, format, std::to_string(nowMs)});
  if (!picked) return std::nullopt;
  // The INSERT selects from ad_creatives, so no returned row means that the catalogue holds no
  // creatives.
  if (PQntuples(picked.get()) == 0) return AdServe{false, "", {}, "No fill"};
  auto creative = Run("ServeAd",
                      "SELECT creative_id, title, tagline, call_to_action, link, color_top, color_bottom, video_seconds "
                      "FROM ad_creatives WHERE creative_id = $1",
                      {Text(picked.get(), 0, 0)});
  // The catalogue can change between the two statements, so a creative that has just been deleted
  // gives no row and ends as nullopt.
  if (!creative || PQntuples(creative.get()) != 1) return std::nullopt;
  PGresult* r = creative.get();
  return AdServe{true, impressionId,
                 {Text(r, 0, 0), Text(r, 0, 1), Text(r, 0, 2), Text(r, 0, 3), Text(r, 0, 4), Text(r, 0, 5),
                  Text(r, 0, 6), Int(r, 0, 7)},
                 ""};
}

// An impression counts as known only for the install it was served to; another install's id gives
// UnknownImpression. Each kind is kept once per impression.
AdEventOutcome PostgresEventStore::RecordAdEvent(const std::string& installId, const std::string& impressionId,
                                                 const std::string& kind, int64_t nowMs) {
  auto found = Run("RecordAdEvent", "SELECT format FROM ad_impressions WHERE impression_id = $1 AND install_id = $2",
                   {impressionId, installId});
  if (!found) return AdEventOutcome::Failed;
  if (PQntuples(found.get()) == 0) return AdEventOutcome::UnknownImpression;
  // The format stored when the advert was served decides this, not anything the client says about
  // it now.
  if (kind == "rewarded" && Text(found.get(), 0, 0) != "rewarded") return AdEventOutcome::NotRewarded;
  auto inserted = Run("RecordAdEvent",
                      "INSERT INTO ad_events (impression_id, kind, time_ms) VALUES ($1, $2, $3::bigint) "
                      "ON CONFLICT (impression_id, kind) DO NOTHING",
                      {impressionId, kind, std::to_string(nowMs)});
  if (!inserted) return AdEventOutcome::Failed;
  // One affected row means the event is new; zero means the conflict clause skipped it because
  // this kind was already there.
  return std::string(PQcmdTuples(inserted.get())) == "1" ? AdEventOutcome::Recorded : AdEventOutcome::Repeated;
}

// Starts from the served impressions, so a creative that was never served has no row. EXISTS
// counts an impression at most once per kind: five served, four seen and one clicked reads 5, 4,
// 1, 0.
std::optional<std::vector<AdReportRow>> PostgresEventStore::AdReport() {
  auto result = Run("AdReport",
                    "SELECT i.unit_id, i.creative_id, count(*), "
                    "count(*) FILTER (WHERE EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id "
                    "AND e.kind = 'impression')), "
                    "count(*) FILTER (WHERE EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id "
                    "AND e.kind = 'click')), "
                    "count(*) FILTER (WHERE EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id "
                    "AND e.kind = 'rewarded')) "
                    "FROM ad_impressions i GROUP BY i.unit_id, i.creative_id "
                    "ORDER BY i.unit_id COLLATE \"C\", i.creative_id COLLATE \"C\"",
                    {});
  if (!result) return std::nullopt;
  std::vector<AdReportRow> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    PGresult* r = result.get();
    rows.push_back({Text(r, i, 0), Text(r, i, 1), Int(r, i, 2), Int(r, i, 3), Int(r, i, 4), Int(r, i, 5)});
  }
  return rows;
}

// ---- Partitions and retention ----

// A day's partition, with the rows of that day the default partition took meanwhile
// moved into it. Made once, whichever server comes first.
bool PostgresEventStore::MakePartition(const std::string& day, const std::string& nextDay) {
  // The range below is half open, so nextDay must be the day right after day or neighbouring
  // partitions would overlap or leave a gap.
  const std::string name = PartitionName(day);
  auto exists = Run("Maintain", "SELECT to_regclass($1) IS NOT NULL", {name});
  if (!exists || PQntuples(exists.get()) != 1) return false;
  // PostgreSQL writes a true boolean as "t" in text format. This is the usual way out, as most
  // days already have their partition when Maintain runs again.
  if (Text(exists.get(), 0, 0) == "t") return true;
  // The days come from our own clock and DayOf: digits and dashes only.
  const std::string range = "day >= '" + day + "' AND day < '" + nextDay + "'";
  // PostgreSQL refuses a new partition while the default one holds rows of its range, so those
  // rows are first copied to a temporary table and deleted, then inserted again through events.
  // The lock makes servers take turns, and IF NOT EXISTS covers one that arrives second. ON COMMIT
  // DROP frees the name moving for the next day on the same connection.
  const std::string sql = "BEGIN; SELECT pg_advisory_xact_lock(7302); "
                          "CREATE TEMP TABLE moving ON COMMIT DROP AS SELECT * FROM events_default WHERE " + range +
                          "; DELETE FROM events_default WHERE " + range + "; CREATE TABLE IF NOT EXISTS " + name +
                          " PARTITION OF events FOR VALUES FROM ('" + day + "') TO ('" + nextDay +
                          "'); INSERT INTO events SELECT * FROM moving; COMMIT;";
  // Uses PQexec directly because Run's PQexecParams takes only one statement per call. The lease
  // is taken after the Run above has given its own back.
  auto lease = pool_->Borrow();
  Result result(PQexec(lease->get(), sql.c_str()));
  if (Succeeded(result.get())) return true;
  std::string message = PQerrorMessage(lease->get());
  std::replace(message.begin(), message.end(), '\n', ' ');
  LogLine("[PostgresEventStore][Maintain] cannot make the partition " + name + ": " + message);
  // Closes the aborted transaction before the connection returns to the pool. The error text was
  // read first because this command overwrites it.
  Result rollback(PQexec(lease->get(), "ROLLBACK"));
  return false;
}

// Makes partitions first, then removes old days, and stops at the first failure. Steps already
// done are harmless to repeat, so a later call picks up where this one stopped.
EventStore::Upkeep PostgresEventStore::Maintain(int64_t nowMs, int keepDays) {
  // Covers nine days: on 2024-05-08 it goes from 2024-05-07 to 2024-05-15.
  for (int d = -partitionDaysBefore; d <= partitionDaysAhead; ++d) {
    if (!MakePartition(DayOf(nowMs + d * dayMs), DayOf(nowMs + (d + 1) * dayMs))) return Upkeep::Failed;
  }
  // Whole partitions of old days are dropped; what the default partition holds of them is deleted.
  const std::string firstKept = FirstKeptDay(nowMs, keepDays);
  // The pattern leaves out events_default and matches only names made by PartitionName. If the
  // first kept day is 2024-05-01, events_p20240430 is listed and events_p20240501 stays.
  auto old = Run("Maintain",
                 "SELECT c.relname FROM pg_inherits i JOIN pg_class c ON c.oid = i.inhrelid "
                 "WHERE i.inhparent = to_regclass('events') AND c.relname ~ '^events_p[0-9]{8}$' "
                 "AND c.relname < $1 ORDER BY c.relname",
                 {PartitionName(firstKept)});
  if (!old) return Upkeep::Failed;
  for (int i = 0; i < PQntuples(old.get()); ++i) {
    const std::string name = Text(old.get(), i, 0);
    // A table name cannot be a bound parameter, so it is joined into the text; it comes from the
    // pattern match above. IF EXISTS allows for another server having dropped it already.
    if (!Run("Maintain", ("DROP TABLE IF EXISTS " + name).c_str(), {})) return Upkeep::Failed;
    // The prefix events_p is eight characters long, so substr(8) leaves the date, such as
    // 20240430.
    LogLine("[PostgresEventStore][Maintain] Dropped the events of " + name.substr(8) + " (older than " +
            std::to_string(keepDays) + " days)");
  }
  // The counters lose the same days as the events, which keeps the reports in step with them. Here
  // the bound value is the dashed day itself, not a partition name.
  for (const char* sql : {"DELETE FROM events_default WHERE day < $1", "DELETE FROM event_counts WHERE day < $1",
                          "DELETE FROM level_counts WHERE day < $1"}) {
    if (!Run("Maintain", sql, {firstKept})) return Upkeep::Failed;
  }
  return Upkeep::Done;
}

}  // namespace quorvel
