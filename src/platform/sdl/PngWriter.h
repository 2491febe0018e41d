#pragma once
#include <string>
#include <vector>

namespace quorvel {

class PngWriter {
 public:
  // Writes 8-bit RGBA rows to a PNG file; false (with a log line) on failure.
  static bool Write(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba);
};

}  // namespace quorvel
