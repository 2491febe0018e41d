/*
 * Declares an event store whose callers hold it through the EventStore interface and get it from
 * Open, since the constructor is private. Batches, reports, adverts and upkeep all go through the
 * one handle db_. The private helpers take statements that are already prepared, so one statement
 * can serve many rows of a batch.
 */
#pragma once
// The default engine: one SQLite file in WAL mode. One connection behind a mutex:
// SQLite has one writer at a time anyway, and a batch is one short transaction.
#include <memory>
#include <mutex>
#include <string>

#include "EventStore.h"

// Forward declarations keep the SQLite header out of every file that includes this one; only
// pointers to these types can be used here.
struct sqlite3;
struct sqlite3_stmt;

namespace quorvel {

class SqliteEventStore : public EventStore {
 public:
  // A factory, because opening can fail and a constructor could report that only by throwing.
  static std::unique_ptr<SqliteEventStore> Open(const std::string& path, OpenMode mode, std::string& error);
  ~SqliteEventStore() override;
  // A copy would hold the same raw db_ with nothing to say which of the two owns it.
  SqliteEventStore(const SqliteEventStore&) = delete;
  SqliteEventStore& operator=(const SqliteEventStore&) = delete;

  StoreResult AddEvents(const EventBatch& batch) override;
  StoreResult AddCrashReports(const CrashBatch& batch) override;
  // An empty optional differs from an empty vector, so test the optional before reading rows.
  std::optional<std::vector<DailyEventCount>> EventsPerDay() override;
  std::optional<std::vector<LevelFunnelRow>> LevelFunnel() override;
  std::optional<std::vector<AnalyticsEvent>> EventsOf(const std::string& installId) override;
  std::optional<std::vector<CrashReport>> CrashReportsOf(const std::string& installId) override;
  std::optional<StoreTotals> Totals() override;
  bool PutAdCatalogue(const std::vector<AdUnit>& units, const std::vector<AdCreativeRecord>& creatives) override;
  std::optional<AdServe> ServeAd(const std::string& installId, const std::string& unitId, const std::string& format,
                                 const std::string& impressionId, int64_t nowMs) override;
  AdEventOutcome RecordAdEvent(const std::string& installId, const std::string& impressionId, const std::string& kind,
                               int64_t nowMs) override;
  std::optional<std::vector<AdReportRow>> AdReport() override;
  Upkeep Maintain(int64_t nowMs, int keepDays) override;

 private:
  explicit SqliteEventStore(sqlite3* db) : db_(db) {}
  bool Exec(const char* sql, const char* op);
  bool Prepare(const char* sql, sqlite3_stmt** stmt, const char* op);
  bool CreateSchema();
  // The return value and inserted are separate answers, which lets a duplicate be told from a
  // failure.
  bool InsertEvent(sqlite3_stmt* stmt, const std::string& installId, const AnalyticsEvent& event, int64_t now,
                   bool& inserted);
  bool InsertCrash(sqlite3_stmt* stmt, const std::string& installId, const CrashReport& report, int64_t now,
                   bool& inserted);
  void Fail(const char* op, const std::string& what);
  // Adds an inserted event to the per-day counters.
  bool Count(sqlite3_stmt* events, sqlite3_stmt* levels, const AnalyticsEvent& event);

  sqlite3* db_;
  std::mutex mutex_;
};

}  // namespace quorvel
