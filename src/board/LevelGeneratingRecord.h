#pragma once
// A stored level layout: grid size, the length of every line, the level's countdown
// and the line insertions in the order they are applied. It is also the log of a
// generator run, so a generated board can be written out and replayed.
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "board/LevelGeneratingLine.h"
#include "platform/base/Json.h"

namespace quorvel {

struct LevelGeneratingRecord {
  int32_t puzzleWidth = 0;
  int32_t puzzleHeight = 0;
  int32_t lineLength = 0;
  int32_t timeLimitInSeconds = 0;
  std::vector<LevelGeneratingLine> lines;

  LevelGeneratingRecord() = default;
  // Copies every line of any sequence (array, vector, list).
  template <std::ranges::input_range Lines>
  LevelGeneratingRecord(int32_t puzzleWidth_, int32_t puzzleHeight_, int32_t lineLength_, int32_t timeLimitInSeconds_,
                        const Lines& lines_)
      : puzzleWidth(puzzleWidth_),
        puzzleHeight(puzzleHeight_),
        lineLength(lineLength_),
        timeLimitInSeconds(timeLimitInSeconds_),
        lines(std::ranges::begin(lines_), std::ranges::end(lines_)) {}
  bool operator==(const LevelGeneratingRecord&) const = default;

  // Reads a layout text. Every number must be a JSON integer that fits 32 bits (a real
  // number out of range would otherwise be converted with undefined behaviour); missing
  // keys keep their defaults. Nullopt, with one log line, on any failure.
  static std::optional<LevelGeneratingRecord> Parse(const std::string& text);
  // The layout text, keys in field order, no white space.
  std::string ToText() const;
};

QUORVEL_JSON_RECORD(LevelGeneratingRecord, puzzleWidth, puzzleHeight, lineLength, timeLimitInSeconds, lines)

}  // namespace quorvel
