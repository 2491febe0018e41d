#pragma once
// The level tool's colour commands over a directory of level layouts (1.json ... 200.json):
//   colours DIR   the proof: every level against ColourRules, with a table of each
//                 level's smallest distinctions for normal vision and for each
//                 deficiency with the assist off and on;
//   recolour DIR  mends the levels whose colours break a rule (LevelRecolour) and
//                 rewrites only the colour fields of their files.
#include <filesystem>
#include <ostream>

namespace quorvel {

class ColourCommand {
 public:
  static int Prove(const std::filesystem::path& dir, int jobs, bool table, std::ostream& out, std::ostream& err);
  static int Recolour(const std::filesystem::path& dir, int jobs, std::ostream& out, std::ostream& err);
};

}  // namespace quorvel
