#include "platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>
#include <vector>

#include "platform/base/Log.h"

extern char** environ;

namespace quorvel {

bool LinkOpener::IsAllowed(const std::string& url) {
  static const char* kSchemes[] = {"http://", "https://", "mailto:", "market://"};
  bool scheme = false;
  for (const char* s : kSchemes) {
    const size_t n = std::strlen(s);
    if (url.size() > n && url.compare(0, n, s) == 0) scheme = true;
  }
  if (!scheme) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

namespace {

// Runs the program and waits: its exit status, and at most 4 KiB of what it printed.
// -1 when it could not be started or did not exit normally.
int RunAndWait(std::vector<std::string> args, std::string* output) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output && ::pipe(pipeFds) == 0) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  }
  pid_t pid = 0;
  const int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (pipeFds[1] >= 0) ::close(pipeFds[1]);
  if (rc == 0 && output && pipeFds[0] >= 0) {
    char buf[512];
    ssize_t n = 0;
    while ((n = ::read(pipeFds[0], buf, sizeof buf)) > 0)
      if (output->size() < 4096) output->append(buf, static_cast<size_t>(n));
  }
  if (pipeFds[0] >= 0) ::close(pipeFds[0]);
  if (rc != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

bool LinkOpener::HasStoreHandler() {
  std::string out;
  if (RunAndWait({handlerQuery, "query", "default", "x-scheme-handler/market"}, &out) != 0) return false;
  return out.find_first_not_of(" \t\r\n") != std::string::npos;
}

std::shared_ptr<const LinkOpening> LinkOpener::Open(const std::string& url) {
  try {
    if (!IsAllowed(url)) {
      Log("[LinkOpener][Open] Refused link: " + url.substr(0, 200));
      return LinkOpening::Finished(false);
    }
    std::string program = opener;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    const bool storeLink = url.rfind("market://", 0) == 0;
    pid_t pid = 0;
    if (!storeLink) {
      const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
      if (rc != 0) {
        Log("[LinkOpener][Open] Cannot start " + program + ": " + std::strerror(rc));
        return LinkOpening::Finished(false);
      }
    }
    // The opener's exit tells whether it found a handler; waited for off the frame. A
    // store link goes to the opener only where a store app handles it: elsewhere a
    // browser would show an error page and the opener would still report success.
    std::shared_ptr<LinkOpening> opening = LinkOpening::Pending();
    std::thread([pid, program, argument, storeLink, opening] {
      try {
        int code = -1;
        if (!storeLink) {
          int status = 0;
          if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) code = WEXITSTATUS(status);
        } else if (HasStoreHandler()) {
          code = RunAndWait({program, argument}, nullptr);
        } else {
          Log("[LinkOpener][Open] No store app handles " + argument.substr(0, 200));
        }
        if (code != 0 && !storeLink) Log("[LinkOpener][Open] " + program + " could not open the link");
        opening->Finish(code == 0);
      } catch (...) {
        opening->Finish(false);
      }
    }).detach();
    return opening;
  } catch (const std::exception& e) {
    Log(std::string("[LinkOpener][Open] Exception occurred: ") + e.what());
    return LinkOpening::Finished(false);
  }
}

}  // namespace quorvel
