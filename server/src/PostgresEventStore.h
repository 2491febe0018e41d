#pragma once
// The engine for deployments with several server processes: they share one
// PostgreSQL database and keep no state of their own. The events are partitioned by
// their day; old days are dropped whole. A batch goes in as one
// statement (rows from a JSON parameter), so it is one transaction and one round trip.
#include <memory>
#include <string>
#include <vector>

#include "EventStore.h"
#include "PostgresConnectionPool.h"

typedef struct pg_result PGresult;

namespace quorvel {

class PostgresEventStore : public EventStore {
 public:
  static constexpr int poolSize = 4;

  static std::unique_ptr<PostgresEventStore> Open(const std::string& uri, std::string& error);

  StoreResult AddEvents(const EventBatch& batch) override;
  StoreResult AddCrashReports(const CrashBatch& batch) override;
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
  struct ResultDeleter {
    void operator()(PGresult* result) const;
  };
  using Result = std::unique_ptr<PGresult, ResultDeleter>;

  explicit PostgresEventStore(std::unique_ptr<PostgresConnectionPool> pool) : pool_(std::move(pool)) {}
  bool CreateSchema(std::string& error);
  // Runs one parameterised statement; a statement that met a broken connection is
  // sent once more on the reset connection (every statement here may be repeated safely).
  Result Run(const char* op, const char* sql, const std::vector<std::string>& params);
  StoreResult Inserted(const char* op, Result result, size_t total);
  bool MakePartition(const std::string& day, const std::string& nextDay);

  std::unique_ptr<PostgresConnectionPool> pool_;
};

}  // namespace quorvel
