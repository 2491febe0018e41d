#pragma once
// The per-install id that analytics events and crash reports carry: 32 random hex
// digits, made once and kept in the data folder.
#include <filesystem>
#include <string>

namespace quorvel {

class InstallId {
 public:
  // The id stored in `file`; a missing or malformed one is replaced by a new id.
  static std::string LoadOrCreate(const std::filesystem::path& file);
  static bool IsValid(const std::string& id);
};

}  // namespace quorvel
