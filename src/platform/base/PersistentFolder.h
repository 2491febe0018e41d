#pragma once
// The per-app persistent folder. Paths are built as the folder's path text
// followed directly by a file name that starts with "/".
#include <sys/types.h>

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

  // No file of ours comes near this; a larger one is refused rather than read.
  static constexpr size_t kMaxFileBytes = size_t{64} << 20;

  struct ReadResult {
    enum class Kind { Ok, Missing, Unreadable };
    Kind kind = Kind::Missing;
    std::string text;   // the whole file when Ok
    std::string error;  // why not, when Unreadable
  };
  // Missing: nothing at the path. Unreadable: something is there but is not a regular
  // file, cannot be opened or read, or is larger than maxBytes. Never blocks on a FIFO.
  static ReadResult Read(const std::string& fullPath, size_t maxBytes = kMaxFileBytes);

  static bool Exists(const std::string& fullPath);
  // Whole file, or nullopt when missing or unreadable.
  static std::optional<std::string> ReadAllText(const std::string& fullPath);
  // Atomic whole-file write: temp file in the same folder, fsync, rename. A failure is
  // logged and reported to SaveStatus.
  static bool WriteAllText(const std::string& fullPath, const std::string& text);

  // Removes temp files a killed write left in dir ("<name>.tmp-<suffix>" of our own
  // writes); returns how many. Only call it while holding the data folder's lock.
  static int SweepStaleTemps(const std::filesystem::path& dir);
  // Whether a file name is one of our temp files.
  static bool IsTempName(std::string_view name);

  // The atomic write behind WriteAllText and the preference store's flush: temp file
  // in the target's folder, fsync, rename over the target, fsync the folder. Does not
  // log; on failure the target is untouched and the result tells why. A secret is
  // written with mode 0600, so it is never readable by others, not even for a moment.
  static std::optional<std::string> WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                                        mode_t mode = 0644);
};

}  // namespace quorvel
