#pragma once
// The system clipboard through SDL (needs SDL's video system).
#include <string>

namespace quorvel {

class SdlClipboard {
 public:
  // False when SDL refuses the text.
  static bool SetText(const std::string& text);
  // "" when the clipboard is empty or cannot be read.
  static std::string Text();
};

}  // namespace quorvel
