/*
 * Runs store upkeep in rounds on one thread, sleeping for period_ between them; the destructor
 * cuts the sleep short and joins.
 */
#include "StoreMaintenance.h"

#include "ServerLog.h"

namespace quorvel {

// thread_ is declared last, so all that Run reads is built before it starts.
StoreMaintenance::StoreMaintenance(EventStore& store, int keepDays, NowMs nowMs, std::chrono::milliseconds period)
    : store_(store), keepDays_(keepDays), nowMs_(std::move(nowMs)), period_(period), thread_([this] { Run(); }) {}

StoreMaintenance::~StoreMaintenance() {
  {
    // Without the lock, stop_ could change between the wait's test and its sleep; the wake-up
    // would be lost and the join could last a whole period.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

bool StoreMaintenance::Round(EventStore& store, int64_t nowMs, int keepDays, const std::atomic<bool>& stop) {
  while (!stop) {
    switch (store.Maintain(nowMs, keepDays)) {
      case EventStore::Upkeep::Done: return true;
      case EventStore::Upkeep::Failed: return false;
      case EventStore::Upkeep::More:
        // Room for the requests between two steps.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        break;
    }
  }
  return false;
}

void StoreMaintenance::Run() {
  while (!stop_) {
    try {
      // Round also returns false when stopped, hence the second look at stop_ before logging.
      if (!Round(store_, nowMs_(), keepDays_, stop_) && !stop_) {
        LogLine("[StoreMaintenance][Run] The upkeep failed; it is tried again in an hour");
      }
    } catch (const std::exception& e) {
      LogLine(std::string("[StoreMaintenance][Run] Exception: ") + e.what());
    } catch (...) {
      LogLine("[StoreMaintenance][Run] Unknown exception");
    }
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, period_, [this] { return stop_.load(); });
  }
}

}  // namespace quorvel
