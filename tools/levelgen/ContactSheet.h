#pragma once
// A picture of levels as different viewers see them: one row a level, and in each row
// the board as it opens under normal vision, then for protanopia, deuteranopia and
// tritanopia (simulated) with the colour-vision assist off and on. Each panel's
// background is the board's cream as that viewer sees it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class ContactSheet {
 public:
  static constexpr int kPanels = 7;
  // Why the sheet could not be made; nullopt when it was written.
  static std::optional<std::string> Write(const std::filesystem::path& levelsDir, const std::vector<int>& levels,
                                          const std::filesystem::path& png);
};

}  // namespace quorvel
