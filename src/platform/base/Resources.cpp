#include "platform/base/Resources.h"

#include "platform/base/PersistentFolder.h"

namespace quorvel {
namespace {
std::filesystem::path& RootPath() {
  static std::filesystem::path root;
  return root;
}

bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}
}  // namespace

bool Resources::SetRoot(const std::filesystem::path& root) {
  if (!IsDir(root)) return false;
  RootPath() = root;
  return true;
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::ExecutableDir(const std::filesystem::path& argv0) {
  // argv[0] may be a bare name found through PATH; the kernel knows the real file.
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

std::vector<std::filesystem::path> Resources::DefaultRootCandidates(const std::filesystem::path& executable) {
  const auto dir = ExecutableDir(executable);
  return {(dir / "resources").lexically_normal(), (dir / ".." / "share" / "quorvel").lexically_normal()};
}

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& executable) {
  // Relative to the program only, so an installed copy runs from any prefix and
  // no build-tree path is compiled in. The build tree links resources/ beside the program.
  for (const auto& candidate : DefaultRootCandidates(executable))
    if (IsDir(candidate / "Levels")) return candidate;
  return {};
}

namespace {
// Names are ours, but never let one climb out of the resource folder.
bool NameOk(const std::string& name) {
  return !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) {
  if (!NameOk(name)) return std::nullopt;
  PersistentFolder::ReadResult r = PersistentFolder::Read((RootPath() / (name + ".json")).string(), kMaxResourceBytes);
  if (r.kind != PersistentFolder::ReadResult::Kind::Ok) return std::nullopt;
  return std::move(r.text);
}

std::optional<std::string> Resources::Problem(const std::string& name) {
  if (!NameOk(name)) return "not a resource name";
  using Kind = PersistentFolder::ReadResult::Kind;
  const PersistentFolder::ReadResult r =
      PersistentFolder::Read((RootPath() / (name + ".json")).string(), kMaxResourceBytes);
  if (r.kind == Kind::Missing) return "missing";
  if (r.kind == Kind::Unreadable) return r.error;
  if (r.text.empty()) return "empty";
  return std::nullopt;
}

}  // namespace quorvel
