#include "daily/DailyBoard.h"

#include <future>

#include "board/PuzzleGenerator.h"
#include "daily/DailyCalendar.h"
#include "platform/base/Log.h"

namespace quorvel {
namespace {

// splitmix64: neighbouring days get unrelated seeds.
uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::optional<LevelGeneratingRecord> Generate(const DailyRhythm& r, uint64_t seed) {
  // The generator seeds the calling thread's random numbers; a thread of its own
  // leaves the caller's sequence (the game's --seed runs) as it was.
  return std::async(std::launch::async,
                    [&] { return PuzzleGenerator::Generate(r.width, r.height, r.lineLength, r.lines, seed); })
      .get();
}

}  // namespace

std::array<int, 3> DailyBoard::StarScores(const LevelGeneratingRecord& record) {
  const int base = static_cast<int>(record.lines.size()) * record.lineLength * 100;
  return {base, base * 115 / 100, base * 135 / 100};
}

uint64_t DailyBoard::SeedOf(int64_t day) { return Mix(static_cast<uint64_t>(day) ^ 0x51A7D0C0FFEEull); }

std::optional<DailyBoard> DailyBoard::ForDay(int64_t day) {
  const DailyRhythm& rhythm = kWeek[static_cast<size_t>(DailyCalendar::Weekday(day))];
  std::optional<LevelGeneratingRecord> record;
  try {
    record = Generate(rhythm, SeedOf(day));
  } catch (const std::exception& e) {
    Log(std::string("[DailyBoard][ForDay] Exception occurred: ") + e.what());
    return std::nullopt;
  }
  if (!record) {
    Log("[DailyBoard][ForDay] No board for day " + std::to_string(day));
    return std::nullopt;
  }
  record->timeLimitInSeconds = rhythm.timeLimitInSeconds;
  DailyBoard board{day, std::move(*record), {}};
  board.starScores = StarScores(board.record);
  return board;
}

}  // namespace quorvel
