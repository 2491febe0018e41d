#pragma once
// A bounded load run against a quorvel-server on this machine: a fixed number of
// requests or a time limit, whichever comes first, from a few keep-alive clients.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quorvel {

class LoadGenerator {
 public:
  enum class Kind { Timestamp, Events };

  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    Kind kind = Kind::Timestamp;
    int requests = 20000;
    double seconds = 10;
    int clients = 4;
    int batch = 100;
  };

  struct Result {
    int64_t ok = 0;
    int64_t failed = 0;
    double seconds = 0;
    double p50Ms = 0;
    double p99Ms = 0;
  };

  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
  static Result Load(const Options& options);

 private:
  static bool Parse(const std::vector<std::string>& args, Options& options, std::string& error);
  static void Client(const Options& options, int index, int requests, std::vector<double>& latenciesMs,
                     int64_t& failed);
};

}  // namespace quorvel
