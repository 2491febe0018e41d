/*
 * Keeps analytics events, crash reports and house adverts in one SQLite file. One handle serves
 * every thread, and each public operation takes the mutex first, so transactions of two threads
 * cannot mix on it. Events are written together with daily counters in one transaction, and the
 * per-day and level reports read those counters instead of the events. Events and crash reports
 * carry unique keys, which lets a client send a batch again without storing it twice. Failures are
 * logged and returned as an empty optional, a false flag or a failed outcome.
 */
#include "SqliteEventStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "EventSchema.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Finalizes the statement on every way out of a function.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  ~Statement() { sqlite3_finalize(stmt); }
};

// The text is fetched before its length, because the fetch may convert the value. NULL reads as an
// empty string.
std::string Column(sqlite3_stmt* stmt, int i) {
  const unsigned char* text = sqlite3_column_text(stmt, i);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, i)))
              : std::string();
}

// Tells success as a bool, so that binds and the step can be chained with && and stop at the first
// failure. SQLite copies the text, so a temporary may be passed.
bool BindText(sqlite3_stmt* stmt, int i, const std::string& text) {
  return sqlite3_bind_text(stmt, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Old days go in steps of this many events: each step is a short write transaction.
constexpr int retentionStepRows = 2000;
// 50 steps of 2000 rows: one call removes at most 100000 events before it reports More.
constexpr int retentionStepsPerCall = 50;

// The first event of a day and name inserts a row with count 1; each later one runs into the key
// and adds 1 to it.
const char* const countEvent =
    "INSERT INTO event_counts (day, name, count) VALUES (?1, ?2, 1) "
    "ON CONFLICT (day, name) DO UPDATE SET count = count + 1";
// A comparison in SQL gives 1 or 0, so the one name in ?3 fills all three columns: 'LevelFinished'
// inserts 0, 1, 0. On a conflict, excluded holds those three numbers and they are added to the
// row.
const char* const countLevel =
    "INSERT INTO level_counts (day, level, started, finished, failed) VALUES (?1, ?2, ?3 = 'StartLevel', "
    "?3 = 'LevelFinished', ?3 = 'LevelFailed') ON CONFLICT (day, level) DO UPDATE SET "
    "started = started + excluded.started, finished = finished + excluded.finished, failed = failed + excluded.failed";

}  // namespace

// Opens and prepares the file, and returns a store only when the journal settings and the schema
// are in place. With ExistingOnly a missing file is an error and is not created, so a mistyped
// path does not leave an empty database behind.
std::unique_ptr<SqliteEventStore> SqliteEventStore::Open(const std::string& path, OpenMode mode, std::string& error) {
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // missing.
  if (mode == OpenMode::ExistingOnly && !std::filesystem::exists(path, ec)) {
    error = "no database at " + path;
    return nullptr;
  }
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX |
                    (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // The store owns the handle from here on, so the later returns close it through the destructor,
  // after the error text has been read from it.
  std::unique_ptr<SqliteEventStore> store(new SqliteEventStore(db));
  // A report or a second server may read or write at the same time: wait for the lock a while.
  sqlite3_busy_timeout(db, 5000);
  // FULL: a batch we answered as accepted survives a power cut too.
  if (!store->Exec("PRAGMA journal_mode=WAL", "Open") || !store->Exec("PRAGMA synchronous=FULL", "Open") ||
      !store->CreateSchema()) {
    error = "cannot prepare " + path + ": " + sqlite3_errmsg(db);
    return nullptr;
  }
  return store;
}

// sqlite3_close refuses to close while statements are open; the methods keep theirs in local
// Statement objects, so none is left by now.
SqliteEventStore::~SqliteEventStore() { sqlite3_close(db_); }

// Adds SQLite's latest message for this handle, so call it before a ROLLBACK or another statement
// replaces that message.
void SqliteEventStore::Fail(const char* op, const std::string& what) {
  LogLine(std::string("[SqliteEventStore][") + op + "] " + what + ": " + sqlite3_errmsg(db_));
}

// Runs SQL that needs no parameters and no rows. It logs failures itself, so callers only have to
// act on false.
bool SqliteEventStore::Exec(const char* sql, const char* op) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  LogLine(std::string("[SqliteEventStore][") + op + "] " + (message ? message : "failed"));
  sqlite3_free(message);
  return false;
}

// On failure SQLite sets the statement to null, which the Statement destructor can finalize
// without effect.
bool SqliteEventStore::Prepare(const char* sql, sqlite3_stmt** stmt, const char* op) {
  if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
  Fail(op, "prepare failed");
  return false;
}

// The backfill's condition is checked here: SQLite would read every event to test it.
bool SqliteEventStore::CreateSchema() {
  // Takes the write lock at the start, so no other process can change store_meta between the check
  // below and the backfill. The transaction stays open until the COMMIT or ROLLBACK further down.
  const std::string tables = "BEGIN IMMEDIATE;" + EventSchema::Tables(EventSchema::Engine::Sqlite);
  bool counted = false;
  if (Exec(tables.c_str(), "CreateSchema")) {
    Statement meta;
    if (Prepare("SELECT 1 FROM store_meta WHERE key = 'counters'", &meta.stmt, "CreateSchema")) {
      const int rc = sqlite3_step(meta.stmt);
      counted = rc == SQLITE_ROW;
      // A row means the counters are already there and the backfill is skipped; no row means it
      // has to run first. Another result code is an error and leads to the ROLLBACK, as does a
      // failed backfill or COMMIT.
      if ((counted || rc == SQLITE_DONE) && (counted || Exec(EventSchema::CountersBackfill(), "CreateSchema")) &&
          Exec("COMMIT", "CreateSchema")) {
        return true;
      }
    }
  }
  Exec("ROLLBACK", "CreateSchema");
  return false;
}

// Adds one new event to the counters, inside the transaction that inserted it. Each event raises
// the count of its day and name. The three level events also raise the level's own row when their
// parameters hold a level: a StartLevel for level 3 adds 1 to the day's StartLevel count and 1 to
// started for level 3.
bool SqliteEventStore::Count(sqlite3_stmt* events, sqlite3_stmt* levels, const AnalyticsEvent& event) {
  const std::string day = DayOf(event.timeMs);
  // The statement is reused for the whole batch, and SQLite accepts new bindings only after a
  // reset. The old values need no clearing, because each parameter is bound again.
  sqlite3_reset(events);
  if (!BindText(events, 1, day) || !BindText(events, 2, event.name) || sqlite3_step(events) != SQLITE_DONE) return false;
  const auto level = LevelOf(event.params);
  // A level event without a level is still a success: it is counted by name only.
  if (!level || (event.name != "StartLevel" && event.name != "LevelFinished" && event.name != "LevelFailed")) return true;
  sqlite3_reset(levels);
  return BindText(levels, 1, day) && sqlite3_bind_int64(levels, 2, *level) == SQLITE_OK &&
         BindText(levels, 3, event.name) && sqlite3_step(levels) == SQLITE_DONE;
}

// Stores one event, or finds that this install has already sent this seq; inserted tells which.
// False means a bind or the statement failed, and the caller then rolls the whole batch back.
bool SqliteEventStore::InsertEvent(sqlite3_stmt* stmt, const std::string& installId, const AnalyticsEvent& event,
                                   int64_t now, bool& inserted) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  const auto level = LevelOf(event.params);
  // The day is stored beside the time, so that clean-up can select by it. An event without a level
  // gets NULL there.
  const bool bound = BindText(stmt, 1, installId) && sqlite3_bind_int64(stmt, 2, event.seq) == SQLITE_OK &&
                     BindText(stmt, 3, event.name) && sqlite3_bind_int64(stmt, 4, event.timeMs) == SQLITE_OK &&
                     BindText(stmt, 5, DayOf(event.timeMs)) &&
                     (level ? sqlite3_bind_int64(stmt, 6, *level) : sqlite3_bind_null(stmt, 6)) == SQLITE_OK &&
                     BindText(stmt, 7, ParamsText(event.params)) && sqlite3_bind_int64(stmt, 8, now) == SQLITE_OK;
  if (!bound || sqlite3_step(stmt) != SQLITE_DONE) return false;
  // DO NOTHING also ends with SQLITE_DONE; the number of changed rows tells a new event, 1, from a
  // repeated one, 0.
  inserted = sqlite3_changes(db_) == 1;
  return true;
}

// Stores a batch entirely or not at all. Events already in the store count as duplicates and not
// as errors, so a client that missed the answer can send the batch again: three events, one of
// them known, give accepted 2 and duplicates 1. ok is set only after the COMMIT.
StoreResult SqliteEventStore::AddEvents(const EventBatch& batch) {
  std::lock_guard lock(mutex_);
  StoreResult result;
  // Declared after the lock, so they are finalized before the mutex is released.
  Statement insert, events, levels;
  // The statements are prepared before BEGIN, so leaving early here leaves no transaction open.
  if (!Prepare("INSERT INTO events (install_id, seq, name, time_ms, day, level, params, received_ms) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (install_id, seq) DO NOTHING",
               &insert.stmt, "AddEvents") ||
      !Prepare(countEvent, &events.stmt, "AddEvents") || !Prepare(countLevel, &levels.stmt, "AddEvents") ||
      !Exec("BEGIN IMMEDIATE", "AddEvents")) {
    return result;
  }
  // Read once, so the events of a batch share one received time.
  const int64_t now = NowMs();
  for (const auto& event : batch.events) {
    bool inserted = false;
    // Count runs only for an event that was really inserted. Counting duplicates too would raise
    // the counters each time a batch is sent again.
    if (!InsertEvent(insert.stmt, batch.installId, event, now, inserted) ||
        (inserted && !Count(events.stmt, levels.stmt, event))) {
      Fail("AddEvents", "insert failed");
      Exec("ROLLBACK", "AddEvents");
      // A fresh result, since the numbers gathered so far describe rows that were just rolled
      // back.
      return StoreResult{};
    }
    ++(inserted ? result.accepted : result.duplicates);
  }
  if (!Exec("COMMIT", "AddEvents")) {
    // A failed COMMIT can leave the transaction open, and the next BEGIN on this handle would then
    // fail.
    Exec("ROLLBACK", "AddEvents");
    return StoreResult{};
  }
  result.ok = true;
  return result;
}

// Works like InsertEvent, with the install and the report's id as the key. A repeated id keeps the
// text that was stored first.
bool SqliteEventStore::InsertCrash(sqlite3_stmt* stmt, const std::string& installId, const CrashReport& report,
                                   int64_t now, bool& inserted) {
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  const bool bound = BindText(stmt, 1, installId) && BindText(stmt, 2, report.id) &&
                     sqlite3_bind_int64(stmt, 3, report.timeMs) == SQLITE_OK && BindText(stmt, 4, report.text) &&
                     sqlite3_bind_int64(stmt, 5, now) == SQLITE_OK;
  if (!bound || sqlite3_step(stmt) != SQLITE_DONE) return false;
  inserted = sqlite3_changes(db_) == 1;
  return true;
}

// Follows AddEvents: one transaction, duplicates counted, ok only after the COMMIT. There are no
// counters to keep in step here.
StoreResult SqliteEventStore::AddCrashReports(const CrashBatch& batch) {
  std::lock_guard lock(mutex_);
  StoreResult result;
  Statement insert;
  if (!Prepare("INSERT INTO crash_reports (install_id, report_id, time_ms, text, received_ms) "
               "VALUES (?, ?, ?, ?, ?) ON CONFLICT (install_id, report_id) DO NOTHING",
               &insert.stmt, "AddCrashReports") ||
      !Exec("BEGIN IMMEDIATE", "AddCrashReports")) {
    return result;
  }
  const int64_t now = NowMs();
  for (const auto& report : batch.reports) {
    bool inserted = false;
    if (!InsertCrash(insert.stmt, batch.installId, report, now, inserted)) {
      Fail("AddCrashReports", "insert failed");
      Exec("ROLLBACK", "AddCrashReports");
      return StoreResult{};
    }
    ++(inserted ? result.accepted : result.duplicates);
  }
  if (!Exec("COMMIT", "AddCrashReports")) {
    Exec("ROLLBACK", "AddCrashReports");
    return StoreResult{};
  }
  result.ok = true;
  return result;
}

// Reads the ready counters, so the cost follows the number of days and names and not the number of
// events.
std::optional<std::vector<DailyEventCount>> SqliteEventStore::EventsPerDay() {
  std::lock_guard lock(mutex_);
  Statement query;
  if (!Prepare("SELECT day, name, count FROM event_counts ORDER BY day, name", &query.stmt, "EventsPerDay")) {
    return std::nullopt;
  }
  std::vector<DailyEventCount> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    rows.push_back({Column(query.stmt, 0), Column(query.stmt, 1), sqlite3_column_int64(query.stmt, 2)});
  }
  // The loop also ends on an error, so the last code is checked; rows read before it are dropped,
  // not returned as a complete answer.
  if (rc != SQLITE_DONE) {
    Fail("EventsPerDay", "query failed");
    return std::nullopt;
  }
  return rows;
}

// Adds up each level over the days still kept: a level started 5 times on one day and 7 on another
// shows 12. Clean-up deletes the counters of old days, so their share leaves these sums.
std::optional<std::vector<LevelFunnelRow>> SqliteEventStore::LevelFunnel() {
  std::lock_guard lock(mutex_);
  Statement query;
  if (!Prepare("SELECT level, sum(started), sum(finished), sum(failed) FROM level_counts GROUP BY level ORDER BY level",
               &query.stmt, "LevelFunnel")) {
    return std::nullopt;
  }
  std::vector<LevelFunnelRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    rows.push_back({sqlite3_column_int64(query.stmt, 0), sqlite3_column_int64(query.stmt, 1),
                    sqlite3_column_int64(query.stmt, 2), sqlite3_column_int64(query.stmt, 3)});
  }
  if (rc != SQLITE_DONE) {
    Fail("LevelFunnel", "query failed");
    return std::nullopt;
  }
  return rows;
}

// The events of one install in seq order, which need not be the order of their times. An unknown
// install gives an empty list, not nullopt.
std::optional<std::vector<AnalyticsEvent>> SqliteEventStore::EventsOf(const std::string& installId) {
  std::lock_guard lock(mutex_);
  Statement query;
  if (!Prepare("SELECT seq, name, time_ms, params FROM events WHERE install_id = ? ORDER BY seq", &query.stmt,
               "EventsOf") ||
      !BindText(query.stmt, 1, installId)) {
    return std::nullopt;
  }
  std::vector<AnalyticsEvent> events;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    // The params column holds the text InsertEvent made with ParamsText, turned back into
    // parameters here.
    events.push_back({sqlite3_column_int64(query.stmt, 0), Column(query.stmt, 1), sqlite3_column_int64(query.stmt, 2),
                      ParamsFromText(Column(query.stmt, 3))});
  }
  if (rc != SQLITE_DONE) {
    Fail("EventsOf", "query failed");
    return std::nullopt;
  }
  return events;
}

// The reports of one install, ordered by their id and not by time.
std::optional<std::vector<CrashReport>> SqliteEventStore::CrashReportsOf(const std::string& installId) {
  std::lock_guard lock(mutex_);
  Statement query;
  if (!Prepare("SELECT report_id, time_ms, text FROM crash_reports WHERE install_id = ? ORDER BY report_id",
               &query.stmt, "CrashReportsOf") ||
      !BindText(query.stmt, 1, installId)) {
    return std::nullopt;
  }
  std::vector<CrashReport> reports;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    reports.push_back({Column(query.stmt, 0), sqlite3_column_int64(query.stmt, 1), Column(query.stmt, 2)});
  }
  if (rc != SQLITE_DONE) {
    Fail("CrashReportsOf", "query failed");
    return std::nullopt;
  }
  return reports;
}

std::optional<StoreTotals> SqliteEventStore::Totals() {
  std::lock_guard lock(mutex_);
  Statement query;
  // Both counts come from one statement, so they describe the same moment. They count stored rows,
  // so removed events are no longer included. The statement gives one row even when both tables
  // are empty, which is why a missing row is an error below.
  if (!Prepare("SELECT (SELECT count(*) FROM events), (SELECT count(*) FROM crash_reports)", &query.stmt, "Totals")) {
    return std::nullopt;
  }
  if (sqlite3_step(query.stmt) != SQLITE_ROW) {
    Fail("Totals", "query failed");
    return std::nullopt;
  }
  return StoreTotals{sqlite3_column_int64(query.stmt, 0), sqlite3_column_int64(query.stmt, 1)};
}

// ---- House adverts ----

bool SqliteEventStore::PutAdCatalogue(const std::vector<AdUnit>& units, const std::vector<AdCreativeRecord>& creatives) {
  // Replaces the whole catalogue in one transaction: a reader on another connection sees the old
  // one or the new one, never a mixture. Empty lists clear it. Past impressions are in a table of
  // their own and stay.
  std::lock_guard lock(mutex_);
  Statement unit, creative;
  if (!Prepare("INSERT INTO ad_units (unit_id, format) VALUES (?, ?)", &unit.stmt, "PutAdCatalogue") ||
      !Prepare("INSERT INTO ad_creatives (creative_id, title, tagline, call_to_action, link, color_top, color_bottom, "
               "video_seconds) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
               &creative.stmt, "PutAdCatalogue") ||
      !Exec("BEGIN IMMEDIATE", "PutAdCatalogue")) {
    return false;
  }
  bool ok = Exec("DELETE FROM ad_units", "PutAdCatalogue") && Exec("DELETE FROM ad_creatives", "PutAdCatalogue");
  for (const auto& u : units) {
    // ok carries the first failure through both loops, so that a single place below rolls back.
    if (!ok) break;
    sqlite3_reset(unit.stmt);
    ok = BindText(unit.stmt, 1, u.id) && BindText(unit.stmt, 2, u.format) && sqlite3_step(unit.stmt) == SQLITE_DONE;
  }
  for (const auto& c : creatives) {
    if (!ok) break;
    sqlite3_reset(creative.stmt);
    ok = BindText(creative.stmt, 1, c.id) && BindText(creative.stmt, 2, c.title) &&
         BindText(creative.stmt, 3, c.tagline) && BindText(creative.stmt, 4, c.callToAction) &&
         BindText(creative.stmt, 5, c.link) && BindText(creative.stmt, 6, c.colorTop) &&
         BindText(creative.stmt, 7, c.colorBottom) && sqlite3_bind_int64(creative.stmt, 8, c.videoSeconds) == SQLITE_OK &&
         sqlite3_step(creative.stmt) == SQLITE_DONE;
  }
  if (!ok || !Exec("COMMIT", "PutAdCatalogue")) {
    Fail("PutAdCatalogue", "insert failed");
    Exec("ROLLBACK", "PutAdCatalogue");
    return false;
  }
  return true;
}

std::optional<AdServe> SqliteEventStore::ServeAd(const std::string& installId, const std::string& unitId,
                                                 const std::string& format, const std::string& impressionId,
                                                 int64_t nowMs) {
  // Chooses a creative for this install and records it as served. nullopt means the database
  // failed. A refusal is a normal answer whose last field gives the reason: unknown unit, wrong
  // format or no creative. The lock is held throughout, so two requests in this process cannot
  // choose from the same counts.
  std::lock_guard lock(mutex_);
  Statement unit;
  if (!Prepare("SELECT format FROM ad_units WHERE unit_id = ?", &unit.stmt, "ServeAd") ||
      !BindText(unit.stmt, 1, unitId)) {
    return std::nullopt;
  }
  const int rc = sqlite3_step(unit.stmt);
  if (rc == SQLITE_DONE) return AdServe{false, "", {}, "Unknown ad unit"};
  if (rc != SQLITE_ROW) {
    Fail("ServeAd", "query failed");
    return std::nullopt;
  }
  if (Column(unit.stmt, 0) != format) return AdServe{false, "", {}, "Ad unit is not of this format"};
  Statement pick;
  // Takes the creative this install has been served least, and the lowest id among equals: with A
  // served twice and B and C once each, B comes next. A new install has no impressions, so it
  // starts with the lowest id. The count is of served adverts, whether or not the client later
  // reported showing them.
  if (!Prepare("SELECT c.creative_id, c.title, c.tagline, c.call_to_action, c.link, c.color_top, c.color_bottom, "
               "c.video_seconds FROM ad_creatives c ORDER BY (SELECT count(*) FROM ad_impressions i "
               "WHERE i.install_id = ? AND i.creative_id = c.creative_id), c.creative_id LIMIT 1",
               &pick.stmt, "ServeAd") ||
      !BindText(pick.stmt, 1, installId)) {
    return std::nullopt;
  }
  const int picked = sqlite3_step(pick.stmt);
  if (picked == SQLITE_DONE) return AdServe{false, "", {}, "No fill"};
  if (picked != SQLITE_ROW) {
    Fail("ServeAd", "query failed");
    return std::nullopt;
  }
  // The columns are copied out here, since SQLite's own text lasts only while the statement stays
  // on this row.
  AdServe serve{true, impressionId,
                {Column(pick.stmt, 0), Column(pick.stmt, 1), Column(pick.stmt, 2), Column(pick.stmt, 3),
                 Column(pick.stmt, 4), Column(pick.stmt, 5), Column(pick.stmt, 6), sqlite3_column_int64(pick.stmt, 7)},
                ""};
  // The advert is returned only once its row is stored: RecordAdEvent needs the row to accept the
  // client's events, and the next choice counts it.
  Statement insert;
  if (!Prepare("INSERT INTO ad_impressions (impression_id, install_id, unit_id, creative_id, format, served_ms) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               &insert.stmt, "ServeAd") ||
      !BindText(insert.stmt, 1, impressionId) || !BindText(insert.stmt, 2, installId) ||
      !BindText(insert.stmt, 3, unitId) || !BindText(insert.stmt, 4, serve.creative.id) ||
      !BindText(insert.stmt, 5, format) || sqlite3_bind_int64(insert.stmt, 6, nowMs) != SQLITE_OK ||
      sqlite3_step(insert.stmt) != SQLITE_DONE) {
    Fail("ServeAd", "insert failed");
    return std::nullopt;
  }
  return serve;
}

AdEventOutcome SqliteEventStore::RecordAdEvent(const std::string& installId, const std::string& impressionId,
                                               const std::string& kind, int64_t nowMs) {
  // Records what became of a served advert, at most once for each kind. The impression must have
  // been served to the same install, so an id that belongs to another install is answered as
  // unknown.
  std::lock_guard lock(mutex_);
  Statement find;
  if (!Prepare("SELECT format FROM ad_impressions WHERE impression_id = ? AND install_id = ?", &find.stmt,
               "RecordAdEvent") ||
      !BindText(find.stmt, 1, impressionId) || !BindText(find.stmt, 2, installId)) {
    return AdEventOutcome::Failed;
  }
  const int rc = sqlite3_step(find.stmt);
  if (rc == SQLITE_DONE) return AdEventOutcome::UnknownImpression;
  if (rc != SQLITE_ROW) {
    Fail("RecordAdEvent", "query failed");
    return AdEventOutcome::Failed;
  }
  // A reward is accepted only for an impression served in the rewarded format; other kinds are not
  // compared with the format.
  if (kind == "rewarded" && Column(find.stmt, 0) != "rewarded") return AdEventOutcome::NotRewarded;
  Statement insert;
  if (!Prepare("INSERT INTO ad_events (impression_id, kind, time_ms) VALUES (?, ?, ?) "
               "ON CONFLICT (impression_id, kind) DO NOTHING",
               &insert.stmt, "RecordAdEvent") ||
      !BindText(insert.stmt, 1, impressionId) || !BindText(insert.stmt, 2, kind) ||
      sqlite3_bind_int64(insert.stmt, 3, nowMs) != SQLITE_OK || sqlite3_step(insert.stmt) != SQLITE_DONE) {
    Fail("RecordAdEvent", "insert failed");
    return AdEventOutcome::Failed;
  }
  // The insert ignores a kind already recorded for this impression and then changes no row, so a
  // repeated report is told apart and is not counted twice.
  return sqlite3_changes(db_) == 1 ? AdEventOutcome::Recorded : AdEventOutcome::Repeated;
}

std::optional<std::vector<AdReportRow>> SqliteEventStore::AdReport() {
  std::lock_guard lock(mutex_);
  Statement query;
  // Each EXISTS gives 1 or 0 for one impression, so the sums count impressions and not events.
  // Joining the events instead would repeat an impression that has both a view and a click, and
  // count(*) would then count it twice. The query starts from the impressions, so a creative never
  // served has no row, while one no longer in the catalogue keeps its own.
  if (!Prepare("SELECT i.unit_id, i.creative_id, count(*), "
               "sum(EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id AND e.kind = 'impression')), "
               "sum(EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id AND e.kind = 'click')), "
               "sum(EXISTS (SELECT 1 FROM ad_events e WHERE e.impression_id = i.impression_id AND e.kind = 'rewarded')) "
               "FROM ad_impressions i GROUP BY i.unit_id, i.creative_id ORDER BY i.unit_id, i.creative_id",
               &query.stmt, "AdReport")) {
    return std::nullopt;
  }
  std::vector<AdReportRow> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(query.stmt)) == SQLITE_ROW) {
    rows.push_back({Column(query.stmt, 0), Column(query.stmt, 1), sqlite3_column_int64(query.stmt, 2),
                    sqlite3_column_int64(query.stmt, 3), sqlite3_column_int64(query.stmt, 4),
                    sqlite3_column_int64(query.stmt, 5)});
  }
  if (rc != SQLITE_DONE) {
    Fail("AdReport", "query failed");
    return std::nullopt;
  }
  return rows;
}

// Old days go in small steps, the lock released in between: requests wait for one
// step at most, never for the whole clean-up.
EventStore::Upkeep SqliteEventStore::Maintain(int64_t nowMs, int keepDays) {
  // Worked out once, so that all steps of a call use the same boundary. The day itself is kept:
  // the deletes take only days before it.
  const std::string firstKept = FirstKeptDay(nowMs, keepDays);
  for (int step = 0; step < retentionStepsPerCall; ++step) {
    // Lives for one step, so a waiting request can take the mutex between two steps.
    std::lock_guard lock(mutex_);
    Statement remove;
    // The inner SELECT limits the rows, because DELETE takes a LIMIT of its own only in SQLite
    // builds with that option.
    if (!Prepare("DELETE FROM events WHERE rowid IN (SELECT rowid FROM events WHERE day < ?1 LIMIT ?2)", &remove.stmt,
                 "Maintain") ||
        !BindText(remove.stmt, 1, firstKept) || sqlite3_bind_int(remove.stmt, 2, retentionStepRows) != SQLITE_OK ||
        sqlite3_step(remove.stmt) != SQLITE_DONE) {
      Fail("Maintain", "deleting old events failed");
      return Upkeep::Failed;
    }
    // A full step means more may be left. 4500 old events take steps of 2000, 2000 and 500, and
    // the third goes on to the counters; with exactly 4000 the third step deletes nothing and goes
    // on too.
    if (sqlite3_changes(db_) == retentionStepRows) continue;
    Statement counters;
    for (const char* sql : {"DELETE FROM event_counts WHERE day < ?1", "DELETE FROM level_counts WHERE day < ?1"}) {
      // Statement finalizes only what it holds at the end, so the first statement has to be
      // released before its pointer is used for the second. Nulling the pointer keeps it from
      // being finalized twice.
      sqlite3_finalize(counters.stmt);
      counters.stmt = nullptr;
      if (!Prepare(sql, &counters.stmt, "Maintain") || !BindText(counters.stmt, 1, firstKept) ||
          sqlite3_step(counters.stmt) != SQLITE_DONE) {
        Fail("Maintain", "deleting old counters failed");
        return Upkeep::Failed;
      }
    }
    return Upkeep::Done;
  }
  // Each step was full, so old events may remain. Their counters have not been touched yet; they
  // go in the call that gets through the last events.
  return Upkeep::More;
}

}  // namespace quorvel
