#pragma once
// The board of the day: one layout a day, the same for every player, made by the
// game's own generator from a seed derived from the day, with a size, line length and
// time limit from a fixed weekly rhythm (easy on Monday, hardest on Sunday). The game
// and the server both build it here, so a replayed attempt meets the same board.
#include <array>
#include <cstdint>
#include <optional>

#include "board/LevelGeneratingRecord.h"

namespace quorvel {

struct DailyRhythm {
  int width = 0;
  int height = 0;
  int lineLength = 0;
  int lines = 0;
  int timeLimitInSeconds = 0;
};

struct DailyBoard {
  int64_t day = 0;
  LevelGeneratingRecord record;
  // Scores for the three stars, like a level's.
  std::array<int, 3> starScores{};

  // Monday first. A steady player (a line every 6 s) finishes every day in time.
  static constexpr std::array<DailyRhythm, 7> kWeek{{
      {7, 8, 4, 10, 80},
      {8, 9, 4, 14, 110},
      {9, 10, 3, 22, 170},
      {10, 11, 3, 28, 210},
      {10, 12, 3, 32, 240},
      {11, 12, 3, 38, 280},
      {12, 13, 3, 46, 340},
  }};

  static uint64_t SeedOf(int64_t day);
  // Star 1 is every line cleared without a combo (the board solved in time); stars 2
  // and 3 ask for combos or time to spare.
  static std::array<int, 3> StarScores(const LevelGeneratingRecord& record);
  // Nullopt (with a log line) only if the generator fails, which it does not for the
  // rhythm's sizes.
  static std::optional<DailyBoard> ForDay(int64_t day);
};

}  // namespace quorvel
