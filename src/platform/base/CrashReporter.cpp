/*
 * Keeps the latest breadcrumbs and exception texts in memory and writes them to a file when a
 * fatal signal arrives. A change of the lines, made under the state's mutex, renders the whole
 * report body into the idle one of two static buffers and then publishes its index. The signal
 * handler takes no lock and allocates nothing: it reads the published buffer and the folder path
 * copied by Install, and uses plain system calls. Install must also come before PendingReports and
 * SendPendingReports, which look in the folder it sets.
 */
#include "platform/base/CrashReporter.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <deque>
#include <fstream>
#include <sstream>
#include <mutex>
#include <system_error>

#include "platform/base/Log.h"

namespace quorvel {
namespace {

constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// Room for every breadcrumb and exception line at full length plus the section titles.
constexpr size_t kReportBodyMax = 2 * CrashReporter::kCapacity * (CrashReporter::kReportLineMax + 1) + 64;

// What the signal handler may touch: plain bytes prepared ahead of time. Two buffers so
// that a new breadcrumb never rewrites the body a crashing thread may be writing out.
char gBody[2][kReportBodyMax];
size_t gBodyLength[2];
// Index of the complete body in gBody; -1 until the first one is built.
std::atomic<int> gCurrentBody{-1};
// Set when a report starts and never cleared, so later breadcrumbs leave both buffers alone.
std::atomic<bool> gCrashing{false};
char gReportDir[PATH_MAX];
std::atomic<bool> gHandlersInstalled{false};
// Filled by the first Install only; saving again on a repeat would store our own handler as the
// previous one.
struct sigaction gPreviousActions[kFatalSignals.size()];
char gAltStack[64 * 1024];

// The side used by ordinary threads, guarded by its mutex. The signal handler must not touch it:
// the crashing thread may already hold the lock.
struct ReporterState {
  std::mutex mutex;
  std::deque<std::string> breadcrumbs;
  std::deque<std::string> exceptions;
  std::filesystem::path reportDir;
};

// Built on first use, so a call during another file's static initialisation still finds it
// constructed.
ReporterState& State() {
  static ReporterState state;
  return state;
}

// Drops the oldest line when full: with 64 lines held, the 65th pushes out the first.
void PushBounded(std::deque<std::string>& lines, std::string_view line) {
  if (lines.size() >= static_cast<size_t>(CrashReporter::kCapacity)) lines.pop_front();
  lines.emplace_back(line);
}

// One report line: cut at kReportLineMax (not inside a UTF-8 sequence), no line breaks.
void AppendReportLine(std::string& out, const std::string& line) {
  size_t n = std::min(line.size(), static_cast<size_t>(CrashReporter::kReportLineMax));
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back to its lead byte. A
  // three-byte character starting at byte 254 would be split at 256; n goes back to 254 and the
  // whole character is left out.
  if (n < line.size())
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
  for (size_t i = 0; i < n; ++i) out += (line[i] == '\n' || line[i] == '\r') ? ' ' : line[i];
  out += '\n';
}

// Called with the state's mutex held, after every change of the lines.
void RebuildReportBody(const ReporterState& s) {
  if (gCrashing.load()) return;
  std::string body = "Breadcrumbs:\n";
  for (const auto& l : s.breadcrumbs) AppendReportLine(body, l);
  body += "Exceptions:\n";
  for (const auto& l : s.exceptions) AppendReportLine(body, l);
  const int current = gCurrentBody.load(std::memory_order_acquire);
  // Both -1 and 1 lead to buffer 0, and 0 leads to buffer 1, so the published body is never the
  // one being filled.
  const int next = current == 0 ? 1 : 0;
  const size_t n = std::min(body.size(), kReportBodyMax);
  std::memcpy(gBody[next], body.data(), n);
  gBodyLength[next] = n;
  // Must stay last: the release store makes the bytes and the length visible to a handler that
  // loads this index with acquire.
  gCurrentBody.store(next, std::memory_order_release);
}

// --- async-signal-safe helpers: no allocation, no locks, no stdio ---

void Append(char* buf, size_t cap, size_t& len, const char* text) {
  while (*text && len + 1 < cap) buf[len++] = *text++;
  buf[len] = '\0';
}

// Collects the digits from the last to the first, then reverses them: -42 is gathered as 2, 4,
// minus. Negating in unsigned arithmetic also covers the smallest long long, and the do-while
// gives zero its one digit.
void AppendNumber(char* buf, size_t cap, size_t& len, long long value) {
  char digits[24];
  int n = 0;
  unsigned long long v = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v && n < 23);
  if (value < 0) digits[n++] = '-';
  char text[24];
  for (int i = 0; i < n; ++i) text[i] = digits[n - 1 - i];
  text[n] = '\0';
  Append(buf, cap, len, text);
}

// A write may take only part of the data or be interrupted by a signal, so it goes on from where
// it stopped; on another error the rest is given up.
void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

const char* SignalName(int sig) {
  switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "UNKNOWN";
  }
}

// O_EXCL keeps an earlier report from being overwritten. For second 1700000000 and process 42 the
// first try is crash-1700000000.txt and the second crash-1700000000-42.txt; a negative result
// means no report.
int OpenReportFile(long long now) {
  char path[PATH_MAX + 64];
  size_t len = 0;
  Append(path, sizeof path, len, gReportDir);
  Append(path, sizeof path, len, "/crash-");
  AppendNumber(path, sizeof path, len, now);
  // Where the extension starts, so that the second name can be written over it.
  const size_t stem = len;
  Append(path, sizeof path, len, ".txt");
  int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd >= 0 || errno != EEXIST) return fd;
  // A report of the same second is already there: keep both.
  len = stem;
  Append(path, sizeof path, len, "-");
  AppendNumber(path, sizeof path, len, ::getpid());
  Append(path, sizeof path, len, ".txt");
  return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

void WriteReport(int sig) {
  const int saved = errno;
  // Comes before the buffer is picked, so that updates starting from here on do not switch or
  // refill the buffers during the write.
  gCrashing.store(true);
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  const long long now = ts.tv_sec;
  int fd = OpenReportFile(now);
  if (fd >= 0) {
    char head[128];
    size_t len = 0;
    Append(head, sizeof head, len, "Signal: ");
    Append(head, sizeof head, len, SignalName(sig));
    Append(head, sizeof head, len, "\nTime: ");
    AppendNumber(head, sizeof head, len, now);
    Append(head, sizeof head, len, "\nPid: ");
    AppendNumber(head, sizeof head, len, ::getpid());
    Append(head, sizeof head, len, "\n");
    WriteAll(fd, head, len);
    const int body = gCurrentBody.load(std::memory_order_acquire);
    if (body >= 0) WriteAll(fd, gBody[body], gBodyLength[body]);
    ::fsync(fd);
    ::close(fd);
  }
  errno = saved;
}

void OnFatalSignal(int sig) {
  static std::atomic_flag reporting = ATOMIC_FLAG_INIT;
  if (!reporting.test_and_set()) WriteReport(sig);
  // Die the way the signal would have killed us without a handler.
  struct sigaction dfl {};
  // The signal is blocked while its handler runs, so the raise below stays pending and takes the
  // default action once the handler returns.
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);
}

// A stack overflow needs a stack of its own to report on; keep one that is already set.
void EnsureAltStack() {
  // An alternate stack belongs to one thread, so this covers the thread that calls Install.
  stack_t current {};
  if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;
  stack_t ours {};
  ours.ss_sp = gAltStack;
  ours.ss_size = sizeof gAltStack;
  ::sigaltstack(&ours, nullptr);
}

}  // namespace

void CrashReporter::Install(const std::filesystem::path& reportDir) {
  try {
    std::error_code ec;
    std::filesystem::create_directories(reportDir, ec);
    std::string dir = reportDir.string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The handler cannot allocate, so the path and its terminator must fit the fixed buffer.
    if (dir.empty() || dir.size() >= sizeof gReportDir) {
      Log("[CrashReporter][Install] Unusable report folder: " + dir);
      return;
    }
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    s.reportDir = dir;
    std::memcpy(gReportDir, dir.c_str(), dir.size() + 1);
    // Done before the handlers go in, so that a crash right after Install already finds a body.
    RebuildReportBody(s);
    EnsureAltStack();
    struct sigaction sa {};
    sa.sa_handler = OnFatalSignal;
    sigemptyset(&sa.sa_mask);
    // Holds back the other fatal signals while one is being handled.
    for (int sig : kFatalSignals) sigaddset(&sa.sa_mask, sig);
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    const bool first = !gHandlersInstalled.exchange(true);
    for (size_t i = 0; i < kFatalSignals.size(); ++i)
      ::sigaction(kFatalSignals[i], &sa, first ? &gPreviousActions[i] : nullptr);
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][Install] Exception: ") + e.what());
  }
}

// Without a matching Install this does nothing; clearing the flag lets the next Install save the
// previous handlers afresh.
void CrashReporter::Uninstall() {
  ReporterState& s = State();
  std::lock_guard lock(s.mutex);
  if (!gHandlersInstalled.exchange(false)) return;
  for (size_t i = 0; i < kFatalSignals.size(); ++i) ::sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
}

// The line is copied, so the caller's text may go away. Each call renders the whole body again, up
// to 128 lines, so it is too costly for a per-frame trace.
void CrashReporter::Breadcrumb(std::string_view line) {
  try {
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    PushBounded(s.breadcrumbs, line);
    RebuildReportBody(s);
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][Breadcrumb] Exception: ") + e.what());
  }
}

void CrashReporter::RecordException(std::string_view what) {
  try {
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    PushBounded(s.exceptions, what);
    RebuildReportBody(s);
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][RecordException] Exception: ") + e.what());
  }
}

std::vector<std::string> CrashReporter::Breadcrumbs() {
  try {
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.breadcrumbs.begin(), s.breadcrumbs.end()};
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][Breadcrumbs] Exception: ") + e.what());
    return {};
  }
}

std::vector<std::string> CrashReporter::Exceptions() {
  try {
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    return {s.exceptions.begin(), s.exceptions.end()};
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][Exceptions] Exception: ") + e.what());
    return {};
  }
}

std::vector<std::filesystem::path> CrashReporter::PendingReports() {
  std::vector<std::filesystem::path> reports;
  try {
    std::filesystem::path dir;
    {
      ReporterState& s = State();
      std::lock_guard lock(s.mutex);
      // Copied under the lock so that the slow folder scan runs without it.
      dir = s.reportDir;
    }
    if (dir.empty()) return reports;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      const std::string name = it->path().filename().string();
      // The prefix and the extension take 10 characters together, so a longer name has something
      // between them.
      if (name.size() > 10 && name.starts_with("crash-") && name.ends_with(".txt") &&
          it->is_regular_file(ec))
        reports.push_back(it->path());
    }
    // Directory order is unspecified; sorting by name puts reports oldest first while their times
    // have equally many digits.
    std::sort(reports.begin(), reports.end());
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][PendingReports] Exception: ") + e.what());
    reports.clear();
  }
  return reports;
}

size_t CrashReporter::SendPendingReports(
    const std::function<bool(const std::string& id, const std::string& text)>& send) {
  size_t sent = 0;
  for (const std::filesystem::path& report : PendingReports()) {
    // Inside the loop, so that one report that throws does not hold up the rest.
    try {
      std::ifstream in(report, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      if (!in) continue;
      if (!send || !send(report.stem().string(), text.str())) continue;
      std::error_code ec;
      // Removed only after send accepted it. If the removal fails the report still counts as sent,
      // and a later call will offer it again.
      std::filesystem::remove(report, ec);
      if (ec) Log("[CrashReporter][SendPendingReports] Cannot remove sent report " + report.string());
      ++sent;
    } catch (const std::exception& e) {
      Log(std::string("[CrashReporter][SendPendingReports] Exception: ") + e.what());
    }
  }
  return sent;
}

// Rebuilding the body as well keeps the old lines out of a later crash report; files already
// written stay.
void CrashReporter::Clear() {
  try {
    ReporterState& s = State();
    std::lock_guard lock(s.mutex);
    s.breadcrumbs.clear();
    s.exceptions.clear();
    RebuildReportBody(s);
  } catch (const std::exception& e) {
    Log(std::string("[CrashReporter][Clear] Exception: ") + e.what());
  }
}

}  // namespace quorvel
