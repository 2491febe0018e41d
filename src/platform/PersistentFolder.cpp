/*
 * Reads and replaces whole files through POSIX calls and keeps one process-wide folder path behind
 * a mutex. SetPath creates and checks the folder before publishing its text; the file functions
 * take full paths and do not consult that stored folder. A write goes to a uniquely named temp
 * file and takes the target's name by rename, so a reader finds the old or the new content and not
 * a mixture. Failures come back as false or nullopt, and WriteAllText turns the write helper's
 * error text into a log line.
 */
#include "platform/PersistentFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/Log.h"

namespace quorvel {
namespace {

struct FolderState {
  std::mutex mutex;
  std::string path;
};

// A function-local static is built on first use, so this also works while other statics are still
// being initialised.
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

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Full write despite short writes and signals.
bool WriteFully(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The kernel may take only a part: if 4 of 10 bytes go out, p advances by 4 and 6 are left.
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; that is not
// a failure of the write.
bool SyncFolder(const std::filesystem::path& dir, std::string* error) {
  // A bare file name has an empty parent path, which open would reject, so "." names the current
  // folder.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, ErrnoText("open folder", errno));
    return false;
  }
  bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
  if (!ok) SetError(error, ErrnoText("fsync folder", errno));
  ::close(fd);
  return ok;
}

// The name must be in the target's folder because rename cannot cross file systems. The process id
// separates processes and the counter separates calls within one: for "/d/a.json", process 42 gets
// "/d/a.json.tmp-42-0", then "/d/a.json.tmp-42-1".
std::filesystem::path TempPathFor(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  return target.parent_path() / name;
}

}  // namespace

bool PersistentFolder::WriteFileAtomically(const std::filesystem::path& target, std::string_view text,
                                           std::string* error) {
  try {
    if (target.empty() || !target.has_filename()) {
      SetError(error, "no file name");
      return false;
    }
    const std::filesystem::path temp = TempPathFor(target);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      SetError(error, ErrnoText("create temp file", errno));
      return false;
    }
    bool ok = WriteFully(fd, text);
    if (!ok) SetError(error, ErrnoText("write", errno));
    // The data must be on disk before the rename; otherwise a power loss could leave the target's
    // name on an empty or partial file.
    if (ok && ::fsync(fd) != 0) {
      ok = false;
      SetError(error, ErrnoText("fsync", errno));
    }
    // close stands first in the condition so that it runs after a failed write too; testing ok
    // second keeps the earlier error text.
    if (::close(fd) != 0 && ok) {
      ok = false;
      SetError(error, ErrnoText("close", errno));
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
      ok = false;
      SetError(error, ErrnoText("rename", errno));
    }
    if (!ok) {
      ::unlink(temp.c_str());
      return false;
    }
    return SyncFolder(target.parent_path(), error);
  } catch (const std::exception& e) {
    SetError(error, e.what());
    return false;
  }
}

bool PersistentFolder::SetPath(const std::filesystem::path& dir) {
  try {
    // Trailing slashes go, so "/data/app//" becomes "/data/app"; the size test keeps a lone "/"
    // from becoming empty and being refused below.
    std::string text = dir.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    if (text.empty()) {
      Log("[PersistentFolder][SetPath] Empty folder path");
      return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(text, ec);
    if (ec || !std::filesystem::is_directory(text, ec)) {
      Log("[PersistentFolder][SetPath] Cannot create folder " + text + (ec ? ": " + ec.message() : ""));
      return false;
    }
    // Paths are built as Path() + "/name", so the root folder is the empty text.
    if (text == "/") text.clear();
    FolderState& s = State();
    // The lock is taken only after the folder has passed its checks, so a failed call leaves the
    // earlier path in place.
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

std::optional<std::string> PersistentFolder::ReadAllText(const std::string& fullPath) {
  if (fullPath.empty()) return std::nullopt;
  try {
    // Non-blocking open so that a FIFO at the path cannot hang the caller.
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      const int err = errno;
      // A missing file, or a parent that is not a folder, is an ordinary answer here and is not
      // logged.
      if (err != ENOENT && err != ENOTDIR)
        Log("[PersistentFolder][ReadAllText] Cannot open " + fullPath + ": " + std::strerror(err));
      return std::nullopt;
    }
    FdCloser closer{fd};
    struct stat st {};
    // Checking the open descriptor and not the path means that the file tested is the file read. A
    // folder can be opened read-only too, and is turned away here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      Log("[PersistentFolder][ReadAllText] Not a regular file: " + fullPath);
      return std::nullopt;
    }
    std::string text;
    // The size is only a hint to save reallocations; the loop reads until end of file, even if the
    // length has changed since.
    text.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) {
        const int err = errno;
        if (err == EINTR) continue;
        Log("[PersistentFolder][ReadAllText] Cannot read " + fullPath + ": " + std::strerror(err));
        return std::nullopt;
      }
      text.append(buf, static_cast<size_t>(n));
    }
    return text;
  } catch (const std::exception& e) {
    Log("[PersistentFolder][ReadAllText] Exception reading " + fullPath + ": " + e.what());
    return std::nullopt;
  }
}

bool PersistentFolder::WriteAllText(const std::string& fullPath, const std::string& text) {
  std::string error;
  if (WriteFileAtomically(fullPath, text, &error)) return true;
  Log("[PersistentFolder][WriteAllText] Cannot write " + fullPath + ": " + error);
  return false;
}

}  // namespace quorvel
