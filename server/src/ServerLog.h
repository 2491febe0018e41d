#pragma once
// One diagnostic line to stderr, whole lines even from several threads.
#include <string>

namespace quorvel {

void LogLine(const std::string& line);

}  // namespace quorvel
