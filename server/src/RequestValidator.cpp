/*
 * Checks JSON bodies and the advert catalogue and turns them into records. Each parser first gets
 * an object from ParseObject, then takes members one at a time through small helpers that test
 * presence, type and range before a value is used. The first fault ends the parse with its text in
 * error, so a batch is accepted whole or not at all. Character rules for install ids, events,
 * reports and functions come from WireText, while the advert rules are written out here.
 */
#include "RequestValidator.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "protocol/WireText.h"

namespace quorvel {

namespace {

using Json = nlohmann::ordered_json;

// Lengths are in bytes, and the letter ranges are spelled out so that the locale has no say. With
// extra "/._-", "home/top" passes and "home top" fails on the space.
bool InCharset(const std::string& text, size_t minLength, size_t maxLength, const char* extra) {
  if (text.size() < minLength || text.size() > maxLength) return false;
  return std::all_of(text.begin(), text.end(), [extra](char c) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || (c != '\0' && std::string_view(extra).find(c) != std::string_view::npos);
  });
}

// The whole body must be one JSON object; depth and size are bounded by the body limit.
std::optional<Json> ParseObject(const std::string& body, std::string& error) {
  // The last argument turns exceptions off: malformed text gives a discarded value instead of a
  // throw, which the next line tests.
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
  // Unsigned must be tested first, because the library's is_number_integer is true for unsigned
  // values as well. Comparing before the cast keeps 9223372036854775808 from turning into a
  // negative number. This needs high to be zero or more.
  if (value.is_number_unsigned()) {
    const uint64_t v = value.get<uint64_t>();
    if (v > static_cast<uint64_t>(high)) return false;
    out = static_cast<int64_t>(v);
  } else if (value.is_number_integer()) {
    out = value.get<int64_t>();
  } else {
    return false;
  }
  // out is already written when the range test fails, for example with 0 where low is 1, so a
  // caller must drop it on false.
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

// Params are optional: a missing or null member succeeds and adds nothing. The ordered JSON type
// keeps the pairs in the order they were sent.
bool ParseParams(const Json& json, EventParams& params, std::string& error) {
  const auto it = json.find("params");
  if (it == json.end() || it->is_null()) return true;
  if (!it->is_object()) {
    error = "params must be an object";
    return false;
  }
  // The message spells out 32 while the test uses maxParams, so the two have to change together.
  if (it->size() > RequestValidator::maxParams) {
    error = "at most 32 params an event";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    if (!WireText::IsParamKey(key)) {
      error = "param keys must be 1 to 64 characters";
      return false;
    }
    // get_ref throws on a value of another type, so is_string has to stand first in the condition.
    if (!value.is_string() || !WireText::IsParamValue(value.get_ref<const std::string&>())) {
      error = "param values must be texts of at most 256 bytes";
      return false;
    }
    params.emplace_back(key, value.get<std::string>());
  }
  return true;
}

// Fills event as it goes, so on false some of its fields may be set; ParseEvents then discards the
// event with the rest of the batch.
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
  // The order matters: the size and NUL tests read the string by reference, without a copy, and
  // that is only possible once is_string has held. The size counts bytes, not characters.
  if (text == json.end() || !text->is_string() ||
      text->get_ref<const std::string&>().size() > RequestValidator::maxReportTextBytes ||
      HasNul(text->get_ref<const std::string&>())) {
    error = "text must be a text of at most 64 KiB";
    return false;
  }
  report.text = text->get<std::string>();
  return true;
}

// Returns a pointer into json, which must outlive its use. An empty array is refused like a
// missing one, so a batch that passes holds at least one item.
const Json* ArrayOf(const Json& json, const char* key, size_t maxItems, std::string& error) {
  const auto it = json.find(key);
  if (it == json.end() || !it->is_array() || it->empty() || it->size() > maxItems) {
    error = std::string(key) + " must be an array of 1 to " + std::to_string(maxItems) + " items";
    return nullptr;
  }
  return &*it;
}

}  // namespace

// The rules themselves are in WireText; the error texts above restate them in words and must
// follow any change there.
bool RequestValidator::IsInstallId(const std::string& text) { return WireText::IsInstallId(text); }

bool RequestValidator::IsEventName(const std::string& text) { return WireText::IsEventName(text); }

bool RequestValidator::IsReportId(const std::string& text) { return WireText::IsReportId(text); }

bool RequestValidator::IsFunctionName(const std::string& text) { return WireText::IsFunctionName(text); }

std::optional<EventBatch> RequestValidator::ParseEvents(const std::string& body, std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  EventBatch batch;
  const auto installId = InstallIdOf(*json, error);
  if (!installId) return std::nullopt;
  batch.installId = *installId;
  const Json* events = ArrayOf(*json, "events", maxEventsPerBatch, error);
  if (!events) return std::nullopt;
  // ArrayOf has already bounded the size, so a request cannot make this reserve more than
  // maxEventsPerBatch.
  batch.events.reserve(events->size());
  for (const auto& item : *events) {
    // A fresh record for each item, so no field or param carries over from the one before.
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
  // One bad report refuses the whole batch, including the good reports read before it.
  for (const auto& item : *reports) {
    CrashReport report;
    if (!ParseReport(item, report, error)) return std::nullopt;
    batch.reports.push_back(std::move(report));
  }
  return batch;
}

// No installId is asked for here. "data" must be present but may be empty, which gives an empty
// map; of the entries only their number and that the values are strings are checked, so a key or
// value may be empty.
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

// ---- House adverts ----

bool RequestValidator::IsAdUnitId(const std::string& text) { return InCharset(text, 1, maxAdUnitIdLength, "/._-"); }

// The match is exact and in lower case: "Banner" is refused.
bool RequestValidator::IsAdFormat(const std::string& text) {
  return text == "banner" || text == "interstitial" || text == "rewarded";
}

// The server makes them: 32 lower-case hex digits.
bool RequestValidator::IsImpressionId(const std::string& text) {
  return text.size() == 32 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

namespace {

// valid is a plain function pointer, so it takes static members and free functions but no lambda
// with captures. what becomes the entire error text, whether the member is missing, of the wrong
// type or rejected by valid.
std::optional<std::string> TextMember(const Json& json, const char* name, bool (*valid)(const std::string&),
                                      const char* what, std::string& error) {
  const auto it = json.find(name);
  if (it == json.end() || !it->is_string() || !valid(it->get<std::string>())) {
    error = what;
    return std::nullopt;
  }
  return it->get<std::string>();
}

bool IsEventKind(const std::string& text) { return text == "impression" || text == "click" || text == "rewarded"; }

// "#1A2b3C" passes and "#FFF" fails on its size of 4. The size test also keeps begin() + 1 within
// the string, and the cast is needed because isxdigit is undefined for negative char values.
bool IsColor(const std::string& text) {
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A missing member is fine and leaves out as it was. A text that is too long has already been
// copied to out when false comes back, so the record must then be dropped.
bool ShortText(const Json& json, const char* name, size_t maxBytes, std::string& out) {
  const auto it = json.find(name);
  if (it == json.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return out.size() <= maxBytes && !HasNul(out);
}

}  // namespace

std::optional<RequestValidator::AdLoad> RequestValidator::ParseAdLoad(const std::string& body, std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  const auto installId = InstallIdOf(*json, error);
  if (!installId) return std::nullopt;
  // The checks run in this order, so with several bad members the client hears about the first one
  // only.
  const auto unit = TextMember(*json, "adUnitId", IsAdUnitId,
                               "adUnitId must be 1 to 128 characters of A-Z, a-z, 0-9 and / . _ -", error);
  if (!unit) return std::nullopt;
  const auto format = TextMember(*json, "format", IsAdFormat, "format must be banner, interstitial or rewarded", error);
  if (!format) return std::nullopt;
  return AdLoad{*installId, *unit, *format};
}

std::optional<RequestValidator::AdEvent> RequestValidator::ParseAdEvent(const std::string& body, std::string& error) {
  const auto json = ParseObject(body, error);
  if (!json) return std::nullopt;
  const auto installId = InstallIdOf(*json, error);
  if (!installId) return std::nullopt;
  const auto impression =
      TextMember(*json, "impressionId", IsImpressionId, "impressionId must be the id the load answered with", error);
  if (!impression) return std::nullopt;
  // Only the form is checked here; whether the impression exists for this install is not looked
  // up.
  const auto kind = TextMember(*json, "kind", IsEventKind, "kind must be impression, click or rewarded", error);
  if (!kind) return std::nullopt;
  return AdEvent{*installId, *impression, *kind};
}

bool RequestValidator::ParseAdCatalogue(const std::string& text, std::vector<AdUnit>& units,
                                        std::vector<AdCreativeRecord>& creatives, std::string& error) {
  const auto json = ParseObject(text, error);
  if (!json) return false;
  // Invalid JSON leaves the caller's vectors untouched, but after this point a failure leaves them
  // empty or partly filled. Use them only when the result is true. Two empty arrays are valid and
  // give an empty catalogue.
  units.clear();
  creatives.clear();
  const auto u = json->find("units");
  const auto c = json->find("creatives");
  if (u == json->end() || !u->is_array() || c == json->end() || !c->is_array()) {
    error = "the catalogue needs \"units\" and \"creatives\" arrays";
    return false;
  }
  for (const auto& item : *u) {
    AdUnit unit;
    if (!item.is_object() || !TextMember(item, "id", IsAdUnitId, "", error) ||
        !TextMember(item, "format", IsAdFormat, "", error)) {
      // Replaces the error TextMember set, so one message states the rule for the whole unit.
      error = "each unit needs an \"id\" (1 to 128 of A-Z, a-z, 0-9, / . _ -) and a \"format\"";
      return false;
    }
    // operator[] on a const JSON object needs the key to exist, which the checks above have made
    // sure of.
    units.push_back({item["id"].get<std::string>(), item["format"].get<std::string>()});
  }
  for (const auto& item : *c) {
    AdCreativeRecord rec;
    // Title, tagline, callToAction and link may be missing. A missing colour passes ShortText too,
    // but IsColor then tests the record's default, so that must itself have the "#RRGGBB" form.
    const bool ok = item.is_object() && TextMember(item, "id", IsReportId, "", error) &&
                    ShortText(item, "title", 64, rec.title) && ShortText(item, "tagline", 160, rec.tagline) &&
                    ShortText(item, "callToAction", 32, rec.callToAction) && ShortText(item, "link", 512, rec.link) &&
                    ShortText(item, "colorTop", 7, rec.colorTop) && ShortText(item, "colorBottom", 7, rec.colorBottom) &&
                    IsColor(rec.colorTop) && IsColor(rec.colorBottom);
    // 15 stands when videoSeconds is missing. When it is present it must be an integer: 1 and 120
    // pass, while 0, 121, 30.0 and null refuse the catalogue.
    int64_t seconds = 15;
    // For an item that is not an object v is simply end(), and ok is already false.
    const auto v = item.is_object() ? item.find("videoSeconds") : item.end();
    if (!ok || (v != item.end() && !IntegerIn(*v, 1, 120, seconds))) {
      error = "each creative needs an \"id\", texts of bounded length, colours \"#RRGGBB\" and videoSeconds 1 to 120";
      return false;
    }
    rec.id = item["id"].get<std::string>();
    rec.videoSeconds = seconds;
    creatives.push_back(rec);
  }
  return true;
}

}  // namespace quorvel
