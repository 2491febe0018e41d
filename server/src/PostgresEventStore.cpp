/*
 * Keeps events, crash reports and house adverts in PostgreSQL. Open connects the pool and creates
 * the tables, and hands out a store only when both worked. After that the operations go through
 * Run, which borrows a connection for one statement and returns null after logging a failure;
 * callers turn null into their own failure value and read cells with Int and Text. A batch travels
 * as one JSON parameter, so it is one statement and is kept whole or not at all. ServeAd and
 * RecordAdEvent issue several statements, each committed by itself.
 */
#include "PostgresEventStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "ServerLog.h"

namespace quorvel {

namespace {

// The server's wall clock, used for received_ms; the time_ms of an event or report comes from the
// batch.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Results arrive as text, so numbers are parsed as decimals. NULL reads as 0.
int64_t Int(PGresult* result, int row, int column) {
  return PQgetisnull(result, row, column) ? 0 : std::strtoll(PQgetvalue(result, row, column), nullptr, 10);
}

// Uses the length libpq reports. A NULL cell has length 0 and reads as an empty string.
std::string Text(PGresult* result, int row, int column) {
  return std::string(PQgetvalue(result, row, column), static_cast<size_t>(PQgetlength(result, row, column)));
}

// libpq may return no result at all, for example when memory runs out, and that counts as a
// failure. TUPLES_OK also covers a query that found no rows, so "nothing found" is not an error
// here.
bool Succeeded(PGresult* result) {
  const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
  return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// Two servers starting at once must not both create the tables: one waits for the other.
const char* const schema = R"sql(
BEGIN;
SELECT pg_advisory_xact_lock(7301);
CREATE TABLE IF NOT EXISTS events (
  install_id TEXT NOT NULL, seq BIGINT NOT NULL, name TEXT NOT NULL, time_ms BIGINT NOT NULL,
  day TEXT NOT NULL, level BIGINT, params TEXT NOT NULL, received_ms BIGINT NOT NULL,
  PRIMARY KEY (install_id, seq));
CREATE INDEX IF NOT EXISTS events_by_day ON events (day, name);
CREATE TABLE IF NOT EXISTS crash_reports (
  install_id TEXT NOT NULL, report_id TEXT NOT NULL, time_ms BIGINT NOT NULL, text TEXT NOT NULL,
  received_ms BIGINT NOT NULL, PRIMARY KEY (install_id, report_id));
CREATE TABLE IF NOT EXISTS ad_units (unit_id TEXT PRIMARY KEY, format TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ad_creatives (
  creative_id TEXT PRIMARY KEY, title TEXT NOT NULL, tagline TEXT NOT NULL, call_to_action TEXT NOT NULL,
  link TEXT NOT NULL, color_top TEXT NOT NULL, color_bottom TEXT NOT NULL, video_seconds BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS ad_impressions (
  impression_id TEXT PRIMARY KEY, install_id TEXT NOT NULL, unit_id TEXT NOT NULL, creative_id TEXT NOT NULL,
  format TEXT NOT NULL, served_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS ad_impressions_by_install ON ad_impressions (install_id, creative_id);
CREATE TABLE IF NOT EXISTS ad_events (
  impression_id TEXT NOT NULL, kind TEXT NOT NULL, time_ms BIGINT NOT NULL, PRIMARY KEY (impression_id, kind));
COMMIT;
)sql";

}  // namespace

void PostgresEventStore::ResultDeleter::operator()(PGresult* result) const { PQclear(result); }

std::unique_ptr<PostgresEventStore> PostgresEventStore::Open(const std::string& uri, std::string& error) {
  auto pool = PostgresConnectionPool::Open(uri, poolSize, error);
  if (!pool) return nullptr;
  std::unique_ptr<PostgresEventStore> store(new PostgresEventStore(std::move(pool)));
  // On failure the store goes out of scope and takes the pool with it, which closes the
  // connections.
  if (!store->CreateSchema(error)) return nullptr;
  return store;
}

bool PostgresEventStore::CreateSchema(std::string& error) {
  // Held to the end, because the error text and the ROLLBACK below belong to this same connection.
  auto lease = pool_->Borrow();
  // Quiet the notices about tables that already exist.
  PQsetNoticeProcessor(lease->get(), [](void*, const char*) {}, nullptr);
  // PQexec accepts several statements in one string, which PQexecParams in Run does not. It stops
  // at the first that fails and returns that result. The advisory lock lasts as long as the
  // transaction, so COMMIT or ROLLBACK lets a waiting server go on.
  Result result(PQexec(lease->get(), schema));
  if (Succeeded(result.get())) return true;
  // Copied before the ROLLBACK, which would replace the connection's message.
  error = std::string("cannot create the tables: ") + PQerrorMessage(lease->get());
  while (!error.empty() && error.back() == '\n') error.pop_back();
  // Without it the connection would stay inside the failed transaction and refuse further
  // statements.
  Result rollback(PQexec(lease->get(), "ROLLBACK"));
  return false;
}

// Runs one statement and returns its result, or null once the failure is logged. A second attempt
// is made only if the connection broke and Reset revived it: after a database restart the first
// attempt fails and the second goes through. An SQL error leaves the connection intact and ends
// the loop at once. A statement can therefore reach the server twice; in the batch inserts ON
// CONFLICT keeps the rows single, though a repeat counts them as duplicates.
PostgresEventStore::Result PostgresEventStore::Run(const char* op, const char* sql,
                                                   const std::vector<std::string>& params) {
  // Only pointers into params, which stays alive through both attempts.
  std::vector<const char*> values;
  for (const auto& param : params) values.push_back(param.c_str());
  auto lease = pool_->Borrow();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Values travel apart from the SQL text, so they need no quoting. No types are given, so the
    // server infers them, helped by casts such as $3::bigint. The final 0 asks for text results,
    // which Int and Text rely on.
    Result result(PQexecParams(lease->get(), sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0));
    if (Succeeded(result.get())) return result;
    // Status and message are read before Reset, which changes both.
    const bool broken = PQstatus(lease->get()) != CONNECTION_OK;
    // Without a result the reason is found only on the connection.
    std::string message = result ? PQresultErrorMessage(result.get()) : PQerrorMessage(lease->get());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    // Keeps one failure on one log line, as PostgreSQL messages often span several.
    std::replace(message.begin(), message.end(), '\n', ' ');
    LogLine(std::string("[PostgresEventStore][") + op + "] " + message);
    if (!broken || !PostgresConnectionPool::Reset(lease->get())) break;
  }
  return nullptr;
}

// Derives the duplicates from the number of rows the server inserted: of 5 sent with 3 inserted,
// accepted is 3 and duplicates 2. The default StoreResult stands for failure.
StoreResult PostgresEventStore::Inserted(const char* op, Result result, size_t total) {
  if (!result) return StoreResult{};
  char* end = nullptr;
  const char* count = PQcmdTuples(result.get());
  const long long accepted = std::strtoll(count, &end, 10);
  // end == count means there was no number to read. A count above total would make the duplicates
  // negative.
  if (end == count || accepted < 0 || static_cast<size_t>(accepted) > total) {
    LogLine(std::string("[PostgresEventStore][") + op + "] unexpected row count");
    return StoreResult{};
  }
  return StoreResult{true, accepted, static_cast<int64_t>(total) - accepted};
}

StoreResult PostgresEventStore::AddEvents(const EventBatch& batch) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& event : batch.events) {
    // An event without a level is sent as JSON null and stored as NULL, which LevelFunnel leaves
    // out.
    const auto level = LevelOf(event.params);
    // The keys must be spelled like the columns in the AS e(...) list below: a key that does not
    // match reads as NULL, which the NOT NULL columns refuse.
    rows.push_back({{"seq", event.seq},
                    {"name", event.name},
                    {"time_ms", event.timeMs},
                    {"day", DayOf(event.timeMs)},
                    {"level", level ? nlohmann::json(*level) : nlohmann::json()},
                    {"params", ParamsText(event.params)}});
  }
  // jsonb_to_recordset turns the array into rows. ON CONFLICT also covers a seq that occurs twice
  // within the batch: one row is kept and the other counts as a duplicate. An empty batch inserts
  // nothing and still succeeds. received_ms is read once, so the whole batch shares it.
  auto result = Run("AddEvents",
                    "INSERT INTO events (install_id, seq, name, time_ms, day, level, params, received_ms) "
                    "SELECT $1, e.seq, e.name, e.time_ms, e.day, e.level, e.params, $3::bigint "
                    "FROM jsonb_to_recordset($2::jsonb) AS e(seq bigint, name text, time_ms bigint, day text, "
                    "level bigint, params text) ON CONFLICT (install_id, seq) DO NOTHING",
                    {batch.installId, rows.dump(), std::to_string(NowMs())});
  return Inserted("AddEvents", std::move(result), batch.events.size());
}

StoreResult PostgresEventStore::AddCrashReports(const CrashBatch& batch) {
  nlohmann::json rows = nlohmann::json::array();
  for (const auto& report : batch.reports) {
    rows.push_back({{"report_id", report.id}, {"time_ms", report.timeMs}, {"text", report.text}});
  }
  // Same shape as AddEvents. A report sent again under a known id leaves the stored text and times
  // as they were.
  auto result = Run("AddCrashReports",
                    "INSERT INTO crash_reports (install_id, report_id, time_ms, text, received_ms) "
                    "SELECT $1, r.report_id, r.time_ms, r.text, $3::bigint "
                    "FROM jsonb_to_recordset($2::jsonb) AS r(report_id text, time_ms bigint, text text) "
                    "ON CONFLICT (install_id, report_id) DO NOTHING",
                    {batch.installId, rows.dump(), std::to_string(NowMs())});
  return Inserted("AddCrashReports", std::move(result), batch.reports.size());
}

std::optional<std::vector<DailyEventCount>> PostgresEventStore::EventsPerDay() {
  // COLLATE "C" sorts by byte value, so the order does not depend on the locale of the database.
  auto result = Run("EventsPerDay",
                    "SELECT day, name, count(*) FROM events GROUP BY day, name "
                    "ORDER BY day COLLATE \"C\", name COLLATE \"C\"",
                    {});
  if (!result) return std::nullopt;
  std::vector<DailyEventCount> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    rows.push_back({Text(result.get(), i, 0), Text(result.get(), i, 1), Int(result.get(), i, 2)});
  }
  return rows;
}

std::optional<std::vector<LevelFunnelRow>> PostgresEventStore::LevelFunnel() {
  // One pass fills the three counts, which are of events and not of installations. A level with
  // two StartLevel and one LevelFailed gives 2, 0 and 1. A level with none of the three events has
  // no row. The columns are read by position, so their order must stay in step with
  // LevelFunnelRow.
  auto result = Run("LevelFunnel",
                    "SELECT level, count(*) FILTER (WHERE name = 'StartLevel'), "
                    "count(*) FILTER (WHERE name = 'LevelFinished'), count(*) FILTER (WHERE name = 'LevelFailed') "
                    "FROM events WHERE level IS NOT NULL AND name IN ('StartLevel', 'LevelFinished', 'LevelFailed') "
                    "GROUP BY level ORDER BY level",
                    {});
  if (!result) return std::nullopt;
  std::vector<LevelFunnelRow> rows;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    rows.push_back({Int(result.get(), i, 0), Int(result.get(), i, 1), Int(result.get(), i, 2), Int(result.get(), i, 3)});
  }
  return rows;
}

std::optional<std::vector<AnalyticsEvent>> PostgresEventStore::EventsOf(const std::string& installId) {
  auto result = Run("EventsOf", "SELECT seq, name, time_ms, params FROM events WHERE install_id = $1 ORDER BY seq",
                    {installId});
  // Null means the query failed. An installation without events gives an empty list instead.
  if (!result) return std::nullopt;
  std::vector<AnalyticsEvent> events;
  for (int i = 0; i < PQntuples(result.get()); ++i) {
    events.push_back({Int(result.get(), i, 0), Text(result.get(), i, 1), Int(result.get(), i, 2),
                      ParamsFromText(Text(result.get(), i, 3))});
  }
  return events;
}

std::optional<std::vector<CrashReport>> PostgresEventStore::CrashReportsOf(const std::string& installId) {
  // Ordered by report id, not by time.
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

std::optional<StoreTotals> PostgresEventStore::Totals() {
  // Both counts sit in one statement and so describe the same moment. Empty tables still give one
  // row of zeros, hence the check for exactly one.
  auto result = Run("Totals", "SELECT (SELECT count(*) FROM events), (SELECT count(*) FROM crash_reports)", {});
  if (!result || PQntuples(result.get()) != 1) return std::nullopt;
  return StoreTotals{Int(result.get(), 0, 0), Int(result.get(), 0, 1)};
}

// ---- House adverts ----

bool PostgresEventStore::PutAdCatalogue(const std::vector<AdUnit>& units,
                                        const std::vector<AdCreativeRecord>& creatives) {
  // An empty list becomes an empty array, and NOT IN over no ids holds for every row, so passing
  // empty lists clears the catalogue.
  nlohmann::json unitRows = nlohmann::json::array();
  for (const auto& u : units) unitRows.push_back({{"unit_id", u.id}, {"format", u.format}});
  nlohmann::json creativeRows = nlohmann::json::array();
  // Ids must be unique within each list: ON CONFLICT DO UPDATE may not touch a row twice in one
  // statement, so a repeated id fails the call and the old catalogue stays.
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
  // Only success matters; the row count is not checked, as an empty catalogue is valid.
  return static_cast<bool>(result);
}

std::optional<AdServe> PostgresEventStore::ServeAd(const std::string& installId, const std::string& unitId,
                                                   const std::string& format, const std::string& impressionId,
                                                   int64_t nowMs) {
  // Unit and format are checked before anything is written, so a refused request leaves no
  // impression behind.
  auto unit = Run("ServeAd", "SELECT format FROM ad_units WHERE unit_id = $1", {unitId});
  if (!unit) return std::nullopt;
  // The query worked but found nothing, which is an answer for the client and not a store failure.
  if (PQntuples(unit.get()) == 0) return AdServe{false, "", {}, "Unknown ad unit"};
  if (Text(unit.get(), 0, 0) != format) return AdServe{false, "", {}, "Ad unit is not of this format"};
  // Chooses and records in one statement. If this installation has seen creatives a, b and c 2, 1
  // and 1 times, b and c tie and b wins by id; the next call then finds 2, 2 and 1 and takes c.
  // Views are counted over all units, since the inner query does not look at unit_id.
  auto picked = Run("ServeAd",
                    "INSERT INTO ad_impressions (impression_id, install_id, unit_id, creative_id, format, served_ms) "
                    "SELECT $1, $2, $3, c.creative_id, $4, $5::bigint FROM ad_creatives c "
                    "ORDER BY (SELECT count(*) FROM ad_impressions i WHERE i.install_id = $2 "
                    "AND i.creative_id = c.creative_id), c.creative_id COLLATE \"C\" LIMIT 1 RETURNING creative_id",
                    {impressionId, installId, unitId, format, std::to_string(nowMs)});
  if (!picked) return std::nullopt;
  // No row comes back when there are no creatives to choose from.
  if (PQntuples(picked.get()) == 0) return AdServe{false, "", {}, "No fill"};
  auto creative = Run("ServeAd",
                      "SELECT creative_id, title, tagline, call_to_action, link, color_top, color_bottom, video_seconds "
                      "FROM ad_creatives WHERE creative_id = $1",
                      {Text(picked.get(), 0, 0)});
  // The creative may have left the catalogue since the insert; with no details to show, the call
  // is answered as failed.
  if (!creative || PQntuples(creative.get()) != 1) return std::nullopt;
  PGresult* r = creative.get();
  // The cells are read by position and must follow the order of the SELECT list above.
  return AdServe{true, impressionId,
                 {Text(r, 0, 0), Text(r, 0, 1), Text(r, 0, 2), Text(r, 0, 3), Text(r, 0, 4), Text(r, 0, 5),
                  Text(r, 0, 6), Int(r, 0, 7)},
                 ""};
}

AdEventOutcome PostgresEventStore::RecordAdEvent(const std::string& installId, const std::string& impressionId,
                                                 const std::string& kind, int64_t nowMs) {
  // Both ids must match, so an impression served to another installation is reported as unknown.
  auto found = Run("RecordAdEvent", "SELECT format FROM ad_impressions WHERE impression_id = $1 AND install_id = $2",
                   {impressionId, installId});
  if (!found) return AdEventOutcome::Failed;
  if (PQntuples(found.get()) == 0) return AdEventOutcome::UnknownImpression;
  // The format was copied into the impression when it was served, so a later change of the
  // catalogue does not alter what may be rewarded.
  if (kind == "rewarded" && Text(found.get(), 0, 0) != "rewarded") return AdEventOutcome::NotRewarded;
  // The key is impression and kind together: a click after an impression event is new, a second
  // click is not and leaves the first time in place.
  auto inserted = Run("RecordAdEvent",
                      "INSERT INTO ad_events (impression_id, kind, time_ms) VALUES ($1, $2, $3::bigint) "
                      "ON CONFLICT (impression_id, kind) DO NOTHING",
                      {impressionId, kind, std::to_string(nowMs)});
  if (!inserted) return AdEventOutcome::Failed;
  // PQcmdTuples gives the count as text: "1" for a new row, "0" when the key was already there.
  return std::string(PQcmdTuples(inserted.get())) == "1" ? AdEventOutcome::Recorded : AdEventOutcome::Repeated;
}

std::optional<std::vector<AdReportRow>> PostgresEventStore::AdReport() {
  // EXISTS keeps each served impression at one row; a join with ad_events would count one that has
  // both an impression and a click event twice. Three served, two shown and one clicked give 3, 2,
  // 1 and 0. Only ad_impressions decides which rows appear, so units and creatives since removed
  // from the catalogue stay in the report, and those never served are absent.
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

}  // namespace quorvel
