#include "platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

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

bool LinkOpener::Open(const std::string& url) {
  try {
    if (!IsAllowed(url)) {
      Log("[LinkOpener][Open] Refused link: " + url.substr(0, 200));
      return false;
    }
    std::string program = opener;
    std::string argument = url;
    std::vector<char*> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
      Log("[LinkOpener][Open] Cannot start " + program + ": " + std::strerror(rc));
      return false;
    }
    // Reap the opener without holding up the frame.
    std::thread([pid, program] {
      int status = 0;
      if (::waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        Log("[LinkOpener][Open] " + program + " could not open the link");
    }).detach();
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[LinkOpener][Open] Exception occurred: ") + e.what());
    return false;
  }
}

}  // namespace quorvel
