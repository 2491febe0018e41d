/*
 * Sends each log line to stderr, to a size-limited file and to the live LogCapture objects. Log
 * takes the lock, echoes the line, passes it to WriteToFile while a file is open, then hands it to
 * each capture; WriteToFile adds the time stamp and rotates first when the line would not fit.
 * Settings and captures change the same LogState under the same lock. The helpers that take a
 * LogState& expect it to be held already and must not call Log, because the mutex is not
 * recursive.
 */
#include "platform/base/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>

namespace quorvel {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  std::filesystem::path path;
  uintmax_t size = 0;
  uintmax_t rotateBytes = LogSettings::kRotateBytes;
  bool echo = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  static LogState state;
  return state;
}

// "2027-01-03T05:46:12.345Z ": UTC, so that logs of machines in other zones line up.
std::string TimeStamp() {
  using namespace std::chrono;
  // One clock reading feeds both the seconds and the milliseconds, so the two parts describe the
  // same instant.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof text - n, ".%03dZ ", static_cast<int>(ms));
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

// The oldest copy goes; a rename that fails leaves the file growing rather than losing lines.
void Rotate(LogState& s) {
  s.file.close();
  // Errors are collected, not thrown: on the first rotation there is no .1 to move, and the later
  // steps must still run.
  std::error_code ec;
  std::filesystem::rename(WithSuffix(s.path, ".1"), WithSuffix(s.path, ".2"), ec);
  std::filesystem::rename(s.path, WithSuffix(s.path, ".1"), ec);
  s.file.open(s.path, std::ios::app | std::ios::binary);
  // Measured again because a failed rename reopens the old, full file, whose size must keep
  // counting.
  s.size = std::filesystem::file_size(s.path, ec);
  if (ec) s.size = 0;
}

void WriteToFile(LogState& s, std::string_view line) {
  const std::string stamp = TimeStamp();
  const uintmax_t bytes = stamp.size() + line.size() + 1;
  // With a limit of 1048576 and 1048500 bytes written, a 60-character line needs 25 + 60 + 1 = 86
  // bytes, which makes 1048586 and rotates. An empty file skips this, so a line longer than the
  // limit is still written.
  if (s.size > 0 && s.size + bytes > s.rotateBytes) Rotate(s);
  if (!s.file.is_open()) return;
  s.file << stamp << line << '\n';
  s.file.flush();
  s.size += bytes;
}

}  // namespace

void Log(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.file.is_open()) WriteToFile(s, line);
  for (LogCapture* c : s.captures) c->Add(line);
}

bool LogSettings::SetFile(const std::filesystem::path& file, uintmax_t rotateBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app | std::ios::binary);
  s.path = file;
  s.rotateBytes = rotateBytes;
  s.size = std::filesystem::file_size(file, ec);
  if (ec) s.size = 0;
  return s.file.is_open();
}

void LogSettings::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.file.close();
}

void LogSettings::SetEchoToStderr(bool echo) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) {
    return l.find(text) != std::string::npos;
  }));
}

}  // namespace quorvel
