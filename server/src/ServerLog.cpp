#include "ServerLog.h"

#include <cstdio>

namespace quorvel {

void LogLine(const std::string& line) {
  // One fwrite a line: stdio locks the stream, so lines of two threads never interleave.
  const std::string whole = line + "\n";
  std::fwrite(whole.data(), 1, whole.size(), stderr);
  std::fflush(stderr);
}

}  // namespace quorvel
