#pragma once
// The debug log. Lines look like "[Class][Operation] message" and go to stderr
// and, once a file is set, to the log file with a UTC time stamp in front.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

void Log(std::string_view line);

class LogSettings {
 public:
  // A log is read when something went wrong, so it keeps the latest few MiB.
  static constexpr uintmax_t kRotateBytes = uintmax_t{1} << 20;

  // Appends every following line to this file (it and its folder are created when
  // missing). A line that would take the file past rotateBytes first moves it to
  // FILE.1, and FILE.1 to FILE.2. False, with no file set, when it cannot be opened.
  static bool SetFile(const std::filesystem::path& file, uintmax_t rotateBytes = kRotateBytes);
  // Lines go to stderr only again.
  static void CloseFile();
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
