#include "EventSchema.h"

#include <regex>

namespace quorvel {

namespace {

// {BIGINT}: the engine's 64-bit integer. {EVENTS_KEY} and {EVENTS_PARTITIONS}: the
// events' key and partitioning. {EVENTS_EXTRA}: the engine's own statements for them.
// event_counts and level_counts are kept with every batch, so that a report reads
// them and never the events.
const char* const tables = R"sql(
CREATE TABLE IF NOT EXISTS events (
  install_id TEXT NOT NULL, seq {BIGINT} NOT NULL, name TEXT NOT NULL, time_ms {BIGINT} NOT NULL,
  day TEXT NOT NULL, level {BIGINT}, params TEXT NOT NULL, received_ms {BIGINT} NOT NULL,
  PRIMARY KEY ({EVENTS_KEY})){EVENTS_PARTITIONS};
{EVENTS_EXTRA}
CREATE TABLE IF NOT EXISTS event_counts (
  day TEXT NOT NULL, name TEXT NOT NULL, count {BIGINT} NOT NULL, PRIMARY KEY (day, name));
CREATE TABLE IF NOT EXISTS level_counts (
  day TEXT NOT NULL, level {BIGINT} NOT NULL, started {BIGINT} NOT NULL, finished {BIGINT} NOT NULL,
  failed {BIGINT} NOT NULL, PRIMARY KEY (day, level));
CREATE TABLE IF NOT EXISTS store_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS crash_reports (
  install_id TEXT NOT NULL, report_id TEXT NOT NULL, time_ms {BIGINT} NOT NULL, text TEXT NOT NULL,
  received_ms {BIGINT} NOT NULL, PRIMARY KEY (install_id, report_id));
CREATE TABLE IF NOT EXISTS ad_units (unit_id TEXT PRIMARY KEY, format TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS ad_creatives (
  creative_id TEXT PRIMARY KEY, title TEXT NOT NULL, tagline TEXT NOT NULL, call_to_action TEXT NOT NULL,
  link TEXT NOT NULL, color_top TEXT NOT NULL, color_bottom TEXT NOT NULL, video_seconds {BIGINT} NOT NULL);
CREATE TABLE IF NOT EXISTS ad_impressions (
  impression_id TEXT PRIMARY KEY, install_id TEXT NOT NULL, unit_id TEXT NOT NULL, creative_id TEXT NOT NULL,
  format TEXT NOT NULL, served_ms {BIGINT} NOT NULL);
CREATE INDEX IF NOT EXISTS ad_impressions_by_install ON ad_impressions (install_id, creative_id);
CREATE TABLE IF NOT EXISTS ad_events (
  impression_id TEXT NOT NULL, kind TEXT NOT NULL, time_ms {BIGINT} NOT NULL, PRIMARY KEY (impression_id, kind));
)sql";

const char* const backfill = R"sql(
INSERT INTO event_counts (day, name, count)
  SELECT day, name, count(*) FROM events WHERE NOT EXISTS (SELECT 1 FROM store_meta WHERE key = 'counters')
  GROUP BY day, name ON CONFLICT DO NOTHING;
INSERT INTO level_counts (day, level, started, finished, failed)
  SELECT day, level, sum(CASE WHEN name = 'StartLevel' THEN 1 ELSE 0 END),
         sum(CASE WHEN name = 'LevelFinished' THEN 1 ELSE 0 END), sum(CASE WHEN name = 'LevelFailed' THEN 1 ELSE 0 END)
  FROM events WHERE NOT EXISTS (SELECT 1 FROM store_meta WHERE key = 'counters') AND level IS NOT NULL
    AND name IN ('StartLevel', 'LevelFinished', 'LevelFailed')
  GROUP BY day, level ON CONFLICT DO NOTHING;
INSERT INTO store_meta (key, value) VALUES ('counters', 'kept with every batch') ON CONFLICT DO NOTHING;
)sql";

std::string Fill(std::string text, const char* token, const std::string& value) {
  return std::regex_replace(text, std::regex(token), value);
}

}  // namespace

std::string EventSchema::Tables(Engine engine) {
  const bool postgres = engine == Engine::Postgres;
  std::string text = Fill(tables, "\\{BIGINT\\}", postgres ? "BIGINT" : "INTEGER");
  text = Fill(text, "\\{EVENTS_KEY\\}", postgres ? "install_id, seq, day" : "install_id, seq");
  text = Fill(text, "\\{EVENTS_PARTITIONS\\}", postgres ? " PARTITION BY RANGE (day)" : "");
  // PostgreSQL: a day without its partition yet lands in the default one. SQLite:
  // the index the retention deletes old days by.
  return Fill(text, "\\{EVENTS_EXTRA\\}",
              postgres ? "CREATE TABLE IF NOT EXISTS events_default PARTITION OF events DEFAULT;"
                       : "CREATE INDEX IF NOT EXISTS events_by_day ON events (day, name);");
}

const char* EventSchema::CountersBackfill() { return backfill; }

}  // namespace quorvel
