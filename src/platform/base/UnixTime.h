#pragma once
// This machine's wall clock as Unix time in milliseconds.
#include <chrono>
#include <cstdint>

namespace quorvel {

inline int64_t UnixNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace quorvel
