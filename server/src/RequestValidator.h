/*
 * Declares a stateless set of static checks and parsers, so no call depends on an earlier one. The
 * parsers that return an optional give nullopt on failure, and ParseAdCatalogue gives false. error
 * is written only on failure; after a success it keeps its old text, so test the result and not
 * the string.
 */
#pragma once
// Turns request bodies into records, or says exactly what is wrong with them.
// Nothing that fails here reaches a store.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "StoreRecords.h"
#include "protocol/WireLimits.h"

namespace quorvel {

class RequestValidator {
 public:
  // The limits are taken from WireLimits, so change them there. The parsers do not test
  // maxBodyBytes themselves: the caller has to bound the body before handing it over.
  static constexpr size_t maxBodyBytes = WireLimits::maxBodyBytes;
  static constexpr size_t minInstallIdLength = WireLimits::minInstallIdLength;
  static constexpr size_t maxInstallIdLength = WireLimits::maxInstallIdLength;
  static constexpr size_t maxEventsPerBatch = WireLimits::maxEventsPerBatch;
  static constexpr size_t maxEventNameLength = WireLimits::maxEventNameLength;
  static constexpr size_t maxParams = WireLimits::maxParams;
  static constexpr size_t maxParamKeyLength = WireLimits::maxParamKeyLength;
  static constexpr size_t maxParamValueBytes = WireLimits::maxParamValueBytes;
  static constexpr size_t maxReportsPerBatch = WireLimits::maxReportsPerBatch;
  static constexpr size_t maxReportIdLength = WireLimits::maxReportIdLength;
  static constexpr size_t maxReportTextBytes = WireLimits::maxReportTextBytes;
  static constexpr size_t maxFunctionArgs = WireLimits::maxFunctionArgs;
  static constexpr int64_t maxTimeMs = WireLimits::maxTimeMs;

  static std::optional<EventBatch> ParseEvents(const std::string& body, std::string& error);
  static std::optional<CrashBatch> ParseCrashes(const std::string& body, std::string& error);
  // The "data" map of a callable function's request.
  static std::optional<std::map<std::string, std::string>> ParseFunctionCall(const std::string& body,
                                                                             std::string& error);

  // Set here and not in WireLimits; two error texts in the .cpp spell out the 128.
  static constexpr size_t maxAdUnitIdLength = 128;
  // Filled by position in ParseAdLoad. All fields are strings, so reordering them would still
  // compile and silently swap values.
  struct AdLoad {
    std::string installId;
    std::string adUnitId;
    std::string format;
  };
  // Also filled by position; kind is "impression", "click" or "rewarded".
  struct AdEvent {
    std::string installId;
    std::string impressionId;
    std::string kind;
  };
  static std::optional<AdLoad> ParseAdLoad(const std::string& body, std::string& error);
  static std::optional<AdEvent> ParseAdEvent(const std::string& body, std::string& error);
  // The catalogue file of --ads: {"units":[{"id","format"}],"creatives":[{...}]}.
  static bool ParseAdCatalogue(const std::string& text, std::vector<AdUnit>& units,
                               std::vector<AdCreativeRecord>& creatives, std::string& error);

  static bool IsInstallId(const std::string& text);
  static bool IsAdUnitId(const std::string& text);
  static bool IsAdFormat(const std::string& text);
  static bool IsImpressionId(const std::string& text);
  static bool IsEventName(const std::string& text);
  static bool IsReportId(const std::string& text);
  static bool IsFunctionName(const std::string& text);
};

}  // namespace quorvel
