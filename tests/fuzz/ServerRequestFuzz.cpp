// The server's readers of request bodies and of the If-None-Match header. The first
// byte picks the reader, the rest is the input. What a reader accepts must hold to
// the limits the stores rely on, and an accepted batch written back reads the same.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "HttpService.h"
#include "RequestValidator.h"

namespace {

using quorvel::RequestValidator;

// Traps instead of using assert, so the checks still hold in a build with NDEBUG, and the fuzzer
// sees a crash for the input that broke one.
void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Rebuilds the JSON shape that ParseEvents reads, so that Events can feed an accepted batch back
// in. Params are assigned by key, so of two entries with the same key the later one wins.
nlohmann::json EventsJson(const quorvel::EventBatch& batch) {
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : batch.events) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : e.params) params[key] = value;
    events.push_back({{"seq", e.seq}, {"name", e.name}, {"time", e.timeMs}, {"params", params}});
  }
  return {{"installId", batch.installId}, {"events", events}};
}

void Events(const std::string& body) {
  std::string error;
  const auto batch = RequestValidator::ParseEvents(body, error);
  // A result and an error text exclude each other: the text is empty exactly when a batch came
  // back. The other readers below are held to the same rule.
  Check(batch.has_value() == error.empty());
  if (!batch) return;
  Check(RequestValidator::IsInstallId(batch->installId));
  // An empty batch must be refused by the parser, not returned as a batch with no events.
  Check(!batch->events.empty() && batch->events.size() <= RequestValidator::maxEventsPerBatch);
  for (const auto& e : batch->events) {
    Check(RequestValidator::IsEventName(e.name) && e.seq >= 0 && e.timeMs >= 0 && e.timeMs <= RequestValidator::maxTimeMs);
    Check(e.params.size() <= RequestValidator::maxParams);
  }
  // Keys repeated in one params object keep only one value: compare the rest.
  std::string again;
  const auto reread = RequestValidator::ParseEvents(EventsJson(*batch).dump(), again);
  // The order matters: a failed second parse traps before anything is dereferenced, and equal
  // sizes are settled before the loop below indexes both lists with one counter.
  Check(reread && reread->installId == batch->installId && reread->events.size() == batch->events.size());
  for (size_t i = 0; i < batch->events.size(); ++i) {
    Check(reread->events[i].seq == batch->events[i].seq && reread->events[i].name == batch->events[i].name);
  }
}

void Crashes(const std::string& body) {
  std::string error;
  const auto batch = RequestValidator::ParseCrashes(body, error);
  Check(batch.has_value() == error.empty());
  if (!batch) return;
  Check(RequestValidator::IsInstallId(batch->installId));
  // As with events, at least one report is required, and the upper limit itself is still allowed.
  Check(!batch->reports.empty() && batch->reports.size() <= RequestValidator::maxReportsPerBatch);
  for (const auto& r : batch->reports) {
    Check(RequestValidator::IsReportId(r.id) && r.text.size() <= RequestValidator::maxReportTextBytes);
  }
}

void AdLoad(const std::string& body) {
  std::string error;
  const auto load = RequestValidator::ParseAdLoad(body, error);
  Check(load.has_value() == error.empty());
  if (load) {
    Check(RequestValidator::IsInstallId(load->installId) && RequestValidator::IsAdUnitId(load->adUnitId) &&
          RequestValidator::IsAdFormat(load->format));
  }
}

void AdEvent(const std::string& body) {
  std::string error;
  const auto event = RequestValidator::ParseAdEvent(body, error);
  Check(event.has_value() == error.empty());
  if (event) Check(RequestValidator::IsInstallId(event->installId) && RequestValidator::IsImpressionId(event->impressionId));
}

void Function(const std::string& body) {
  std::string error;
  const auto args = RequestValidator::ParseFunctionCall(body, error);
  Check(args.has_value() == error.empty());
  if (args) Check(args->size() <= RequestValidator::maxFunctionArgs);
}

// "version\nheader": the version a server holds, the header a client sent.
void Etag(const std::string& input) {
  // Without a new line the whole input is the version and the header is empty, since substr with
  // npos takes everything.
  const size_t newline = input.find('\n');
  const std::string version = input.substr(0, newline);
  const std::string header = newline == std::string::npos ? std::string() : input.substr(newline + 1);
  const bool matches = quorvel::HttpService::EtagMatches(header, version);
  // Any list that names the version, quoted, matches it.
  if (version.find_first_of(",\" \t") == std::string::npos) {
    // With version v1 and header "a" the list becomes "a", "v1", which must match whatever the
    // header held before. Versions with a comma, quote, space or tab are left out because they
    // would blur where an entry of the list ends.
    Check(quorvel::HttpService::EtagMatches(header + ", \"" + version + "\"", version));
  }
  (void)matches;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The remainder picks one of five body readers or, for 5, the header check: a first byte of 11
  // goes to Etag, 12 to Events. A new reader needs a larger divisor, and that changes which reader
  // an existing corpus entry reaches.
  switch (data[0] % 6) {
    case 0: Events(input); break;
    case 1: Crashes(input); break;
    case 2: AdLoad(input); break;
    case 3: AdEvent(input); break;
    case 4: Function(input); break;
    default: Etag(input); break;
  }
  return 0;
}
