#pragma once
// The real quorvel-server program, started on a free loopback port for one test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

class ServerProcess {
 public:
  // Starts the server with --port 0 and the given extra arguments; stderr goes to logPath.
  ServerProcess(const std::vector<std::string>& args, const std::string& logPath);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // 0 when the server did not say where it listens within the time limit.
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  void Signal(int signal) const;
  // The exit code, or nullopt when the process has not ended in time (or died by a signal).
  std::optional<int> Wait(std::chrono::milliseconds limit);
  std::string Log() const;

  // Runs the program to its end; returns the exit code and fills out and err.
  static int RunToEnd(const std::vector<std::string>& args, std::string& out, std::string& err);

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string logPath_;
};

}  // namespace quorvel::test
