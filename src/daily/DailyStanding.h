#pragma once
// The leaderboard of a day as the server sends it: the best hundred (ties share a
// rank) and the caller's own place, or none when the caller has no score that day.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quorvel {

struct DailyEntry {
  int64_t rank = 0;
  std::string nickname;
  int picture = 0;
  std::string colours;
  int score = 0;
  int hints = 0;
  bool you = false;  // the asking install's own row
  bool operator==(const DailyEntry&) const = default;
};

struct DailyStandingView {
  static constexpr size_t kMaxTop = 100;

  int64_t day = 0;
  int64_t players = 0;
  std::vector<DailyEntry> top;
  std::optional<DailyEntry> you;

  // Shape, types and bounds checked: an answer the game cannot trust is refused whole.
  static std::variant<DailyStandingView, std::string> Parse(const std::string& text);
};

}  // namespace quorvel
