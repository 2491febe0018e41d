// LD_PRELOAD fault injector for the crash tests: counts the steps of every atomic save
// (create the temp file, each write to it, fsync, close, rename, fsync of the folder;
// a point just before and one just after each call) and kills the process with
// SIGKILL at point QUORVEL_KILL_AT_STEP. With QUORVEL_COUNT_STEPS_TO=FILE it only
// counts and writes the number of points to FILE when the process exits.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>

namespace {

std::atomic<long> points{0};
long killAt = -1;
const char* countFile = nullptr;
constexpr int kMaxFds = 1024;
std::atomic<bool> tracked[kMaxFds];

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void Point() {
  const long n = points.fetch_add(1) + 1;
  if (n == killAt) kill(getpid(), SIGKILL);
}

bool IsTemp(const char* path) { return path && strstr(path, ".tmp-"); }
bool IsTracked(int fd) { return fd >= 0 && fd < kMaxFds && tracked[fd].load(); }
void Track(int fd, bool on) {
  if (fd >= 0 && fd < kMaxFds) tracked[fd].store(on);
}

__attribute__((constructor)) void Init() {
  if (const char* k = getenv("QUORVEL_KILL_AT_STEP")) killAt = atol(k);
  countFile = getenv("QUORVEL_COUNT_STEPS_TO");
}

__attribute__((destructor)) void Done() {
  if (!countFile) return;
  if (FILE* f = fopen(countFile, "w")) {
    fprintf(f, "%ld\n", points.load());
    fclose(f);
  }
}

int OpenCommon(int (*real)(const char*, int, ...), const char* path, int flags, mode_t mode) {
  const bool save = IsTemp(path) && (flags & O_CREAT);
  // The folder sync opens the folder itself.
  const bool folder = (flags & O_DIRECTORY) != 0;
  if (save) Point();
  const int fd = real(path, flags, mode);
  if (save) {
    Point();
    Track(fd, true);
  } else if (folder) {
    Track(fd, true);
  }
  return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static auto real = Real<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  return OpenCommon(real, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  static auto real = Real<int (*)(const char*, int, ...)>("open64");
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  return OpenCommon(real, path, flags, mode);
}

ssize_t write(int fd, const void* buf, size_t n) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  const bool save = IsTracked(fd);
  if (save) Point();
  const ssize_t r = real(fd, buf, n);
  if (save) Point();
  return r;
}

int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  const bool save = IsTracked(fd);
  if (save) Point();
  const int r = real(fd);
  if (save) Point();
  return r;
}

int close(int fd) {
  static auto real = Real<int (*)(int)>("close");
  const bool save = IsTracked(fd);
  if (save) {
    Point();
    Track(fd, false);
  }
  const int r = real(fd);
  if (save) Point();
  return r;
}

int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  const bool save = IsTemp(from);
  if (save) Point();
  const int r = real(from, to);
  if (save) Point();
  return r;
}

}  // extern "C"
