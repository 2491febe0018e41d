#pragma once
// An append-only file of JSON lines with a size bound: when a line would take the
// file past maxBytes, the file becomes "<name>.1" (replacing the older one) and a
// new file starts. So at most about twice maxBytes stay on disk.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace quorvel {

class JsonLinesLog {
 public:
  JsonLinesLog(std::filesystem::path file, std::uintmax_t maxBytes);
  // Appends one line (a newline is added); false when it could not be written.
  bool Append(const std::string& line);
  const std::filesystem::path& file() const { return file_; }

 private:
  void RotateIfNeeded(std::uintmax_t adding);

  std::mutex mutex_;
  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
};

}  // namespace quorvel
