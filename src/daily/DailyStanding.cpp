/*
 * Reads the leaderboard text into a DailyStandingView or returns a sentence saying why it cannot.
 * Parse checks the outer object, then gives each row of the list and the caller's own row to
 * Entry, which reads its numbers through Int. One bad row refuses the whole answer, so a caller
 * never gets a half-filled view.
 */
#include "daily/DailyStanding.h"

#include "platform/base/Json.h"

namespace quorvel {
namespace {

bool Int(const Json& j, const char* key, int64_t lo, int64_t hi, int64_t& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  // A number above the int64_t range would wrap when read as signed, so an unsigned one is
  // compared with hi first. The cast needs hi to be zero or more.
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
  out = it->get<int64_t>();
  return out >= lo && out <= hi;
}

std::optional<DailyEntry> Entry(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  DailyEntry e;
  int64_t picture = 0, score = 0, hints = 0;
  if (!Int(j, "rank", 1, 1'000'000'000, e.rank) || !Int(j, "picture", 0, 9999, picture) ||
      !Int(j, "score", 0, 100'000'000, score) || !Int(j, "hints", 0, 1000, hints))
    return std::nullopt;
  const auto name = j.find("nickname");
  const auto colours = j.find("colours");
  // The size counts bytes, not letters: sixteen two-byte letters take 32.
  if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().size() > 64) return std::nullopt;
  if (colours == j.end() || !colours->is_string() || colours->get_ref<const std::string&>().size() > 256)
    return std::nullopt;
  e.nickname = name->get<std::string>();
  e.colours = colours->get<std::string>();
  e.picture = static_cast<int>(picture);
  e.score = static_cast<int>(score);
  e.hints = static_cast<int>(hints);
  const auto you = j.find("you");
  // The flag is optional: when missing or not a boolean it reads as false and does not refuse the
  // row.
  e.you = you != j.end() && you->is_boolean() && you->get<bool>();
  return e;
}

}  // namespace

std::variant<DailyStandingView, std::string> DailyStandingView::Parse(const std::string& text) {
  const auto parsed = ParseJson(text);
  if (!parsed || !parsed->is_object()) return std::string("the leaderboard is not a JSON object");
  const Json& j = *parsed;
  DailyStandingView v;
  if (!Int(j, "day", 0, 10'000'000, v.day) || !Int(j, "players", 0, 1'000'000'000, v.players))
    return std::string("the leaderboard's day or player count is missing");
  const auto top = j.find("top");
  if (top == j.end() || !top->is_array() || top->size() > kMaxTop) return std::string("the leaderboard's top is not a list");
  for (const Json& row : *top) {
    auto e = Entry(row);
    if (!e) return std::string("a leaderboard entry is malformed");
    v.top.push_back(std::move(*e));
  }
  const auto you = j.find("you");
  // A missing member and a null one both leave the caller without a place.
  if (you != j.end() && !you->is_null()) {
    auto e = Entry(*you);
    if (!e) return std::string("the caller's entry is malformed");
    v.you = std::move(*e);
  }
  return v;
}

}  // namespace quorvel
