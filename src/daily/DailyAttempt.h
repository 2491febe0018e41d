#pragma once
// One attempt at the board of the day as the game submits it: each clear as the line's
// first and last cell (the line is every cell between them) and the time of the clear
// in milliseconds since the countdown started, in the order they were made, plus the
// hints used.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "board/IntPos.h"

namespace quorvel {

struct DailyClear {
  IntPos from;
  IntPos to;
  int64_t atMs = 0;
  bool operator==(const DailyClear&) const = default;
};

struct DailyAttempt {
  // More clears than the largest board has lines is not an attempt.
  static constexpr size_t kMaxClears = 200;
  static constexpr int kMaxHints = 1000;

  int64_t day = 0;
  std::vector<DailyClear> clears;
  int hintsUsed = 0;
  bool operator==(const DailyAttempt&) const = default;

  // {"day":N,"hintsUsed":N,"clears":[{"from":[x,y],"to":[x,y],"atMs":N},...]}
  std::string ToText() const;
  // The attempt, or why the text is not one (shape, types and bounds only: whether the
  // clears are possible is the replay's question).
  static std::variant<DailyAttempt, std::string> Parse(const std::string& text);
};

}  // namespace quorvel
