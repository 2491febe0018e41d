/*
 * Maps resource names to JSON files below one root folder and returns their contents. The root
 * starts as the compile-time default and changes when SetRoot accepts an existing folder; LoadText
 * reads from disk on each call, without a cache. FindDefaultRoot only searches, so its result
 * takes effect once it is passed to SetRoot.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>

namespace quorvel {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root = QUORVEL_DEFAULT_RESOURCES;
  return root;
}

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

bool Resources::SetRoot(const std::filesystem::path& root) {
  // A refused folder leaves the earlier root in force.
  if (!IsDir(root)) return false;
  RootPath() = root;
  return true;
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& executable) {
  std::error_code ec;
  const auto dir = std::filesystem::absolute(executable, ec).parent_path();
  for (const auto& candidate : {dir / "resources", dir / ".." / "share" / "quorvel" / "resources",
                                std::filesystem::path(QUORVEL_DEFAULT_RESOURCES)})
    if (IsDir(candidate)) return candidate;
  return {};
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  // Names are ours, but never let one climb out of the resource folder.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return std::nullopt;
  std::ifstream in(RootPath() / (name + ".json"), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // For an empty file this sets the fail bit on ss, not on in, so the result is an empty text and
  // not nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

}  // namespace quorvel
