#include "RequestValidator.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

bool InCharset(const std::string& text, size_t minLength, size_t maxLength, const char* extra) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  return std::all_of(text.begin(), text.end(), [extra](char c) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || (c != '\0' && std::string_view(extra).find(c) != std::string_view::npos);
  });
}

// The whole body must be one JSON object; depth and size are bounded by the body limit.
std::optional<Json> ParseObject(const std::string& body, std::string& error) {
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded()) {
    error = "body is not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "body must be a JSON object";
    return std::nullopt;
  }
  return json;
}

// A JSON integer (not 1.0, not "1") within [low, high].
bool IntegerIn(const Json& value, int64_t low, int64_t high, int64_t& out) {
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(high)) return false;
    out = static_cast<int64_t>(v);
  } else if (value.is_number_integer()) {
    out = value.get<int64_t>();
  } else {
    return false;
  }
  return out >= low && out <= high;
}

// A NUL cannot be kept by every engine, so no stored text may hold one.
bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

std::optional<std::string> InstallIdOf(const Json& json, std::string& error) {
  const auto it = json.find("installId");
  if (it == json.end() || !it->is_string() || !RequestValidator::IsInstallId(it->get<std::string>())) {
    error = "installId must be 8 to 64 characters of A-Z, a-z, 0-9 and -";
    return std::nullopt;
  }
  return it->get<std::string>();
}

bool ParseParams(const Json& json, EventParams& params, std::string& error) {
  const auto it = json.find("params");
  if (it == json.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "params must be an object";
    return false;
  }
  if (it->size() > RequestValidator::maxParams) {
    error = "at most 32 params an event";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    if (key.empty() || key.size() > RequestValidator::maxParamKeyLength || HasNul(key)) {
      error = "param keys must be 1 to 64 characters";
      return false;
    }
    if (!value.is_string() || value.get_ref<const std::string&>().size() > RequestValidator::maxParamValueBytes ||
        HasNul(value.get_ref<const std::string&>())) {
      error = "param values must be texts of at most 256 bytes";
      return false;
    }
    params.emplace_back(key, value.get<std::string>());
  }
  return true;
}

bool ParseEvent(const Json& json, AnalyticsEvent& event, std::string& error) {
  if (!json.is_object()) {
    error = "every event must be an object";
    return false;
  }
  const auto seq = json.find("seq");
  if (seq == json.end() || !IntegerIn(*seq, 1, INT64_MAX, event.seq)) {
    error = "seq must be an integer of at least 1";
    return false;
  }
  const auto name = json.find("name");
  if (name == json.end() || !name->is_string() || !RequestValidator::IsEventName(name->get<std::string>())) {
    error = "name must be 1 to 64 characters of A-Z, a-z, 0-9, _, ( and )";
    return false;
  }
  event.name = name->get<std::string>();
  const auto time = json.find("time");
  if (time == json.end() || !IntegerIn(*time, 0, RequestValidator::maxTimeMs, event.timeMs)) {
    error = "time must be a Unix time in milliseconds";
    return false;
  }
  return ParseParams(json, event.params, error);
}

bool ParseReport(const Json& json, CrashReport& report, std::string& error) {
  if (!json.is_object()) {
    error = "every report must be an object";
    return false;
  }
  const auto id = json.find("id");
  if (id == json.end() || !id->is_string() || !RequestValidator::IsReportId(id->get<std::string>())) {
    error = "id must be 1 to 64 characters of A-Z, a-z, 0-9, ., _ and -";
    return false;
  }
  report.id = id->get<std::string>();
  const auto time = json.find("time");
  if (time == json.end() || !IntegerIn(*time, 0, RequestValidator::maxTimeMs, report.timeMs)) {
    error = "time must be a Unix time in milliseconds";
    return false;
  }
  const auto text = json.find("text");
  if (text == json.end() || !text->is_string() ||
      text->get_ref<const std::string&>().size() > RequestValidator::maxReportTextBytes ||
      HasNul(text->get_ref<const std::string&>())) {
    error = "text must be a text of at most 64 KiB";
    return false;
  }
  report.text = text->get<std::string>();
  return true;
}

const Json* ArrayOf(const Json& json, const char* key, size_t maxItems, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array() || it->empty() || it->size() > maxItems) {
    error = std::string(key) + " must be an array of 1 to " + std::to_string(maxItems) + " items";
    return nullptr;
  }
  return &*it;
}

}  // namespace

bool RequestValidator::IsInstallId(const std::string& text) {
  return InCharset(text, minInstallIdLength, maxInstallIdLength, "-");
}

// Parentheses: the catalogue has "GiveUs5Stars(Android)".
bool RequestValidator::IsEventName(const std::string& text) { return InCharset(text, 1, maxEventNameLength, "_()"); }

bool RequestValidator::IsReportId(const std::string& text) { return InCharset(text, 1, maxReportIdLength, "._-"); }

bool RequestValidator::IsFunctionName(const std::string& text) { return InCharset(text, 1, 64, "_"); }

std::optional<EventBatch> RequestValidator::ParseEvents(const std::string& body, std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  EventBatch batch;
  const auto installId = InstallIdOf(*json, error);
  if (!installId) return std::nullopt;
  batch.installId = *installId;
  const Json* events = ArrayOf(*json, "events", maxEventsPerBatch, error);
  if (!events) return std::nullopt;
  batch.events.reserve(events->size());
  for (const auto& item : *events) {
    AnalyticsEvent event;
    if (!ParseEvent(item, event, error)) return std::nullopt;
    batch.events.push_back(std::move(event));
  }
  return batch;
}

std::optional<CrashBatch> RequestValidator::ParseCrashes(const std::string& body, std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  CrashBatch batch;
  const auto installId = InstallIdOf(*json, error);
  if (!installId) return std::nullopt;
  batch.installId = *installId;
  const Json* reports = ArrayOf(*json, "reports", maxReportsPerBatch, error);
  if (!reports) return std::nullopt;
  for (const auto& item : *reports) {
    CrashReport report;
    if (!ParseReport(item, report, error)) return std::nullopt;
    batch.reports.push_back(std::move(report));
  }
  return batch;
}

std::optional<std::map<std::string, std::string>> RequestValidator::ParseFunctionCall(const std::string& body,
                                                                                      std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  const auto data = json->find("data");
  if (data == json->end() || !data->is_object() || data->size() > maxFunctionArgs) {
    error = "data must be an object of at most 32 texts";
    return std::nullopt;
  }
  std::map<std::string, std::string> args;
  for (const auto& [key, value] : data->items()) {
    if (!value.is_string()) {
      error = "data values must be texts";
      return std::nullopt;
    }
    args[key] = value.get<std::string>();
  }
  return args;
}

}  // namespace quorvel
