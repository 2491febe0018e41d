#pragma once
// Where accepted events and crash reports are kept. Engines: SQLite (a file path)
// and PostgreSQL (a postgresql:// or postgres:// connection URI).
// Every operation is safe to call from several request threads at once, and none
// throws: failures are logged and answered with ok == false or std::nullopt.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StoreRecords.h"

namespace quorvel {

class EventStore {
 public:
  enum class OpenMode { CreateIfMissing, ExistingOnly };

  virtual ~EventStore() = default;

  // The whole batch in one transaction; (installId, seq) already kept counts as a
  // duplicate. PostgreSQL's events are partitioned by day, and a partitioned table's key
  // holds the day: there the key is (installId, seq, day), which a resent event (same
  // time) always matches.
  virtual StoreResult AddEvents(const EventBatch& batch) = 0;
  // De-duplicated on (installId, id).
  virtual StoreResult AddCrashReports(const CrashBatch& batch) = 0;

  virtual std::optional<std::vector<DailyEventCount>> EventsPerDay() = 0;
  virtual std::optional<std::vector<LevelFunnelRow>> LevelFunnel() = 0;
  // The events of one installation in sequence order, parameters as a JSON object text.
  virtual std::optional<std::vector<AnalyticsEvent>> EventsOf(const std::string& installId) = 0;
  virtual std::optional<std::vector<CrashReport>> CrashReportsOf(const std::string& installId) = 0;
  virtual std::optional<StoreTotals> Totals() = 0;

  // House adverts. The catalogue is replaced whole (units and creatives); served
  // impressions and their events stay.
  virtual bool PutAdCatalogue(const std::vector<AdUnit>& units, const std::vector<AdCreativeRecord>& creatives) = 0;
  // A creative for the unit, the one this install has been served least (then by id),
  // recorded as served under impressionId; no fill for an unknown unit, a unit of
  // another format or an empty catalogue. nullopt when the store failed.
  virtual std::optional<AdServe> ServeAd(const std::string& installId, const std::string& unitId,
                                         const std::string& format, const std::string& impressionId,
                                         int64_t nowMs) = 0;
  // Each kind counts once an impression; "rewarded" only for a rewarded video.
  virtual AdEventOutcome RecordAdEvent(const std::string& installId, const std::string& impressionId,
                                       const std::string& kind, int64_t nowMs) = 0;
  virtual std::optional<std::vector<AdReportRow>> AdReport() = 0;

  // Retention and partitions. A call does a bounded amount of work: More means call
  // again (the store is free for requests in between).
  enum class Upkeep { Done, More, Failed };
  static constexpr int defaultKeepDays = 400;
  // PostgreSQL makes the partitions of the days around nowMs ahead; both engines remove
  // the events (and their counters) of days more than keepDays before nowMs.
  virtual Upkeep Maintain(int64_t nowMs, int keepDays) = 0;

  static bool IsPostgresUri(const std::string& db);
  // Picks the engine from the form of db. error says why when nullptr is returned.
  static std::unique_ptr<EventStore> Open(const std::string& db, OpenMode mode, std::string& error);

  // Shared by the engines so that both file the same event under the same day and level.
  static std::string DayOf(int64_t timeMs);
  static constexpr int64_t dayMs = 86400000;
  // The first day that is kept: keepDays days before the day of nowMs.
  static std::string FirstKeptDay(int64_t nowMs, int keepDays);
  static std::optional<int64_t> LevelOf(const EventParams& params);
  static std::string ParamsText(const EventParams& params);
  static EventParams ParamsFromText(const std::string& text);
};

}  // namespace quorvel
