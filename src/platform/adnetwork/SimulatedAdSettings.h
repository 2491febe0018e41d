#pragma once
// Behaviour of the simulated network, so that every path of a waterfall can be
// driven: from the JSON file named by QUORVEL_ADS_SETTINGS, then the single
// variables QUORVEL_ADS_FILL_RATE, QUORVEL_ADS_LATENCY_MS, QUORVEL_ADS_FAILURE_TEXT,
// QUORVEL_ADS_SHOW_FAILURE_RATE, QUORVEL_ADS_VIDEO_SECONDS and QUORVEL_ADS_NO_FILL_UNITS
// (comma separated ad-unit ids that never fill).
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel {

struct SimulatedAdSettings {
  double fillRate = 1.0;        // share of loads that bring an advert, 0 to 1
  int latencyMs = 250;          // time a load takes
  std::string failureText = "No fill";
  double showFailureRate = 0;   // share of shows that fail, 0 to 1
  float videoSeconds = 15;      // length of a rewarded video
  std::vector<std::string> noFillUnits;
  uint64_t seed = 1;

  // Unreadable or malformed settings are logged and leave the defaults.
  static SimulatedAdSettings FromEnvironment();
  // Members missing from the text keep their defaults; false for text that is not the form.
  static bool ParseInto(const std::string& jsonText, SimulatedAdSettings& out);
};

}  // namespace quorvel
