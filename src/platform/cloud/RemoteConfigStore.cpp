/*
 * Keeps a fetched map and an active map behind one mutex, so downloaded values stay invisible to
 * readers until Activate copies them across. SetFetched and MarkFetched both stamp the time that
 * FetchedWithin measures from, and Get reads the active map alone.
 */
#include "platform/cloud/RemoteConfigStore.h"

namespace quorvel {

bool RemoteConfigStore::FetchedWithin(std::chrono::seconds expiry, Clock::time_point now) const {
  std::lock_guard lock(mutex_);
  // The comparison is strict: with a 60 s expiry, a fetch 59 s old is still fresh and one exactly
  // 60 s old is not.
  return expiry.count() > 0 && fetchedAt_ && now - *fetchedAt_ < expiry;
}

void RemoteConfigStore::SetFetched(std::map<std::string, std::string> values, std::string version,
                                   Clock::time_point now) {
  std::lock_guard lock(mutex_);
  fetched_ = std::move(values);
  version_ = std::move(version);
  fetchedAt_ = now;
  hasFetched_ = true;
}

std::string RemoteConfigStore::FetchedVersion() const {
  std::lock_guard lock(mutex_);
  return hasFetched_ ? version_ : std::string();
}

void RemoteConfigStore::MarkFetched(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  fetchedAt_ = now;
}

bool RemoteConfigStore::Activate() {
  std::lock_guard lock(mutex_);
  // Activating an identical set reports no change. The fetched map is copied rather than moved,
  // because the next call compares against it again.
  if (!hasFetched_ || active_ == fetched_) return false;
  active_ = fetched_;
  return true;
}

std::string RemoteConfigStore::Get(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = active_.find(key);
  return it == active_.end() ? std::string() : it->second;
}

std::optional<std::map<std::string, std::string>> RemoteConfigStore::ParseValues(const Json& object) {
  if (!object.is_object()) return std::nullopt;
  std::map<std::string, std::string> values;
  for (auto it = object.begin(); it != object.end(); ++it)
    values[it.key()] = it->is_string() ? it->get<std::string>() : DumpJson(*it);
  return values;
}

}  // namespace quorvel
