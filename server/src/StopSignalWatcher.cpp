/*
 * Turns SIGTERM and SIGINT into server.Stop() calls made on an ordinary thread, where locking and
 * logging are allowed, unlike in a signal handler.
 */
#include "StopSignalWatcher.h"

#include <csignal>

#include <chrono>

#include "HttpServer.h"
#include "ServerLog.h"

namespace quorvel {

namespace {

sigset_t StopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void StopSignalWatcher::BlockStopSignals() {
  const sigset_t set = StopSignals();
  // Threads started later inherit this mask; one left unblocked could take the signal and end the
  // process.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignalWatcher::StopSignalWatcher(HttpServer& server) : thread_([this, &server] { Watch(server); }) {}

StopSignalWatcher::~StopSignalWatcher() {
  done_ = true;
  thread_.join();
}

void StopSignalWatcher::Watch(HttpServer& server) {
  const sigset_t set = StopSignals();
  const timespec tick{0, 100 * 1000 * 1000};
  bool stopping = false;
  while (!done_) {
    // A timeout gives -1, so done_ is looked at about every 100 ms and the destructor's join stays
    // short.
    if (!stopping && sigtimedwait(&set, nullptr, &tick) > 0) {
      LogLine("[StopSignalWatcher][Watch] Stop signal: finishing the requests in flight");
      stopping = true;
    }
    if (stopping) {
      server.Stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
}

}  // namespace quorvel
