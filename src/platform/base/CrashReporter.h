#pragma once
// Crash reporting: breadcrumb lines in a ring buffer, exception records, and a
// report file written from a fatal-signal handler.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class CrashReporter {
 public:
  // Installs the fatal-signal handlers; reports go to "<dir>/crash-<time>.txt".
  static void Install(const std::filesystem::path& reportDir);
  static void Breadcrumb(std::string_view line);
  static void RecordException(std::string_view what);
  // Most recent first is not guaranteed; oldest first, at most kCapacity lines.
  static std::vector<std::string> Breadcrumbs();
  static std::vector<std::string> Exceptions();
  // Report files left by earlier runs.
  static std::vector<std::filesystem::path> PendingReports();
  // Hands each pending report (id = file name without ".txt", and its text) to send;
  // a report that send accepts is removed, the others stay for the next start.
  // Returns the number sent.
  static size_t SendPendingReports(const std::function<bool(const std::string& id, const std::string& text)>& send);
  static void Clear();
  // Puts back the signal handlers that were there before Install.
  static void Uninstall();
  static constexpr int kCapacity = 64;
  // Longest breadcrumb or exception text a crash report carries; longer ones are cut.
  static constexpr int kReportLineMax = 256;
};

}  // namespace quorvel
