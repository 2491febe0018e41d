#include "ServerCommand.h"

#include <csignal>

#include <chrono>
#include <fstream>
#include <sstream>

#include "ConfigSource.h"
#include "EventStore.h"
#include "HttpService.h"
#include "RateLimiter.h"
#include "RequestValidator.h"
#include "ReportCommand.h"
#include "ServerLog.h"
#include "StopSignalWatcher.h"

namespace quorvel {

namespace {

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool LoadAdCatalogue(const std::string& path, EventStore& store, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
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
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  const auto store = EventStore::Open(options.db, EventStore::OpenMode::CreateIfMissing, error);
  if (!store) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  if (!options.adsPath.empty() && !LoadAdCatalogue(options.adsPath, *store, error)) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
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
  HttpService service(*store, *config, limiter, options.threads, now);
  const int port = service.Bind(options.bind, options.port, error);
  if (port < 0) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  out << "quorvel-server listening on http://" << options.bind << ":" << port << std::endl;
  bool listened = false;
  {
    StopSignalWatcher watcher(service);
    listened = service.Listen();
  }
  LogLine(listened ? "[ServerCommand][Serve] Stopped" : "[ServerCommand][Serve] Listening failed");
  return listened ? ok : failed;
}

}  // namespace quorvel
