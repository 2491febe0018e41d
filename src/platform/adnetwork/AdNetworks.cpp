/*
 * Chooses the ad source once, from the backend address: a non-empty one gives the network that
 * talks to that server, an empty one the simulated network configured from the environment.
 */
#include "platform/adnetwork/AdNetworks.h"

#include <cstdlib>

#include "platform/adnetwork/HouseAdNetwork.h"
#include "platform/adnetwork/SimulatedAdNetwork.h"

namespace quorvel {

std::unique_ptr<AdNetwork> AdNetworks::Create(const std::string& backendAddress, const std::filesystem::path& dataDir,
                                              bool headless, const std::string& caFile) {
  if (!backendAddress.empty()) {
    HttpClientOptions http;
    http.caFile = caFile;
    return std::make_unique<HouseAdNetwork>(backendAddress, dataDir, http);
  }
  SimulatedAdSettings settings = SimulatedAdSettings::FromEnvironment();
  const char* latency = std::getenv("QUORVEL_ADS_LATENCY_MS");
  // An empty variable counts as unset, so it too gives 0 ms.
  if (headless && !(latency && *latency)) settings.latencyMs = 0;
  return std::make_unique<SimulatedAdNetwork>(settings);
}

}  // namespace quorvel
