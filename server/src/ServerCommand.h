#pragma once
// The quorvel-server program: parses the command line and serves or reports.
// Exit codes: 0 done, 1 failed (database, config file, address), 2 wrong command line.
#include <ostream>
#include <string>
#include <vector>

#include "ServerOptions.h"

namespace quorvel {

class ServerCommand {
 public:
  static constexpr int ok = 0;
  static constexpr int failed = 1;
  static constexpr int usage = 2;

  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

 private:
  static int Serve(const ServerOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace quorvel
