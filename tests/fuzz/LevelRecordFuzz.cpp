// A level file as the game reads it: parse, the layout limits, and the replay of
// every accepted layout into a board.
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/LayoutLimits.h"
#include "board/LevelGeneratingRecord.h"
#include "board/PuzzleGenerator.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (quorvel::LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto record = quorvel::LevelGeneratingRecord::Parse(text);
  if (!record) return 0;
  (void)record->ToText();
  if (quorvel::LayoutLimits::FindProblem(*record)) return 0;
  (void)quorvel::PuzzleGenerator::Replay(*record);
  return 0;
}
