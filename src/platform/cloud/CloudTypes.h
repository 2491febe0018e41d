#pragma once
// Value types shared by the cloud services and their two backends.
#include <string>
#include <utility>
#include <vector>

namespace quorvel {

// Outcome of the start-up dependency check.
enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

enum class FetchStatus { Succeeded, Failed, Cancelled };

// An event's parameters in the order they were added.
using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Start-up options of the analytics service; deployment settings, never in code.
struct AnalyticsSettings {
  std::string apiKey;
  bool enableLog = false;
  bool sendCrashReports = false;
  bool reportLocation = false;
};

}  // namespace quorvel
