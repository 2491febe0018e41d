/*
 * Writes an attempt as JSON text and reads it back from text that may hold anything. Parse checks
 * the fields one by one and returns at the first that fails, with a sentence saying why, so an
 * attempt comes out only when every field has passed. The two small readers do the type and range
 * checks and answer nullopt for anything else.
 */
#include "daily/DailyAttempt.h"

#include "platform/base/Json.h"

namespace quorvel {
namespace {

Json Cell(IntPos p) { return Json::array({p.x, p.y}); }

std::optional<IntPos> ReadCell(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) return std::nullopt;
  const int64_t x = j[0].get<int64_t>(), y = j[1].get<int64_t>();
  // Checked on the 64-bit values, before they are narrowed to int32_t.
  if (x < -1024 || x > 1024 || y < -1024 || y > 1024) return std::nullopt;
  return IntPos{static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

std::optional<int64_t> ReadInt(const Json& j, const char* key, int64_t lo, int64_t hi) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  // An unsigned number above INT64_MAX would turn negative as int64_t (18446744073709551615
  // becomes -1), so it is replaced by hi + 1, which the range check refuses: 1001 for hints. This
  // needs hi to be below INT64_MAX.
  const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > uint64_t(INT64_MAX) ? hi + 1 : it->get<int64_t>();
  if (v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

std::string DailyAttempt::ToText() const {
  Json j = Json::object();
  j["day"] = day;
  j["hintsUsed"] = hintsUsed;
  Json list = Json::array();
  for (const DailyClear& c : clears) {
    Json one = Json::object();
    one["from"] = Cell(c.from);
    one["to"] = Cell(c.to);
    one["atMs"] = c.atMs;
    list.push_back(std::move(one));
  }
  j["clears"] = std::move(list);
  return DumpJson(j);
}

std::variant<DailyAttempt, std::string> DailyAttempt::Parse(const std::string& text) {
  const std::optional<Json> parsed = ParseJson(text);
  if (!parsed || !parsed->is_object()) return std::string("attempt is not a JSON object");
  const Json& j = *parsed;
  DailyAttempt a;
  const auto day = ReadInt(j, "day", 0, 10'000'000);
  if (!day) return std::string("day must be a whole number of days");
  a.day = *day;
  const auto hints = ReadInt(j, "hintsUsed", 0, kMaxHints);
  if (!hints) return std::string("hintsUsed must be a whole number from 0 to ") + std::to_string(kMaxHints);
  a.hintsUsed = static_cast<int>(*hints);
  const auto clears = j.find("clears");
  if (clears == j.end() || !clears->is_array()) return std::string("clears must be a list");
  // Tested before the loop, so an overlong list is turned down without reading its clears.
  if (clears->size() > kMaxClears) return std::string("more clears than any board has lines");
  for (const Json& c : *clears) {
    if (!c.is_object()) return std::string("a clear must be an object");
    // The list is const, so indexing cannot add a key that is absent; contains has to come first.
    const auto from = c.contains("from") ? ReadCell(c["from"]) : std::nullopt;
    const auto to = c.contains("to") ? ReadCell(c["to"]) : std::nullopt;
    const auto at = ReadInt(c, "atMs", 0, 24LL * 3600 * 1000);
    if (!from || !to) return std::string("a clear's cells must be [x, y] pairs");
    if (!at) return std::string("a clear's time must be whole milliseconds within a day");
    a.clears.push_back(DailyClear{*from, *to, *at});
  }
  return a;
}

}  // namespace quorvel
