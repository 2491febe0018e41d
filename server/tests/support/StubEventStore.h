/*
 * Answers each store call with a fixed value that ignores the arguments, so code under test takes
 * its failure branch unless a derived class overrides that call. It holds no state, so calls can
 * come in whatever order and nothing added is seen by a later read.
 */
#pragma once
// An EventStore that keeps nothing and fails every call: tests derive from it and
// override only what they look at.
#include "EventStore.h"

namespace quorvel::test {

class StubEventStore : public EventStore {
 public:
  StoreResult AddEvents(const EventBatch&) override { return {}; }
  StoreResult AddCrashReports(const CrashBatch&) override { return {}; }
  // Here nullopt stands for a failed query; a test that wants a working but empty store must
  // override the call and return an empty vector.
  std::optional<std::vector<DailyEventCount>> EventsPerDay() override { return std::nullopt; }
  std::optional<std::vector<LevelFunnelRow>> LevelFunnel() override { return std::nullopt; }
  std::optional<std::vector<AnalyticsEvent>> EventsOf(const std::string&) override { return std::nullopt; }
  std::optional<std::vector<CrashReport>> CrashReportsOf(const std::string&) override { return std::nullopt; }
  std::optional<StoreTotals> Totals() override { return std::nullopt; }
  bool PutAdCatalogue(const std::vector<AdUnit>&, const std::vector<AdCreativeRecord>&) override { return false; }
  std::optional<AdServe> ServeAd(const std::string&, const std::string&, const std::string&, const std::string&,
                                 int64_t) override {
    return std::nullopt;
  }
  AdEventOutcome RecordAdEvent(const std::string&, const std::string&, const std::string&, int64_t) override {
    return AdEventOutcome::Failed;
  }
  std::optional<std::vector<AdReportRow>> AdReport() override { return std::nullopt; }
  Upkeep Maintain(int64_t, int) override { return Upkeep::Failed; }
};

}  // namespace quorvel::test
