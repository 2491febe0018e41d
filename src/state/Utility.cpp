#include "state/Utility.h"

#include <exception>
#include <limits>

#include "platform/Log.h"
#include "platform/PersistentFolder.h"

namespace quorvel {

std::string Utility::LoadStringFromPersistentPath(const std::string& path) {
  try {
    if (path.empty() || !PersistentFolder::Exists(path)) return "";
    if (std::optional<std::string> text = PersistentFolder::ReadAllText(path)) return *text;
  } catch (const std::exception&) {
    // Same outcome as a failed read.
  }
  Log("[LoadStringFromPersistentPath] Exception occurred when loading from persistent path!");
  return "";
}

int Utility::SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

}  // namespace quorvel
