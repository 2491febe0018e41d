#pragma once
// The debug log. Lines look like "[Class][Operation] message" and go to stderr
// and, once a file is set, to the log file in the data folder.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

void Log(std::string_view line);

class LogSettings {
 public:
  // Appends every following line to this file (created when missing).
  static void SetFile(const std::filesystem::path& file);
  static void SetEchoToStderr(bool echo);
};

// Collects every line logged while it is alive (tests use it to check log lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  // Number of captured lines containing the given text.
  int Count(std::string_view text) const;
  void Add(std::string_view line) { lines_.emplace_back(line); }

 private:
  std::vector<std::string> lines_;
};

}  // namespace quorvel
