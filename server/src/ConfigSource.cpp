/*
 * Keeps a ready-made response body in memory and rebuilds it only when the file's stamp changes.
 * Open loads the first snapshot or fails; after that Current compares stamps under the lock and
 * calls Load when needed. Snapshots are immutable and shared, so a caller can go on using one
 * after a reload has replaced it.
 */
#include "ConfigSource.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ServerLog.h"

namespace quorvel {

namespace {

// 64-bit FNV-1a: XOR first, then multiply. The unsigned char keeps bytes above 127 from being
// sign-extended. The buffer holds 16 digits and the terminator.
std::string Fnv1aHex(const std::string& text) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

std::optional<ConfigSource::Snapshot> ConfigSource::FromText(const std::string& text, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    error = "the config file must hold one JSON object of key -> value";
    return std::nullopt;
  }
  // nlohmann::json keeps keys sorted: the same values give the same text and version.
  nlohmann::json values = nlohmann::json::object();
  // The number 5 becomes the text "5", so changing 5 to "5" in the file leaves the version
  // unchanged.
  for (const auto& [key, value] : json.items()) values[key] = value.is_string() ? value : nlohmann::json(value.dump());
  const std::string canonical = values.dump();
  const std::string version = Fnv1aHex(canonical);
  return Snapshot{version, nlohmann::json{{"version", version}, {"values", values}}.dump()};
}

std::optional<ConfigSource::FileStamp> ConfigSource::StampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  // The inode reveals a file swapped in by rename even when its time and size match the old one.
  return FileStamp{static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                   static_cast<int64_t>(info.st_size), static_cast<uint64_t>(info.st_ino)};
}

std::unique_ptr<ConfigSource> ConfigSource::Open(const std::string& path, std::string& error) {
  std::unique_ptr<ConfigSource> source(new ConfigSource(path));
  if (path.empty()) {
    source->current_ = std::make_shared<const Snapshot>(*FromText("{}", error));
    return source;
  }
  const auto stamp = StampOf(path);
  if (!stamp) {
    error = "cannot read the config file " + path;
    return nullptr;
  }
  if (!source->Load(*stamp, error)) {
    error = path + ": " + error;
    return nullptr;
  }
  return source;
}

// The caller takes the stamp before the file is read, so a write during the read leads to a
// differing stamp and another load next time. On failure current_ and stamp_ stay untouched.
bool ConfigSource::Load(const FileStamp& stamp, std::string& error) {
  std::ifstream in(path_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  auto snapshot = FromText(text.str(), error);
  if (!snapshot) return false;
  current_ = std::make_shared<const Snapshot>(std::move(*snapshot));
  stamp_ = stamp;
  return true;
}

std::shared_ptr<const ConfigSource::Snapshot> ConfigSource::Current() {
  std::lock_guard lock(mutex_);
  if (path_.empty()) return current_;
  const auto stamp = StampOf(path_);
  // A file being replaced may be missing for a moment: keep serving what we have.
  if (!stamp || *stamp == stamp_ || *stamp == failedStamp_) return current_;
  std::string error;
  if (Load(*stamp, error)) {
    LogLine("[ConfigSource][Reload] Loaded version " + current_->version + " from " + path_);
  } else {
    // Remembering the bad stamp means a broken file is parsed and logged once, not on every call,
    // until it changes again.
    failedStamp_ = *stamp;
    LogLine("[ConfigSource][Reload] Kept version " + current_->version + ": " + error);
  }
  return current_;
}

}  // namespace quorvel
