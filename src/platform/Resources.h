#pragma once
// Text resources by name: LoadText("Levels/12") reads "<root>/Levels/12.json".
#include <filesystem>
#include <optional>
#include <string>

namespace quorvel {

class Resources {
 public:
  // False when the folder does not exist.
  static bool SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  // The folder next to the executable, else the source tree's, else "".
  static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);
  static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace quorvel
