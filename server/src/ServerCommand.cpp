#include "ServerCommand.h"

#include <csignal>

#include <atomic>
#include <chrono>
#include <thread>

#include "ConfigSource.h"
#include "EventStore.h"
#include "HttpService.h"
#include "RateLimiter.h"
#include "ReportCommand.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

// Waits for SIGTERM/SIGINT on its own thread and stops the service. Stop is repeated
// until the service has stopped, so a signal that comes before listening started
// is not lost.
class StopWatch {
 public:
  explicit StopWatch(HttpService& service) : thread_([this, &service] { Watch(service); }) {}
  ~StopWatch() {
    done_ = true;
    thread_.join();
  }
  StopWatch(const StopWatch&) = delete;
  StopWatch& operator=(const StopWatch&) = delete;

 private:
  void Watch(HttpService& service) {
    const sigset_t set = StopSignals();
    const timespec tick{0, 100 * 1000 * 1000};
    bool stopping = false;
    while (!done_) {
      if (!stopping && sigtimedwait(&set, nullptr, &tick) > 0) {
        LogLine("[ServerCommand][Serve] Stop signal: finishing the requests in flight");
        stopping = true;
      }
      if (stopping) {
        service.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
  }

  std::atomic<bool> done_{false};
  std::thread thread_;
};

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
  const sigset_t stopSignals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);

  std::string error;
  const auto store = EventStore::Open(options.db, EventStore::OpenMode::CreateIfMissing, error);
  if (!store) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  const auto config = ConfigSource::Open(options.configPath, error);
  if (!config) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  RateLimiter limiter(options.ratePerSecond, options.burst);
  HttpService service(*store, *config, limiter, options.threads, SystemNowMs);
  const int port = service.Bind(options.bind, options.port, error);
  if (port < 0) {
    err << "quorvel-server: " << error << "\n";
    return failed;
  }
  out << "quorvel-server listening on http://" << options.bind << ":" << port << std::endl;
  bool listened = false;
  {
    StopWatch watch(service);
    listened = service.Listen();
  }
  LogLine(listened ? "[ServerCommand][Serve] Stopped" : "[ServerCommand][Serve] Listening failed");
  return listened ? ok : failed;
}

}  // namespace quorvel
