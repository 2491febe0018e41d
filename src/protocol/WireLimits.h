#pragma once
// What the backend accepts on the wire for analytics events, crash reports and
// function calls, and the names of their paths and members. The game checks an
// event against these before queueing it, the offline backend applies them too, and
// the server validates requests with them, so the three can never drift apart.
#include <cstddef>
#include <cstdint>

namespace quorvel {

struct WireLimits {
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
  static constexpr size_t maxFunctionNameLength = 64;
  static constexpr size_t maxFunctionArgs = 32;
  // 9999-12-31T23:59:59.999Z: anything later is not a time a device can have.
  static constexpr int64_t maxTimeMs = 253402300799999;
  // The largest answer the game reads; anything longer is refused unread.
  static constexpr size_t maxAnswerBytes = 1024 * 1024;
};

struct WireNames {
  static constexpr const char* eventsPath = "/v1/events";
  static constexpr const char* crashesPath = "/v1/crashes";
  static constexpr const char* configPath = "/v1/config";
  // Followed by the function's name.
  static constexpr const char* functionsPath = "/v1/functions/";
  static constexpr const char* timestampFunction = "getTimestamp";

  static constexpr const char* installId = "installId";
  static constexpr const char* events = "events";
  static constexpr const char* reports = "reports";
  static constexpr const char* seq = "seq";
  static constexpr const char* name = "name";
  static constexpr const char* time = "time";
  static constexpr const char* params = "params";
  static constexpr const char* id = "id";
  static constexpr const char* text = "text";
  static constexpr const char* data = "data";
};

}  // namespace quorvel
