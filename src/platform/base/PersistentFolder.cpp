/*
 * Holds the path of the data folder and does whole-file reads and writes that report failures as
 * values. A write goes from WriteAllText to WriteFileAtomically, which fills a temp file beside
 * the target, syncs it, renames it over the target and syncs the folder. Reads go through Read,
 * which tells a missing file from an unreadable one; ReadAllText folds both into nullopt. The temp
 * names made by TempPathFor are the ones IsTempName recognises and SweepStaleTemps deletes, so the
 * two formats must change together. Only the folder path is shared state, and its lock is held
 * just to copy or replace it.
 */
#include "platform/base/PersistentFolder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/base/SaveStatus.h"

namespace quorvel {
namespace {

struct FolderState {
  std::mutex mutex;
  // Empty before SetPath, and also when the folder is the root.
  std::string path;
};

FolderState& State() {
  static FolderState state;
  return state;
}

// Closes the descriptor however the read ends.
struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

std::string ErrnoText(const char* what, int err) { return std::string(what) + ": " + std::strerror(err); }

// Full write despite short writes and signals.
bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal came before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not
// a failure of the write.
std::optional<std::string> SyncFolder(const std::filesystem::path& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ErrnoText("open folder", errno);
  std::optional<std::string> error;
  // The text is made before the close below, which may change errno.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = ErrnoText("fsync folder", errno);
  ::close(fd);
  return error;
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr size_t kSuffixDigits = 16;

// Random, so that a PID that repeats across runs (a container's PID 1) or a temp left
// by a killed run can never collide with this write's name.
uint64_t RandomSuffix() {
  uint64_t v = 0;
  // GRND_NONBLOCK makes this fail rather than wait when the system has no randomness ready yet.
  // The fallback then mixes clock, PID and a counter, and the counter separates two calls that see
  // the same clock value.
  if (::getrandom(&v, sizeof v, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof v)) return v;
  static std::atomic<uint64_t> counter{0};
  const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (now * 0x9E3779B97F4A7C15ull) ^ (static_cast<uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1);
}

std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  char hex[kSuffixDigits + 1];
  // Zero-padded to exactly kSuffixDigits lower-case digits, as IsTempName expects: 255 turns
  // "save.json" into "save.json.tmp-00000000000000ff".
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(RandomSuffix()));
  return target.parent_path() / (target.filename().string() + std::string(kTempMark) + hex);
}

// Creates a fresh temp file next to target; -1 with errno set when it cannot.
int CreateTemp(const std::filesystem::path& target, std::filesystem::path& temp, mode_t mode) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = TempPathFor(target);
    // O_EXCL refuses a name that already exists, so this write never shares or truncates another
    // file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    // Only a name clash is worth a new name; other errors, such as a missing folder, go straight
    // back with errno still set for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool AllOf(std::string_view s, bool (*pred)(char)) {
  for (char c : s)
    if (!pred(c)) return false;
  // An empty text counts as no match, so a suffix such as "-7", with nothing before the dash, is
  // not taken for a temp name.
  return !s.empty();
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<std::string> PersistentFolder::WriteFileAtomically(const std::filesystem::path& target,
                                                                 std::string_view text, mode_t mode) {
  try {
    if (target.empty() || !target.has_filename()) return "no file name";
    std::filesystem::path temp;
    // The mode is given at creation, less the process's umask, and the rename carries it over to
    // the target whatever mode the old file had.
    int fd = CreateTemp(target, temp, mode);
    if (fd < 0) return ErrnoText("create temp file", errno);
    std::optional<std::string> error;
    // The data must reach the disk before the rename. Otherwise a crash could leave the target's
    // name on a file whose contents were not yet written.
    if (!WriteFully(fd, text)) {
      error = ErrnoText("write", errno);
    } else if (::fsync(fd) != 0) {
      error = ErrnoText("fsync", errno);
    }
    // Closed on every path through here, but a close error is kept only if nothing failed earlier,
    // so the first cause is the one returned.
    if (::close(fd) != 0 && !error) error = ErrnoText("close", errno);
    if (!error && ::rename(temp.c_str(), target.c_str()) != 0) error = ErrnoText("rename", errno);
    if (error) {
      ::unlink(temp.c_str());
      return error;
    }
    // The rename is done by now, so an error from this step comes with the new text already in
    // place.
    return SyncFolder(target.parent_path());
  } catch (const std::exception& e) {
    return std::string(e.what());
  }
}

bool PersistentFolder::SetPath(const std::filesystem::path& dir) {
  try {
    std::string text = dir.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (text.empty()) {
      Log("[PersistentFolder][SetPath] Empty folder path");
      return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(text, ec);
    // When creation fails, the directory test is not evaluated and ec still holds the cause for
    // the message below.
    if (ec || !std::filesystem::is_directory(text, ec)) {
      Log("[PersistentFolder][SetPath] Cannot create folder " + text + (ec ? ": " + ec.message() : ""));
      return false;
    }
    // Paths are built as Path() + "/name", so the root folder is the empty text.
    if (text == "/") text.clear();
    // Reached only when the folder is usable, so a failed call keeps the previous path.
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    s.path = std::move(text);
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[PersistentFolder][SetPath] Exception: ") + e.what());
    return false;
  }
}

std::string PersistentFolder::Path() {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  return s.path;
}

bool PersistentFolder::Exists(const std::string& fullPath) {
  if (fullPath.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(fullPath, ec);
}

PersistentFolder::ReadResult PersistentFolder::Read(const std::string& fullPath, size_t maxBytes) {
  ReadResult r;
  if (fullPath.empty()) return r;
  // Drops text read so far, so an Unreadable result never carries part of a file.
  auto unreadable = [&](std::string why) {
    r.kind = ReadResult::Kind::Unreadable;
    r.text.clear();
    r.error = std::move(why);
    Log("[PersistentFolder][ReadAllText] Cannot read " + fullPath + ": " + r.error);
    return r;
  };
  try {
    // Non-blocking open so that a FIFO at the path cannot hang the caller.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      const int err = errno;
      // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
      // Missing is an ordinary answer and is not logged.
      if (err == ENOENT || err == ENOTDIR) return r;
      return unreadable(std::strerror(err));
    }
    FdCloser closer{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the checks hold for the very file read below even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return unreadable(std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return unreadable("not a regular file");
    // Checked before the reserve, so an oversized file costs no memory. A file of exactly maxBytes
    // is accepted.
    if (static_cast<uint64_t>(st.st_size) > maxBytes) return unreadable("larger than " + std::to_string(maxBytes) + " bytes");
    r.text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        const int err = errno;
        if (err == EINTR) continue;
        return unreadable(std::strerror(err));
      }
      // The file may grow while it is read.
      if (r.text.size() + static_cast<size_t>(n) > maxBytes)
        return unreadable("larger than " + std::to_string(maxBytes) + " bytes");
      r.text.append(buf, static_cast<size_t>(n));
    }
    r.kind = ReadResult::Kind::Ok;
    return r;
  } catch (const std::exception& e) {
    return unreadable(e.what());
  }
}

std::optional<std::string> PersistentFolder::ReadAllText(const std::string& fullPath) {
  ReadResult r = Read(fullPath);
  if (r.kind != ReadResult::Kind::Ok) return std::nullopt;
  return std::move(r.text);
}

bool PersistentFolder::IsTempName(std::string_view name) {
  const size_t mark = name.rfind(kTempMark);
  // A real temp name has the target's name before the mark, so a file called just ".tmp-..." is
  // left alone.
  if (mark == std::string_view::npos || mark == 0) return false;
  const std::string_view suffix = name.substr(mark + kTempMark.size());
  if (suffix.size() == kSuffixDigits && AllOf(suffix, IsHexDigit)) return true;
  // Earlier versions named temps by PID and counter.
  const size_t dash = suffix.find('-');
  // "save.json.tmp-412-7" has the suffix "412-7" and matches; "save.json.tmp-412" has no dash and
  // does not.
  return dash != std::string_view::npos && AllOf(suffix.substr(0, dash), IsDigit) &&
         AllOf(suffix.substr(dash + 1), IsDigit);
}

int PersistentFolder::SweepStaleTemps(const std::filesystem::path& dir) {
  int removed = 0;
  try {
    std::error_code ec;
    // A folder that cannot be opened yields an empty loop and the result 0. Later steps of the
    // iteration can still throw, hence the catch.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
      if (!IsTempName(entry.path().filename().string())) continue;
      std::error_code fileEc;
      if (!entry.is_regular_file(fileEc)) continue;
      if (std::filesystem::remove(entry.path(), fileEc)) ++removed;
    }
  } catch (const std::exception& e) {
    Log(std::string("[PersistentFolder][SweepStaleTemps] Exception: ") + e.what());
  }
  if (removed > 0) Log("[PersistentFolder][SweepStaleTemps] Removed " + std::to_string(removed) + " stale temp file(s)");
  return removed;
}

bool PersistentFolder::WriteAllText(const std::string& fullPath, const std::string& text) {
  const std::optional<std::string> error = WriteFileAtomically(fullPath, text);
  if (!error) return true;
  Log("[PersistentFolder][WriteAllText] Cannot write " + fullPath + ": " + *error);
  // Passes on the file name without its folder, as this reason may be shown to the player.
  SaveStatus::ReportFailure(std::filesystem::path(fullPath).filename().string() + ": " + *error);
  return false;
}

}  // namespace quorvel
