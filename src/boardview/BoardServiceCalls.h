#pragma once
// The board view's few calls into the app services (sound, text, system hints and the
// device test), one small function each, so that each points at the service serving it.
#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

class BoardServiceCalls {
 public:
  // A sound effect by name, index 0 at full volume.
  static void PlaySound(std::string_view name);
  // The phrase translated; "{0}", "{1}"... replaced by args.
  static std::string Localize(const std::string& phraseName, const std::vector<std::string>& args = {});
  static void PopSystemHint(const std::string& text);
  static void StopSystemHint();
  // Whether the screen counts as a tablet's (banner height fallback).
  static bool IsTablet();
};

}  // namespace quorvel
