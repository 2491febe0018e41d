/*
 * Starts the server program as a child process and learns its port from the line it prints on
 * stdout. The constructor blocks until that line appears, the output ends or the limit passes, so
 * tests check the port before sending requests. The process id is valid from the spawn until the
 * child is reaped, and signalling, waiting and the destructor all rely on it. A separate static
 * call runs the program to its end and captures both streams in files.
 */
#include "support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <thread>

#include "support/TempDir.h"

extern char** environ;

namespace quorvel::test {

namespace {

// The result points into args, so the caller must keep those strings unchanged while it is in use.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// Takes args by value because the program path goes in front. Returns -1 when the spawn fails.
pid_t Spawn(std::vector<std::string> args, int outFd, const std::string& errPath) {
  args.insert(args.begin(), QUORVEL_SERVER_EXE);
  auto argv = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Reads what the fd gives until the deadline or the pattern is seen.
std::string ReadUntil(int fd, const std::regex& pattern, std::chrono::milliseconds limit) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The pattern is tested on all text so far, so a line that arrives in two reads still matches.
  while (!std::regex_search(text, pattern)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::string& logPath) : logPath_(logPath) {
  int fds[2];
  // Close-on-exec keeps both pipe ends out of the child, apart from the copy made as its stdout.
  // With the parent's write end closed after the spawn, a server that dies early ends the read at
  // once instead of after 20 seconds.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  // Port 0 comes first and the caller's arguments follow it.
  std::vector<std::string> all = {"--port", "0"};
  all.insert(all.end(), args.begin(), args.end());
  pid_ = Spawn(all, fds[1], logPath);
  ::close(fds[1]);
  // The newline at the end matters: without it, a read that stops in the middle of 43125 could
  // match as port 43.
  const std::regex listening("listening on http://[^:]+:([0-9]+)\n");
  const std::string out = ReadUntil(fds[0], listening, std::chrono::seconds(20));
  ::close(fds[0]);
  std::smatch match;
  if (std::regex_search(out, match, listening)) port_ = std::stoi(match[1].str());
}

ServerProcess::~ServerProcess() {
  // Also guards the kill, since a process id of -1 would address every process the user may
  // signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

void ServerProcess::Signal(int signal) const {
  if (pid_ > 0) ::kill(pid_, signal);
}

// Polls every 10 ms. A timeout leaves the process id in place, so Wait can be called again or the
// destructor can end the process.
std::optional<int> ServerProcess::Wait(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (pid_ > 0) {
    int status = 0;
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // The child is reaped and its id may be reused, so forget it before a later Signal or the
      // destructor can hit another process.
      pid_ = -1;
      if (WIFEXITED(status)) return WEXITSTATUS(status);
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

std::string ServerProcess::Log() const { return ReadFile(logPath_); }

int ServerProcess::RunToEnd(const std::vector<std::string>& args, std::string& out, std::string& err) {
  // Files take any amount of output, while a pipe that nobody reads during the wait could fill up
  // and block the child.
  TempDir dir;
  const std::string outPath = dir.File("out");
  const std::string errPath = dir.File("err");
  const int outFd = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t pid = Spawn(args, outFd, errPath);
  ::close(outFd);
  int status = 0;
  // A result of -1 means the program did not start, could not be waited for or, below, died by a
  // signal.
  if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  out = ReadFile(outPath);
  err = ReadFile(errPath);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace quorvel::test
