#pragma once
// Waits for SIGTERM/SIGINT on its own thread and stops the service. Stop is repeated
// until the watcher ends, so a signal that comes before listening started is not lost.
// Block the signals in every thread first (BlockStopSignals before any thread starts).
#include <atomic>
#include <thread>

namespace quorvel {

class HttpServer;

class StopSignalWatcher {
 public:
  static void BlockStopSignals();

  explicit StopSignalWatcher(HttpServer& server);
  ~StopSignalWatcher();
  StopSignalWatcher(const StopSignalWatcher&) = delete;
  StopSignalWatcher& operator=(const StopSignalWatcher&) = delete;

 private:
  void Watch(HttpServer& server);

  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace quorvel
