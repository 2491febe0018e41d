// An automation script as --script reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<quorvel::ScriptCommand> commands;
  (void)quorvel::ScriptRunner::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", commands);
  // Accepted and refused scripts both end here with 0; only a crash or a sanitizer report is a
  // finding.
  return 0;
}
