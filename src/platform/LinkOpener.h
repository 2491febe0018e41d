#pragma once
// Opens links with the desktop's opener (xdg-open). The link is one argument of a
// spawned program, never shell text, and only web, mail and store links are opened.
#include <string>

namespace quorvel {

class LinkOpener {
 public:
  // http(s)://, mailto: and market:// links without spaces or control characters.
  static bool IsAllowed(const std::string& url);
  // True when the opener was started for an allowed link.
  static bool Open(const std::string& url);
  // The program started by Open; tests point it at a stand-in.
  static inline std::string opener = "xdg-open";
};

}  // namespace quorvel
