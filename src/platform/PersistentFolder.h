#pragma once
// The per-app persistent folder. Paths are built as the folder's path text
// followed directly by a file name that starts with "/".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

class PersistentFolder {
 public:
  // Creates the folder when missing; false when it cannot be created.
  static bool SetPath(const std::filesystem::path& dir);
  // The folder's path without a trailing slash ("" before SetPath).
  static std::string Path();

  static bool Exists(const std::string& fullPath);
  // Whole file, or nullopt when missing or unreadable.
  static std::optional<std::string> ReadAllText(const std::string& fullPath);
  // Atomic whole-file write: temp file in the same folder, fsync, rename.
  static bool WriteAllText(const std::string& fullPath, const std::string& text);

  // The atomic write behind WriteAllText and the preference store's flush: temp file
  // in the target's folder, fsync, rename over the target, fsync the folder. Does not
  // log; on failure the target is untouched and *error (when given) tells why.
  static bool WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                  std::string* error = nullptr);
};

}  // namespace quorvel
