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

namespace quorvel {

class RequestValidator {
 public:
  static constexpr size_t maxBodyBytes = 256 * 1024;
  static constexpr size_t minInstallIdLength = 8;
  static constexpr size_t maxInstallIdLength = 64;
  static constexpr size_t maxEventsPerBatch = 500;
  static constexpr size_t maxEventNameLength = 64;
  static constexpr size_t maxParams = 32;
  static constexpr size_t maxParamKeyLength = 64;
  static constexpr size_t maxParamValueBytes = 256;
  static constexpr size_t maxReportsPerBatch = 100;
  static constexpr size_t maxReportIdLength = 64;
  static constexpr size_t maxReportTextBytes = 64 * 1024;
  static constexpr size_t maxFunctionArgs = 32;
  // 9999-12-31T23:59:59.999Z: anything later is not a time a device can have.
  static constexpr int64_t maxTimeMs = 253402300799999;

  static std::optional<EventBatch> ParseEvents(const std::string& body, std::string& error);
  static std::optional<CrashBatch> ParseCrashes(const std::string& body, std::string& error);
  // The "data" map of a callable function's request.
  static std::optional<std::map<std::string, std::string>> ParseFunctionCall(const std::string& body,
                                                                             std::string& error);

  static constexpr size_t maxAdUnitIdLength = 128;
  struct AdLoad {
    std::string installId;
    std::string adUnitId;
    std::string format;
  };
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
