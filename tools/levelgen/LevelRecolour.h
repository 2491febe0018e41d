#pragma once
// Gives a level's lines new end colours where its colours break a rule of
// ColourRules, changing as little as it can: the line that breaks the most gets the
// pool colour (or pair of them) that mends the most and stays nearest to its old
// colours, again and again until nothing is broken or nothing helps. Deterministic:
// the same layout always comes out the same. Positions, orientations and lengths are
// never touched, so the board, its pacing and its time limit stay as they were.
#include <optional>
#include <string>

#include "board/LevelGeneratingRecord.h"

namespace quorvel {

class LevelRecolour {
 public:
  struct Result {
    LevelGeneratingRecord record;
    int changedLines = 0;
  };
  static Result Recolour(const LevelGeneratingRecord& record, int level);

  // The layout text with the end colours of record and every other byte unchanged;
  // nullopt when the text's colour objects do not match record's lines.
  static std::optional<std::string> ReplaceColours(const std::string& text, const LevelGeneratingRecord& record);
};

}  // namespace quorvel
