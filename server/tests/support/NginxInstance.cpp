/*
 * Starts a real nginx for a test and stops it again. Start picks two ports, makes a certificate,
 * lets the caller's function write the site configuration from them, and Launch then writes the
 * files, forks nginx and waits until the TLS port accepts connections. pid_ ties the parts
 * together: it is above 0 while there is a child to stop, and the destructor acts on it alone.
 */
#include "support/NginxInstance.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/RawSocket.h"

extern char** environ;

namespace quorvel::test {

namespace {

using namespace std::chrono_literals;

const char* const nginxBin = "/usr/sbin/nginx";

// Runs a program to its end with its output in logPath; true when it exited with 0.
bool RunToEnd(std::vector<std::string> args, const std::string& logPath) {
  // The pointers lead into the strings of args, which therefore must stay unchanged until the
  // spawn is done. The array has to end with a null pointer.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // The actions run in order: stdout is opened on the log first, then stderr is made a copy of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The spawn result must be tested first: after a failed spawn pid may still be -1, and
  // waitpid(-1) would wait for any child of the test.
  return spawned == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool Accepts(int port) { return RawSocket(port).connected(); }

}  // namespace

std::string NginxInstance::ErrorLog() const { return ReadFile(dir_.File("error.log")); }

// Writes the key and certificate that the site text refers to, so it has to run before Launch.
// -nodes leaves the key without a passphrase, which nginx could not ask for here, and the
// subjectAltName lets clients check the certificate against the IP address.
bool NginxInstance::MakeCertificate(std::string& error) {
  // An EC key: made in milliseconds, where RSA takes a while on a busy machine.
  if (RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                "-keyout", key(), "-out", certificate(), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                "subjectAltName=IP:127.0.0.1"},
               dir_.File("openssl.log"))) {
    return true;
  }
  error = "openssl could not make the test certificate: " + ReadFile(dir_.File("openssl.log"));
  return false;
}

bool NginxInstance::Launch(const std::string& siteText, std::string& error) {
  const auto& root = dir_.path();
  // nginx creates the last directory of each temp path itself, but not the parent.
  std::filesystem::create_directories(root / "tmp");
  WriteFile(dir_.File("site.conf"), siteText);
  // "daemon off" keeps nginx in the forked process; otherwise pid_ would name a parent that exits
  // at once, and waiting and signals would miss the server.
  WriteFile(dir_.File("nginx.conf"), "worker_processes 1;\ndaemon off;\npid " + dir_.File("nginx.pid") +
                                         ";\nerror_log " + dir_.File("error.log") +
                                         " info;\nevents { worker_connections 512; }\nhttp {\n  access_log " +
                                         dir_.File("access.log") + ";\n  client_body_temp_path " +
                                         dir_.File("tmp/body") + ";\n  proxy_temp_path " + dir_.File("tmp/proxy") +
                                         ";\n  fastcgi_temp_path " + dir_.File("tmp/fastcgi") +
                                         ";\n  uwsgi_temp_path " + dir_.File("tmp/uwsgi") + ";\n  scgi_temp_path " +
                                         dir_.File("tmp/scgi") + ";\n  include " + dir_.File("site.conf") + ";\n}\n");
  uid_t uid = ::geteuid();
  gid_t gid = ::getegid();
  if (uid == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody) {
      error = "running as root but there is no nobody user";
      return false;
    }
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
    // Must follow all the writes above, since files made later would still belong to root.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (::chown(entry.path().c_str(), uid, gid) != 0) error = "cannot hand " + entry.path().string() + " to nobody";
    }
    if (::chown(root.c_str(), uid, gid) != 0) error = "cannot hand the temp dir to nobody";
    // As root, any text in error counts as a failed chown, so callers must pass it in empty.
    if (!error.empty()) return false;
  }
  std::vector<std::string> args = {nginxBin, "-p", root.string(), "-c", dir_.File("nginx.conf"), "-e",
                                   dir_.File("error.log")};
  // Arguments and log path are prepared before the fork, so the child need not allocate memory
  // between fork and execve.
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string log = dir_.File("nginx.out");
  const bool dropPrivileges = ::geteuid() == 0;
  pid_ = ::fork();
  if (pid_ == 0) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      ::dup2(fd, STDOUT_FILENO);
      ::dup2(fd, STDERR_FILENO);
    }
    // The order matters: groups, then gid, then uid. Once the uid is given up, the process may no
    // longer change its groups.
    if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(126);
    ::execve(argv[0], argv.data(), environ);
    ::_exit(127);
  }
  if (pid_ < 0) {
    error = "cannot start nginx";
    return false;
  }
  // 200 tries with 50 ms between them allow about 10 seconds. The probe uses tlsPort_, so the site
  // text must listen there.
  for (int i = 0; i < 200; ++i) {
    if (Accepts(tlsPort_)) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // The child has been reaped and its number may be reused, so the destructor must not signal
      // it.
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  error = "nginx did not start: " + ReadFile(log) + ErrorLog();
  return false;
}

std::unique_ptr<NginxInstance> NginxInstance::Start(const std::function<std::string(const NginxInstance&)>& site,
                                                    std::string& error) {
  if (::access(nginxBin, X_OK) != 0) {
    error = std::string("no ") + nginxBin + " (scripts/deps.sh installs nginx-light)";
    return nullptr;
  }
  std::unique_ptr<NginxInstance> nginx(new NginxInstance());
  // Set before site is called, because its function reads the ports from the instance.
  nginx->tlsPort_ = FreeLoopbackPort();
  nginx->plainPort_ = FreeLoopbackPort();
  // On failure the unique_ptr runs the destructor, which also stops an nginx that was started but
  // never accepted.
  if (!nginx->MakeCertificate(error) || !nginx->Launch(site(*nginx), error)) return nullptr;
  return nginx;
}

NginxInstance::~NginxInstance() {
  if (pid_ <= 0) return;
  // SIGQUIT: nginx's graceful stop; SIGKILL when it does not end in time.
  ::kill(pid_, SIGQUIT);
  // Up to about 5 seconds for the graceful stop. dir_ is destroyed after this body, so nginx keeps
  // its files meanwhile.
  for (int i = 0; i < 100; ++i) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(50ms);
  }
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

}  // namespace quorvel::test
