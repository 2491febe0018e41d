// An advert configuration as the game reads it, from the stored file or the remote
// value: parse, write back, and the version gate over every source's bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "data/AdsConfigData.h"
#include "platform/base/Log.h"
#include "state/Utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (quorvel::LogSettings::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<quorvel::AdsConfigData> config;
  try {
    config = quorvel::AdsConfigData::FromJsonText(text);
  } catch (const nlohmann::json::exception&) {
    return 0;
  }
  if (!config) return 0;
  // What was read writes back to text that reads as the same configuration.
  if (quorvel::AdsConfigData::FromJsonText(quorvel::AdsConfigData::ToJsonText(config)) != config) __builtin_trap();
  for (const auto* w : {&config->banner.waterfall, &config->interstitial.waterfall, &config->rewardedVideo.waterfall}) {
    for (const auto& cell : *w) {
      (void)quorvel::Utility::VersionCompare("1.4.2", cell.minAppVer);
      (void)quorvel::Utility::VersionCompare(cell.maxAppVer, cell.minAppVer);
    }
  }
  return 0;
}
