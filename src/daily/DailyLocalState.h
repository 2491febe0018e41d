#pragma once
// What the game keeps of the daily challenge in the data folder: "daily.json" holds
// the day of the scored attempt, its result, the attempt itself until the server has
// it (offered again while that day lasts), the best score of the day's practice and
// the last rank seen; "daily-secret" holds the install's secret with owner-only
// permissions. Neither is ever logged.
#include <cstdint>
#include <optional>
#include <string>

namespace quorvel {

struct DailyLocalState {
  int64_t scoredDay = -1;     // the day whose one scored attempt was played
  int scoredScore = 0;
  int scoredStars = 0;
  std::string pendingAttempt;  // the scored attempt's text, until the server took it
  bool submitted = false;
  int64_t bestDay = -1;        // the day bestScore belongs to
  int bestScore = 0;
  int64_t rankDay = -1;        // the day of the last rank the server gave
  int64_t rank = 0;
  int64_t players = 0;
  std::string nickname;

  bool ScoredOn(int64_t day) const { return scoredDay == day; }
  // The pending attempt is worth offering only on its own day.
  bool ShouldSubmit(int64_t today) const { return scoredDay == today && !submitted && !pendingAttempt.empty(); }

  static constexpr const char* kFileName = "/daily.json";
  static constexpr const char* kSecretFileName = "/daily-secret";

  // A missing file is a fresh state; an unreadable or corrupt one too, with a log line.
  static DailyLocalState Load(const std::string& folder);
  bool Save(const std::string& folder) const;
  static std::optional<std::string> LoadSecret(const std::string& folder);
  static bool SaveSecret(const std::string& folder, const std::string& secret);
};

}  // namespace quorvel
