#pragma once
// The plain records that travel between the request layer and the event stores.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

// Parameters keep the order in which the game added them.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  int64_t seq = 0;
  std::string name;
  int64_t timeMs = 0;
  EventParams params;
  bool operator==(const AnalyticsEvent&) const = default;
};

struct EventBatch {
  std::string installId;
  std::vector<AnalyticsEvent> events;
};

struct CrashReport {
  std::string id;
  int64_t timeMs = 0;
  std::string text;
};

struct CrashBatch {
  std::string installId;
  std::vector<CrashReport> reports;
};

// ok is false when the store could not take the batch; nothing of it was kept then.
struct StoreResult {
  bool ok = false;
  int64_t accepted = 0;
  int64_t duplicates = 0;
};

struct DailyEventCount {
  std::string day;  // UTC, YYYY-MM-DD, of the event's own time
  std::string name;
  int64_t count = 0;
};

struct LevelFunnelRow {
  int64_t level = 0;
  int64_t started = 0;
  int64_t finished = 0;
  int64_t failed = 0;
};

// House adverts: an ad unit serves one format; a creative is a cross-promotion.
struct AdUnit {
  std::string id;
  std::string format;  // "banner", "interstitial" or "rewarded"
  bool operator==(const AdUnit&) const = default;
};

struct AdCreativeRecord {
  std::string id;
  std::string title;
  std::string tagline;
  std::string callToAction;
  std::string link;
  std::string colorTop;     // "#RRGGBB"
  std::string colorBottom;  // "#RRGGBB"
  int64_t videoSeconds = 15;
  bool operator==(const AdCreativeRecord&) const = default;
};

// The answer to a load: a creative and the impression id that its reports carry,
// or no fill and why.
struct AdServe {
  bool fill = false;
  std::string impressionId;
  AdCreativeRecord creative;
  std::string error;
};

// How a served advert went: "impression", "click", "rewarded" (a rewarded video watched to its end).
enum class AdEventOutcome { Recorded, Repeated, UnknownImpression, NotRewarded, Failed };

struct AdReportRow {
  std::string unitId;
  std::string creativeId;
  int64_t served = 0;
  int64_t impressions = 0;
  int64_t clicks = 0;
  int64_t rewarded = 0;
};

struct StoreTotals {
  int64_t events = 0;
  int64_t crashReports = 0;
};

}  // namespace quorvel
