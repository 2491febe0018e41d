#pragma once
// Fetched and active remote values. A fetch fills the fetched set; activation makes
// it the one readers see. Safe to use from any thread.
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/base/Json.h"

namespace quorvel {

class RemoteConfigStore {
 public:
  using Clock = std::chrono::steady_clock;

  // True when a fetch succeeded less than `expiry` ago (zero: never).
  bool FetchedWithin(std::chrono::seconds expiry, Clock::time_point now) const;
  void SetFetched(std::map<std::string, std::string> values, std::string version, Clock::time_point now);
  // The version of the fetched set ("" before a fetch), for conditional requests.
  std::string FetchedVersion() const;
  // A fetch that found the values unchanged counts as a fresh fetch.
  void MarkFetched(Clock::time_point now);
  // True when the active values changed.
  bool Activate();
  std::string Get(const std::string& key) const;

  // {"key": "text" or any JSON value} -> key -> text; a non-text value becomes its
  // JSON text. nullopt when the text is not such an object.
  static std::optional<std::map<std::string, std::string>> ParseValues(const Json& object);

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  std::string version_;
  std::optional<Clock::time_point> fetchedAt_;
  bool hasFetched_ = false;
};

}  // namespace quorvel
