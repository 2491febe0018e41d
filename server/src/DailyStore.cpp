#include "DailyStore.h"

#include <cstdlib>
#include <regex>

#include "daily/DailySignature.h"

namespace quorvel {
namespace {

int64_t Int(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

// The one schema of both engines; {BIGINT} is the engine's 64-bit integer.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS daily_installs (
  install_id TEXT PRIMARY KEY, registered_ms {BIGINT} NOT NULL,
  nickname TEXT NOT NULL DEFAULT '', picture {BIGINT} NOT NULL DEFAULT 0, colours TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS daily_scores (
  day {BIGINT} NOT NULL, install_id TEXT NOT NULL, score {BIGINT} NOT NULL, time_bonus {BIGINT} NOT NULL,
  max_combo {BIGINT} NOT NULL, lines {BIGINT} NOT NULL, hints {BIGINT} NOT NULL, finish_ms {BIGINT} NOT NULL,
  submitted_ms {BIGINT} NOT NULL, PRIMARY KEY (day, install_id));
CREATE INDEX IF NOT EXISTS daily_scores_by_rank ON daily_scores (day, score DESC, submitted_ms);
CREATE TABLE IF NOT EXISTS daily_keys (id {BIGINT} PRIMARY KEY, secret TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS daily_refusals (
  day {BIGINT} NOT NULL, reason TEXT NOT NULL, count {BIGINT} NOT NULL, PRIMARY KEY (day, reason));
)sql";

// The top rows carry their rank among themselves, which is their rank of the day; the
// caller's rank counts the better scores through the index.
const char* const kStanding = R"sql(
SELECT 0, t.install_id, i.nickname, i.picture, i.colours, t.score, t.hints,
       RANK() OVER (ORDER BY t.score DESC), t.submitted_ms,
       (SELECT COUNT(*) FROM daily_scores WHERE day = ?1)
  FROM (SELECT install_id, score, hints, submitted_ms FROM daily_scores WHERE day = ?1
        ORDER BY score DESC, submitted_ms, install_id LIMIT 100) t
  JOIN daily_installs i ON i.install_id = t.install_id
UNION ALL
SELECT 1, s.install_id, i.nickname, i.picture, i.colours, s.score, s.hints,
       (SELECT COUNT(*) FROM daily_scores b WHERE b.day = ?1 AND b.score > s.score) + 1, s.submitted_ms, 0
  FROM daily_scores s JOIN daily_installs i ON i.install_id = s.install_id
 WHERE s.day = ?1 AND s.install_id = ?2
ORDER BY 1, 8, 9, 2
)sql";

}  // namespace

std::unique_ptr<DailyStore> DailyStore::Open(const std::string& db, std::string& error) {
  auto sql = SqlConnection::Open(db, error);
  if (!sql) return nullptr;
  std::unique_ptr<DailyStore> store(new DailyStore(std::move(sql)));
  if (!store->CreateSchema()) {
    error = "cannot create the daily tables";
    return nullptr;
  }
  return store;
}

bool DailyStore::CreateSchema() {
  const std::string schema = std::regex_replace(kSchema, std::regex("\\{BIGINT\\}"), sql_->BigInt());
  // Two servers starting at once on one PostgreSQL: one waits for the other.
  const bool postgres = std::string(sql_->BigInt()) == "BIGINT";
  return sql_->Script("CreateSchema", postgres ? "BEGIN; SELECT pg_advisory_xact_lock(7302);" + schema + "COMMIT;"
                                               : "BEGIN;" + schema + "COMMIT;");
}

std::optional<std::string> DailyStore::ServerKey() {
  const auto fresh = DailySignature::NewSecret();
  if (!fresh) return std::nullopt;
  // Two servers starting at once: the first key in wins and both read it back.
  if (!sql_->Query("ServerKey", "INSERT INTO daily_keys (id, secret) VALUES (1, ?1) ON CONFLICT (id) DO NOTHING", {*fresh}))
    return std::nullopt;
  const auto rows = sql_->Query("ServerKey", "SELECT secret FROM daily_keys WHERE id = 1", {});
  if (!rows || rows->empty()) return std::nullopt;
  return (*rows)[0][0];
}

std::optional<bool> DailyStore::Register(const std::string& installId, int64_t nowMs) {
  const auto rows = sql_->Query("Register",
                                "INSERT INTO daily_installs (install_id, registered_ms) VALUES (?1, ?2) "
                                "ON CONFLICT (install_id) DO NOTHING RETURNING install_id",
                                {installId, nowMs});
  if (!rows) return std::nullopt;
  return !rows->empty();
}

std::optional<bool> DailyStore::IsRegistered(const std::string& installId) {
  const auto rows = sql_->Query("IsRegistered", "SELECT 1 FROM daily_installs WHERE install_id = ?1", {installId});
  if (!rows) return std::nullopt;
  return !rows->empty();
}

bool DailyStore::SetProfile(const std::string& installId, const std::string& nickname, int picture,
                            const std::string& colours) {
  return sql_
      ->Query("SetProfile", "UPDATE daily_installs SET nickname = ?2, picture = ?3, colours = ?4 WHERE install_id = ?1",
              {installId, nickname, int64_t{picture}, colours})
      .has_value();
}

DailyStore::Put DailyStore::PutScore(const DailyScoreRow& r) {
  const auto rows = sql_->Query(
      "PutScore",
      "INSERT INTO daily_scores (day, install_id, score, time_bonus, max_combo, lines, hints, finish_ms, submitted_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9) ON CONFLICT (day, install_id) DO NOTHING RETURNING day",
      {r.day, r.installId, int64_t{r.score}, int64_t{r.timeBonus}, int64_t{r.maxCombo}, int64_t{r.lines},
       int64_t{r.hints}, r.finishMs, r.submittedMs});
  if (!rows) return Put::Failed;
  return rows->empty() ? Put::AlreadyScored : Put::Kept;
}

std::optional<DailyStanding> DailyStore::Standing(int64_t day, const std::string& installId) {
  const auto rows = sql_->Query("Standing", kStanding, {day, installId});
  if (!rows) return std::nullopt;
  DailyStanding standing;
  for (const SqlRow& row : *rows) {
    DailyBoardEntry e{Int(row[7]), row[1], row[2], static_cast<int>(Int(row[3])), row[4],
                      static_cast<int>(Int(row[5])), static_cast<int>(Int(row[6]))};
    if (row[0] == "1") {
      standing.caller = std::move(e);
    } else {
      standing.players = Int(row[9]);
      standing.top.push_back(std::move(e));
    }
  }
  return standing;
}

bool DailyStore::CountRefusal(int64_t day, const std::string& reason) {
  return sql_
      ->Query("CountRefusal",
              "INSERT INTO daily_refusals (day, reason, count) VALUES (?1, ?2, 1) "
              "ON CONFLICT (day, reason) DO UPDATE SET count = daily_refusals.count + 1",
              {day, reason})
      .has_value();
}

std::optional<std::vector<DailyReportRow>> DailyStore::Report() {
  const auto rows = sql_->Query("Report", R"sql(
SELECT day, SUM(scored), SUM(refused) FROM (
  SELECT day, COUNT(*) AS scored, 0 AS refused FROM daily_scores GROUP BY day
  UNION ALL
  SELECT day, 0, SUM(count) FROM daily_refusals GROUP BY day) d
GROUP BY day ORDER BY day)sql",
                                {});
  if (!rows) return std::nullopt;
  std::vector<DailyReportRow> out;
  for (const SqlRow& row : *rows) out.push_back(DailyReportRow{Int(row[0]), Int(row[1]), Int(row[2])});
  return out;
}

}  // namespace quorvel
