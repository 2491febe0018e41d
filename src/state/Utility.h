#pragma once
#include <string>

namespace quorvel {

// Small static helpers shared by several subsystems.
class Utility {
 public:
  // The whole text of the file at the full path `path`, or the empty text when the
  // path is empty, no file is there or it cannot be read (the last case is logged).
  static std::string LoadStringFromPersistentPath(const std::string& path);
  // a + b, held at the int range instead of overflowing (counts fed by saved values).
  static int SaturatingAdd(int a, int b);
};

}  // namespace quorvel
