#include "state/Utility.h"

#include <exception>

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

}  // namespace quorvel
