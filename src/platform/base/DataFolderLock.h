#pragma once
// One copy of the game per data folder: an exclusive flock on "quorvel.lock" in the
// folder, held until the object goes (or the process ends, however it ends).
#include <filesystem>
#include <string>

namespace quorvel {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "quorvel.lock";
  enum class Result { Locked, HeldElsewhere, Failed };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Never waits: HeldElsewhere when another process holds the lock; Failed (with
  // *error) when the lock file cannot be opened.
  Result Acquire(const std::filesystem::path& dataDir, std::string* error = nullptr);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace quorvel
