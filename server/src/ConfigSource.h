#pragma once
// The remote values the game fetches, read from an operator's JSON file: an object of
// key -> value. Text values are served as they are, any other value as its JSON text.
// The version is a hash of the values, so servers that read the same file agree on it.
// The file is looked at again on every read; a change is picked up at once, and a file
// that became unreadable or invalid leaves the last good values in place.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace quorvel {

class ConfigSource {
 public:
  struct Snapshot {
    std::string version;
    std::string body;  // {"version":...,"values":{...}}
  };

  // An empty path serves no values. Returns nullptr, with error, when the file
  // cannot be used at start.
  static std::unique_ptr<ConfigSource> Open(const std::string& path, std::string& error);

  std::shared_ptr<const Snapshot> Current();

  // Public for tests: the snapshot for a file's text, or nullopt with error.
  static std::optional<Snapshot> FromText(const std::string& text, std::string& error);

 private:
  struct FileStamp {
    int64_t mtimeNs = -1;
    int64_t size = -1;
    uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
  };

  explicit ConfigSource(std::string path) : path_(std::move(path)) {}
  static std::optional<FileStamp> StampOf(const std::string& path);
  bool Load(const FileStamp& stamp, std::string& error);

  std::string path_;
  std::mutex mutex_;
  FileStamp stamp_;
  FileStamp failedStamp_;
  std::shared_ptr<const Snapshot> current_;
};

}  // namespace quorvel
