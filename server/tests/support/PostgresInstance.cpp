/*
 * Runs a private PostgreSQL server for tests. Start finds the binaries, prepares the directories,
 * runs initdb and then pg_ctl, each through Run, which switches to the postgres user when the test
 * is root. started_ records whether the destructor has a server to stop, and Stop and Restart keep
 * it up to date. Tests connect through the URIs from UriForFreshSchema, which differ just in the
 * schema they select.
 */
#include "support/PostgresInstance.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RawSocket.h"

#include <algorithm>
#include <filesystem>

extern char** environ;

namespace quorvel::test {

namespace {

std::string FindBin() {
  std::vector<std::string> found;
  // With an error code, a missing directory yields an empty loop instead of an exception, and the
  // result is an empty string.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
    if (std::filesystem::exists(entry.path() / "bin" / "initdb")) found.push_back((entry.path() / "bin").string());
  }
  // Shorter paths sort first and equal lengths go by text. From 9 and 10 the last is thus 10,
  // which plain text order would put before 9; from 15 and 16 it is 16.
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return found.empty() ? std::string() : found.back();
}

// The socket name carries a port number; a free TCP port keeps it clear of any
// other server's, even though this one listens on no TCP port.
bool Exec(const std::string& uri, const std::string& sql, std::string& error) {
  PGconn* conn = PQconnectdb(uri.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* result = PQexec(conn, sql.c_str());
    // PGRES_COMMAND_OK is the status of commands that return no rows; a SELECT would be reported
    // as failed here.
    ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
  }
  // The message belongs to the connection, so it is copied before PQfinish frees it. PQfinish is
  // needed after a failed connect too.
  if (!ok) error = PQerrorMessage(conn);
  PQfinish(conn);
  return ok;
}

}  // namespace

bool PostgresInstance::Run(const std::vector<std::string>& args, const std::string& logName,
                           std::string& error) const {
  std::vector<std::string> all;
  if (::geteuid() == 0) all = {"/usr/sbin/runuser", "-u", "postgres", "--"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string log = dir_.File(logName);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_APPEND lets the pg_ctl calls share one log, so the error text below can also hold output of
  // earlier calls.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // The postgres user may not enter the test's working directory.
  posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
  pid_t pid = -1;
  // posix_spawn does not search PATH, so the first argument has to be a full path.
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // args[0] names the wanted program even when runuser was the one spawned.
    error = args[0] + " failed; its output: " + ReadFile(log);
    return false;
  }
  return true;
}

std::unique_ptr<PostgresInstance> PostgresInstance::Start(std::string& error) {
  std::unique_ptr<PostgresInstance> pg(new PostgresInstance());
  pg->bin_ = FindBin();
  if (pg->bin_.empty()) {
    error = "no PostgreSQL under /usr/lib/postgresql (scripts/deps.sh installs the postgresql package)";
    return nullptr;
  }
  const auto& root = pg->dir_.path();
  // Created before the chown below, so that the postgres user can put its socket there. The data
  // directory is left to initdb, which needs to own the parent for that.
  std::filesystem::create_directory(root / "sock");
  if (::geteuid() == 0) {
    const passwd* user = ::getpwnam("postgres");
    if (!user) {
      error = "running as root but there is no postgres user";
      return nullptr;
    }
    if (::chown(root.c_str(), user->pw_uid, user->pw_gid) != 0 ||
        ::chown((root / "sock").c_str(), user->pw_uid, user->pw_gid) != 0) {
      error = "cannot hand the temp dir to the postgres user";
      return nullptr;
    }
  }
  pg->port_ = FreeLoopbackPort();
  const std::string data = (root / "data").string();
  if (!pg->Run({pg->bin_ + "/initdb", "-D", data, "-A", "trust", "-U", "postgres", "-E", "UTF8", "--locale=C",
                "--no-sync", "--no-instructions"},
               "initdb.log", error)) {
    return nullptr;
  }
  if (!pg->StartServer(error)) return nullptr;
  // Set last: on the early returns above, the destructor finds false and does not call pg_ctl.
  pg->started_ = true;
  return pg;
}

bool PostgresInstance::StartServer(std::string& error) {
  const auto& root = dir_.path();
  // fsync=off saves waiting for the disk. Data may be lost if the machine crashes, but not if just
  // the server process does.
  const std::string serverOptions = "-c listen_addresses='' -k " + (root / "sock").string() + " -p " +
                                    std::to_string(port_) + " -c fsync=off -c max_connections=60";
  // -w makes pg_ctl wait, for up to 60 seconds, until the server is ready, so callers can connect
  // right after a true result.
  if (!Run({bin_ + "/pg_ctl", "-D", (root / "data").string(), "-l", (root / "postgres.log").string(), "-w", "-t", "60",
            "-o", serverOptions, "start"},
           "pg_ctl.log", error)) {
    error += ReadFile((root / "postgres.log").string());
    return false;
  }
  return true;
}

bool PostgresInstance::Stop(std::string& error) {
  // Immediate mode cuts open connections and skips the clean shutdown, so the next start goes
  // through crash recovery.
  const bool stopped =
      Run({bin_ + "/pg_ctl", "-D", (dir_.path() / "data").string(), "-m", "immediate", "-w", "stop"}, "pg_ctl.log", error);
  // A failed stop leaves started_ as it was, and the destructor tries once more.
  started_ = started_ && !stopped;
  return stopped;
}

bool PostgresInstance::Restart(std::string& error) {
  // Data directory, socket directory and port stay the same, so URIs handed out earlier work again
  // with their schemas.
  started_ = StartServer(error);
  return started_;
}

PostgresInstance::~PostgresInstance() {
  std::string error;
  if (started_) Stop(error);
}

std::string PostgresInstance::BaseUri() const {
  // libpq takes a host that begins with a slash as a socket directory, and the port then selects
  // the socket file in it.
  return "postgresql:///postgres?host=" + (dir_.path() / "sock").string() + "&port=" + std::to_string(port_) +
         "&user=postgres";
}

std::string PostgresInstance::UriForFreshSchema(std::string& error) {
  // Counts up before use: test_1, then test_2. A number is spent even if the command fails.
  const std::string schema = "test_" + std::to_string(++schemas_);
  if (!Exec(BaseUri(), "CREATE SCHEMA " + schema, error)) return {};
  // %3D is an encoded '=', so the server receives -csearch_path=test_1 and unqualified table names
  // resolve to that schema.
  return BaseUri() + "&options=-csearch_path%3D" + schema;
}

}  // namespace quorvel::test
