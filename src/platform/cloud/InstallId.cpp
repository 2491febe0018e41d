/*
 * Keeps one id per install: the first line of the file is used if it passes the check, otherwise a
 * random id is made and written there.
 */
#include "platform/cloud/InstallId.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"

namespace quorvel {
namespace {

std::string NewId() {
  std::random_device device;
  std::string id;
  static const char* digits = "0123456789abcdef";
  // Each digit carries 4 bits, so 32 of them give 128.
  for (int i = 0; i < 32; ++i) id += digits[device() % 16];
  return id;
}

}  // namespace

bool InstallId::IsValid(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (char c : id)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

std::string InstallId::LoadOrCreate(const std::filesystem::path& file) {
  try {
    std::ifstream in(file);
    std::string id;
    if (in && std::getline(in, id) && IsValid(id)) return id;
    id = NewId();
    // A failed write is only logged: this run still has an id, but the next start finds no valid
    // one and makes another.
    if (const std::optional<std::string> error = PersistentFolder::WriteFileAtomically(file, id + "\n"))
      Log("[InstallId][LoadOrCreate] Cannot store the install id: " + *error);
    return id;
  } catch (const std::exception& e) {
    Log(std::string("[InstallId][LoadOrCreate] Exception occurred: ") + e.what());
    return NewId();
  }
}

}  // namespace quorvel
