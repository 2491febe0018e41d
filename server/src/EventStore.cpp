/*
 * Chooses the engine for a database string and holds the conversions both engines share: a time to
 * its day, parameters to a level, parameters to JSON text and back. Open passes on the engine's
 * result or its reason for failing. The other functions keep no state, so threads can call them
 * side by side.
 */
#include "EventStore.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "PostgresEventStore.h"
#include "ServerLog.h"
#include "SqliteEventStore.h"

namespace quorvel {

bool EventStore::IsPostgresUri(const std::string& db) {
  return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::unique_ptr<EventStore> EventStore::Open(const std::string& db, OpenMode mode, std::string& error) {
  if (db.empty()) {
    error = "no database given";
    return nullptr;
  }
  if (IsPostgresUri(db)) return PostgresEventStore::Open(db, error);
  return SqliteEventStore::Open(db, mode, error);
}

std::string EventStore::DayOf(int64_t timeMs) {
  using namespace std::chrono;
  // floor rounds towards the past for negative times too: -1 ms falls on 1969-12-31, where a
  // truncating cast would give 1970-01-01.
  const sys_days day = floor<days>(sys_time<milliseconds>(milliseconds(timeMs)));
  const year_month_day ymd(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()));
  return text;
}

std::string EventStore::FirstKeptDay(int64_t nowMs, int keepDays) {
  return DayOf(nowMs - static_cast<int64_t>(keepDays) * dayMs);
}

std::optional<int64_t> EventStore::LevelOf(const EventParams& params) {
  for (const auto& [key, value] : params) {
    if (key != "level") continue;
    int64_t level = 0;
    const char* end = value.data() + value.size();
    const auto [ptr, ec] = std::from_chars(value.data(), end, level);
    // The whole value must be a number: "12" gives 12, while "12a" and "" give nothing. The first
    // "level" decides, even if a later one would parse.
    if (ec == std::errc() && ptr == end && !value.empty()) return level;
    return std::nullopt;
  }
  return std::nullopt;
}

std::string EventStore::ParamsText(const EventParams& params) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A repeated key keeps its first place and takes the last value.
  for (const auto& [key, value] : params) object[key] = value;
  return object.dump();
}

EventParams EventStore::ParamsFromText(const std::string& text) {
  EventParams params;
  // With exceptions off, broken text gives a discarded value, which the object test below turns
  // away too.
  const auto object = nlohmann::ordered_json::parse(text, nullptr, false);
  if (!object.is_object()) {
    LogLine("[EventStore][ParamsFromText] Stored parameters are not an object");
    return params;
  }
  for (const auto& [key, value] : object.items()) {
    // A value that is not a string comes back as its JSON text: the number 3 as "3".
    params.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  return params;
}

}  // namespace quorvel
