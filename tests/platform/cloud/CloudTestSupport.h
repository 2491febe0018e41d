/*
 * Lets cloud tests wait for results produced on other threads, by polling a condition every 5 ms.
 */
#pragma once
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace quorvel::testing {

using support::TempFolder;

// Polls until the condition holds; false after `limit`.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last look, for a condition that came true during the final sleep.
  return condition();
}

}  // namespace quorvel::testing
