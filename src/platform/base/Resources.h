#pragma once
// Text resources by name: LoadText("Levels/12") reads "<root>/Levels/12.json".
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

class Resources {
 public:
  // False when the folder does not exist.
  static bool SetRoot(const std::filesystem::path& root);
  static const std::filesystem::path& Root();
  // "resources" beside the program (the build tree), else "../share/quorvel"
  // from it (an installed copy), else "".
  static std::filesystem::path FindDefaultRoot(const std::filesystem::path& executable);
  // The folders FindDefaultRoot looks at, in order.
  static std::vector<std::filesystem::path> DefaultRootCandidates(const std::filesystem::path& executable);
  // The folder of the running program (argv[0] as the fallback).
  static std::filesystem::path ExecutableDir(const std::filesystem::path& argv0);
  // Resources are small; a larger file is refused.
  static constexpr size_t kMaxResourceBytes = size_t{4} << 20;

  // The text, or nullopt when missing, not a regular file, unreadable or too large.
  // Never blocks (a FIFO in the folder is refused).
  static std::optional<std::string> LoadText(const std::string& name);
  // Why the resource cannot be used ("missing", "not a regular file", "empty", ...),
  // or nullopt when it can.
  static std::optional<std::string> Problem(const std::string& name);
};

}  // namespace quorvel
