#pragma once
// The command line of quorvel-server.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel {

struct ServerOptions {
  enum class Mode { Serve, Report, Help, Version };

  Mode mode = Mode::Serve;
  std::string bind = "127.0.0.1";
  int port = 8765;
  std::string db = "quorvel-server.db";
  std::string configPath;
  // The operator's settings file, read before the rest of the command line.
  std::string configFilePath;
  // House adverts' catalogue, loaded into the database at start.
  std::string adsPath;
  double ratePerSecond = 200;
  double burst = 400;
  // Network threads; 0 = one a core, at most 8. Storage has threads of its own.
  int threads = 0;
  // Seconds: the whole header, the whole body, the wait for the next request on a kept-alive connection.
  int headerTimeout = 10;
  int bodyTimeout = 20;
  int idleTimeout = 5;
  // Events of days older than this are removed (whole partitions on PostgreSQL).
  int keepDays = 400;
  // Peers whose X-Forwarded-For names the client ("ADDR" or "ADDR/PREFIX" each).
  std::vector<std::string> trustedProxies;
  // Test deployments only (both need allowTestClock): getTimestamp answers the
  // system time moved by clockOffsetMs, or always fixedTimeMs.
  bool allowTestClock = false;
  std::optional<int64_t> clockOffsetMs;
  std::optional<int64_t> fixedTimeMs;

  // nullopt with error (one line, no prefix) for a wrong command line.
  static std::optional<ServerOptions> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace quorvel
