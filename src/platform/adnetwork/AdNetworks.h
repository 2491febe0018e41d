#pragma once
// Picks the ad network the game runs with.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/adnetwork/AdNetwork.h"

namespace quorvel {

class AdNetworks {
 public:
  // House adverts of the backend at `backendAddress` (already checked), else the
  // simulated network with the settings of the environment. A headless run's game
  // time outruns the clock on the wall, so there a simulated load takes no wall
  // time unless QUORVEL_ADS_LATENCY_MS says otherwise. `caFile` as for the cloud.
  static std::unique_ptr<AdNetwork> Create(const std::string& backendAddress, const std::filesystem::path& dataDir,
                                           bool headless, const std::string& caFile = "");
};

}  // namespace quorvel
