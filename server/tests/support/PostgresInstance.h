#pragma once
// A throw-away PostgreSQL server for tests: initdb and pg_ctl in a temp dir, reachable
// only through a unix socket in that dir. Run as root (as CI does), it runs as the
// postgres system user, since PostgreSQL refuses to run as root.
#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace quorvel::test {

class PostgresInstance {
 public:
  // nullptr with error when there is no PostgreSQL or it did not start.
  static std::unique_ptr<PostgresInstance> Start(std::string& error);
  ~PostgresInstance();
  PostgresInstance(const PostgresInstance&) = delete;
  PostgresInstance& operator=(const PostgresInstance&) = delete;

  // A URI for the quorvel-server whose tables live in their own schema, so that tests
  // sharing the server do not see each other's rows.
  std::string UriForFreshSchema(std::string& error);

  // Stops and starts the same server again, for tests of a database that goes away.
  bool Stop(std::string& error);
  bool Restart(std::string& error);

 private:
  PostgresInstance() = default;
  bool Run(const std::vector<std::string>& args, const std::string& logName, std::string& error) const;
  std::string BaseUri() const;
  bool StartServer(std::string& error);

  TempDir dir_;
  std::string bin_;
  int port_ = 0;
  int schemas_ = 0;
  bool started_ = false;
};

}  // namespace quorvel::test
