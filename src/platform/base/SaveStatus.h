#pragma once
// Whether the game's progress can be saved. The stores report here when a save fails
// or when they refuse to write over a file they could not read; the app tells the
// player once and an automated run exits with an error.
#include <optional>
#include <string>

namespace quorvel {

class SaveStatus {
 public:
  // Records a failure; the first reason is the one shown.
  static void ReportFailure(const std::string& reason);
  static bool AnyFailure();
  static std::string FirstReason();
  // The first reason, once: nullopt when there is nothing new to tell.
  static std::optional<std::string> TakeNotice();
  // Back to "nothing failed" (a new run; tests).
  static void Reset();
};

}  // namespace quorvel
