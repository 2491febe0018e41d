/*
 * Keeps one process-wide record of the first save failure, guarded by a mutex. ReportFailure fills
 * it, TakeNotice hands its reason out once, and AnyFailure and FirstReason read it without using
 * up that notice.
 */
#include "platform/base/SaveStatus.h"

#include <mutex>

namespace quorvel {
namespace {

struct State {
  std::mutex mutex;
  bool failed = false;
  bool told = false;
  std::string reason;
};

State& Get() {
  static State state;
  return state;
}

}  // namespace

void SaveStatus::ReportFailure(const std::string& reason) {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  // Later failures change nothing, so they bring no second notice before Reset.
  if (s.failed) return;
  s.failed = true;
  s.reason = reason;
}

bool SaveStatus::AnyFailure() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  return s.failed;
}

std::string SaveStatus::FirstReason() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  return s.reason;
}

std::optional<std::string> SaveStatus::TakeNotice() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  if (!s.failed || s.told) return std::nullopt;
  s.told = true;
  return s.reason;
}

void SaveStatus::Reset() {
  State& s = Get();
  std::lock_guard lock(s.mutex);
  s.failed = false;
  s.told = false;
  s.reason.clear();
}

}  // namespace quorvel
