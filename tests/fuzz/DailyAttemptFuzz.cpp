// A daily submission's attempt as the server reads it: parse, then the replay on the
// board of its day (a board a day is made once and kept), and the round trip of
// whatever parsed.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "daily/DailyAttempt.h"
#include "daily/DailyReplay.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (quorvel::LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  static std::map<int64_t, quorvel::DailyBoard> boards;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = quorvel::DailyAttempt::Parse(text);
  auto* attempt = std::get_if<quorvel::DailyAttempt>(&parsed);
  if (!attempt) return 0;
  if (quorvel::DailyAttempt::Parse(attempt->ToText()) != parsed) __builtin_trap();
  // A week of boards covers every rhythm; other days replay on the nearest.
  const int64_t day = 20822 + (attempt->day % 7);
  auto it = boards.find(day);
  if (it == boards.end()) it = boards.emplace(day, *quorvel::DailyBoard::ForDay(day)).first;
  quorvel::DailyAttempt onBoard = *attempt;
  onBoard.day = day;
  (void)quorvel::DailyReplay::Replay(it->second, onBoard);
  return 0;
}
