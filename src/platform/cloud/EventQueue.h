#pragma once
// Analytics events waiting for the server, kept in one file that is rewritten
// atomically on every change, so a kill at any moment leaves either the old or the
// new queue. Each event gets the next sequence number when it is added; numbers are
// never reused, so the server can drop a batch it has already stored. Only events
// that reached the disk are handed out for sending. Thread-safe.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/CloudTypes.h"

namespace quorvel {

struct QueuedEvent {
  long long seq = 0;
  std::string name;
  long long timeMs = 0;
  EventParameters parameters;
};

class EventQueue {
 public:
  static constexpr size_t kDefaultCapacity = 10000;
  // Far above any count of events (or the restart after a corrupt file, which numbers
  // from the time in microseconds); never near overflow.
  static constexpr long long kMaxSeq = 1LL << 62;

  // Loads the queue; a corrupt file is kept aside and numbering restarts above
  // anything it could have handed out.
  explicit EventQueue(std::filesystem::path file, size_t capacity = kDefaultCapacity);

  // False when the file could not be written; the event is kept and saved with the next change.
  bool Push(const std::string& name, long long timeMs, const EventParameters& parameters);
  // The oldest saved events, at most `max`.
  std::vector<QueuedEvent> Peek(size_t max) const;
  // Drops every event up to and including `seq` (they were delivered).
  bool RemoveThrough(long long seq);
  size_t size() const;
  size_t sendable() const;
  long long nextSeq() const;

 private:
  void Load();
  // Takes the saved queue's events and numbers; why it cannot, or nullopt.
  std::optional<std::string> Read(const std::string& text);
  void SetAside(const std::string& problem);
  bool Save();  // with mutex_ held

  mutable std::mutex mutex_;
  std::filesystem::path file_;
  size_t capacity_;
  std::vector<QueuedEvent> events_;
  long long nextSeq_ = 1;
  long long savedThrough_ = 0;
};

}  // namespace quorvel
