#pragma once
// The store's upkeep on a thread of its own: at start and then every hour, the
// partitions ahead (PostgreSQL) and the removal of the days older than --keep-days,
// a bounded step at a time so that requests are never held for long.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "EventStore.h"

namespace quorvel {

class StoreMaintenance {
 public:
  using NowMs = std::function<int64_t()>;

  StoreMaintenance(EventStore& store, int keepDays, NowMs nowMs,
                   std::chrono::milliseconds period = std::chrono::hours(1));
  ~StoreMaintenance();
  StoreMaintenance(const StoreMaintenance&) = delete;
  StoreMaintenance& operator=(const StoreMaintenance&) = delete;

  // One whole round: every step until done, failed or stop is set.
  static bool Round(EventStore& store, int64_t nowMs, int keepDays, const std::atomic<bool>& stop);

 private:
  void Run();

  EventStore& store_;
  const int keepDays_;
  NowMs nowMs_;
  const std::chrono::milliseconds period_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace quorvel
