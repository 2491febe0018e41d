#pragma once
// The daily challenge's tables, in the events' database (SQLite or PostgreSQL, one SQL
// text for both): the installs that have a secret, their names and pictures, the one
// scored attempt each makes a day (as the server recomputed it) and the refused
// submissions by reason. Safe from several threads; never throws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SqlConnection.h"

namespace quorvel {

struct DailyScoreRow {
  int64_t day = 0;
  std::string installId;
  int score = 0;
  int timeBonus = 0;
  int maxCombo = 0;
  int lines = 0;
  int hints = 0;
  int64_t finishMs = 0;
  int64_t submittedMs = 0;
};

struct DailyBoardEntry {
  int64_t rank = 0;
  std::string installId;
  std::string nickname;
  int picture = 0;
  std::string colours;
  int score = 0;
  int hints = 0;
};

struct DailyStanding {
  int64_t players = 0;
  std::vector<DailyBoardEntry> top;
  std::optional<DailyBoardEntry> caller;
};

struct DailyReportRow {
  int64_t day = 0;
  int64_t scored = 0;
  int64_t refused = 0;
};

class DailyStore {
 public:
  enum class Put { Kept, AlreadyScored, Failed };
  static constexpr int kTop = 100;

  // nullptr with error when the database cannot be opened or its tables made.
  static std::unique_ptr<DailyStore> Open(const std::string& db, std::string& error);

  // The key the installs' secrets are derived from, made at the first start and kept
  // in the database, so every server sharing it derives the same secrets.
  std::optional<std::string> ServerKey();
  // true when the install is new, false when it had registered before.
  std::optional<bool> Register(const std::string& installId, int64_t nowMs);
  std::optional<bool> IsRegistered(const std::string& installId);
  bool SetProfile(const std::string& installId, const std::string& nickname, int picture, const std::string& colours);
  Put PutScore(const DailyScoreRow& row);
  // The day's best kTop (ties share a rank, the earlier submission first) and the
  // caller's own place, in one statement.
  std::optional<DailyStanding> Standing(int64_t day, const std::string& installId);
  bool CountRefusal(int64_t day, const std::string& reason);
  std::optional<std::vector<DailyReportRow>> Report();

 private:
  explicit DailyStore(std::unique_ptr<SqlConnection> sql) : sql_(std::move(sql)) {}
  bool CreateSchema();

  std::unique_ptr<SqlConnection> sql_;
};

}  // namespace quorvel
