/*
 * Turns a parsed command line into an exit code: help and version print and return, a report goes
 * to ReportCommand, and serving builds the whole server and blocks until it stops. Serve works in
 * a fixed order: signals first, then the stores, the configuration, the clock and the proxies,
 * then the services, and the network last. A step that fails prints its reason to err and returns
 * failed before the port is announced. The clock chosen in Serve is shared by the HTTP and daily
 * services, while store upkeep keeps the system clock.
 */
#include "ServerCommand.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include <chrono>
#include <fstream>
#include <sstream>

#include "ConfigSource.h"
#include "EventStore.h"
#include "HttpServer.h"
#include "PostgresEventStore.h"
#include "DailyService.h"
#include "DailyStore.h"
#include "HttpService.h"
#include "RateLimiter.h"
#include "RequestValidator.h"
#include "ReportCommand.h"
#include "ServerLog.h"
#include "StopSignalWatcher.h"
#include "StorageQueue.h"
#include "StoreMaintenance.h"
#include "TrustedProxies.h"

namespace quorvel {

namespace {

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Parses the whole file before touching the store, so a malformed catalogue leaves the stored one
// as it was. PutAdCatalogue then replaces the old catalogue.
bool LoadAdCatalogue(const std::string& path, EventStore& store, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A failed open leaves the stream failed, so one test after the copy covers it. An empty file
  // sets the failure on text instead and goes on to the parser.
  if (!in) {
    error = "cannot read the advert catalogue " + path;
    return false;
  }
  std::vector<AdUnit> units;
  std::vector<AdCreativeRecord> creatives;
  if (!RequestValidator::ParseAdCatalogue(text.str(), units, creatives, error)) {
    error = path + ": " + error;
    return false;
  }
  if (!store.PutAdCatalogue(units, creatives)) {
    error = "cannot store the advert catalogue";
    return false;
  }
  return true;
}

// Each connection is a descriptor: take all the system allows this process.
void RaiseOpenFileLimit() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  // A refused raise is only logged: the server still runs with the limit it had.
  if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) LogLine("[ServerCommand][Serve] Cannot raise the open-file limit");
}

HttpServer::Limits LimitsOf(const ServerOptions& options) {
  HttpServer::Limits limits;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may answer 0 when it cannot tell, and the clamp turns that into 1; 16
  // cores give 8.
  limits.threads = options.threads > 0 ? options.threads : std::clamp(cores, 1, 8);
  limits.headerTimeout = std::chrono::seconds(options.headerTimeout);
  limits.bodyTimeout = std::chrono::seconds(options.bodyTimeout);
  limits.idleTimeout = std::chrono::seconds(options.idleTimeout);
  return limits;
}

}  // namespace

int ServerCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  const auto options = ServerOptions::Parse(args, error);
  if (!options) {
    err << "quorvel-server: " << error << "\nTry 'quorvel-server --help'.\n";
    return usage;
  }
  switch (options->mode) {
    case ServerOptions::Mode::Help:
      out << ServerOptions::Usage();
      return ok;
    case ServerOptions::Mode::Version:
      out << "quorvel-server " << QUORVEL_VERSION << "\n";
      return ok;
    case ServerOptions::Mode::Report:
      return ReportCommand::Run(*options, out, err);
    case ServerOptions::Mode::Serve:
      break;
  }
  return Serve(*options, out, err);
}

int ServerCommand::Serve(const ServerOptions& options, std::ostream& out, std::ostream& err) {
  // Before any thread exists, so that every thread inherits the mask and only the
  // watcher receives the stop signals.
  StopSignalWatcher::BlockStopSignals();
  // Without this, a write to a connection the client has closed could kill the process; ignored,
  // the write fails with an error instead.
  std::signal(SIGPIPE, SIG_IGN);
  RaiseOpenFileLimit();

  std::string error;
  // Declared before the objects that are handed *store, so it is destroyed after them.
  const auto store = EventStore::Open(options.db, EventStore::OpenMode::CreateIfMissing, error);
  if (!store) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  if (!options.adsPath.empty() && !LoadAdCatalogue(options.adsPath, *store, error)) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  // On the system clock, whatever the test clock answers getTimestamp.
  StoreMaintenance upkeep(*store, options.keepDays, SystemNowMs);
  const auto config = ConfigSource::Open(options.configPath, error);
  if (!config) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  RateLimiter limiter(options.ratePerSecond, options.burst);
  HttpService::NowMs now = SystemNowMs;
  if (options.fixedTimeMs) {
    const int64_t fixed = *options.fixedTimeMs;
    now = [fixed] { return fixed; };
    err << "quorvel-server: test clock: getTimestamp always answers " << fixed << "\n";
  } else if (options.clockOffsetMs) {
    const int64_t offset = *options.clockOffsetMs;
    now = [offset] { return SystemNowMs() + offset; };
    err << "quorvel-server: test clock: getTimestamp answers the system time " << (offset < 0 ? "" : "+") << offset
        << " ms\n";
  }
  TrustedProxies proxies;
  for (const auto& list : options.trustedProxies) proxies.Add(list);
  // SQLite takes one writer at a time; PostgreSQL one statement a pooled connection.
  StorageQueue storage(EventStore::IsPostgresUri(options.db) ? PostgresEventStore::poolSize : 1, 1024);
  const auto dailyStore = DailyStore::Open(options.db, error);
  // Empty both when the tables cannot be opened and when they give no key; the message below tells
  // the two apart.
  const auto dailyKey = dailyStore ? dailyStore->ServerKey() : std::nullopt;
  if (!dailyKey) {
    err << "quorvel-server: the daily challenge's tables: " << (dailyStore ? "no server key" : error) << "\n";
    return failed;
  }
  DailyService daily(*dailyStore, *dailyKey, now);
  HttpService service(*store, *config, limiter, storage, std::move(proxies), now, &daily);
  HttpServer server(service, LimitsOf(options));
  // With port 0 the system picks the port, so the line printed below uses the returned number and
  // not the option.
  const int port = server.Bind(options.bind, options.port, error);
  if (port < 0) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  // endl flushes, so a program reading this through a pipe learns the port at once.
  out << "quorvel-server listening on http://" << options.bind << ":" << port << std::endl;
  bool listened = false;
  {
    // The inner scope ends the watcher as soon as Run returns, while the server it refers to still
    // exists.
    StopSignalWatcher watcher(server);
    listened = server.Run();
  }
  LogLine(listened ? "[ServerCommand][Serve] Stopped" : "[ServerCommand][Serve] Listening failed");
  return listened ? ok : failed;
}

}  // namespace quorvel
