#pragma once
// Opens links with the desktop's opener (xdg-open). The link is one argument of a
// spawned program, never shell text, and only web, mail and store links are opened.
#include <memory>
#include <string>

#include "platform/LinkOpening.h"

namespace quorvel {

class LinkOpener {
 public:
  // http(s)://, mailto: and market:// links without spaces or control characters.
  static bool IsAllowed(const std::string& url);
  // Starts the opener for an allowed link. The opening fails at once for a refused
  // link or an opener that cannot be started, and later when the opener exits with
  // a failure (xdg-open's "no handler", "no browser"); it opens on a clean exit.
  static std::shared_ptr<const LinkOpening> Open(const std::string& url);
  // Whether a store app is registered for market:// links (blocks: worker threads only).
  static bool HasStoreHandler();
  // The programs Open runs; tests point them at stand-ins.
  static inline std::string opener = "xdg-open";
  static inline std::string handlerQuery = "xdg-mime";
};

}  // namespace quorvel
