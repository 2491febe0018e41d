#pragma once
// Checks one stored layout: its JSON form (every key present, of the right type, no
// unknown key), the values the game relies on (line length of the level, every line
// that long, at least one line, a time limit, colours of 0..255), that every insertion
// is valid on its grid as the earlier ones leave it, and that the grid fits the screen.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/LevelGeneratingRecord.h"
#include "levelgen/ScreenFit.h"

namespace quorvel {

struct LayoutCheckResult {
  std::optional<LevelGeneratingRecord> record;  // set when the text reads as a layout
  std::vector<std::string> problems;            // empty when the layout passes
  bool ok() const { return record.has_value() && problems.empty(); }
};

class LayoutCheck {
 public:
  // level 0: not known, so the line length of the level is not checked.
  static LayoutCheckResult CheckText(const std::string& text, int level, const ScreenFit& fit = ScreenFit{});
  static LayoutCheckResult CheckFile(const std::filesystem::path& file, int level,
                                     const ScreenFit& fit = ScreenFit{});
  // The level a file stands for: its name without ".json" when that is 1..200, else 0.
  static int LevelOfFile(const std::filesystem::path& file);
  // The checks after reading, on a record in memory.
  static std::vector<std::string> CheckRecord(const LevelGeneratingRecord& record, int level,
                                              const ScreenFit& fit = ScreenFit{});
};

}  // namespace quorvel
