#pragma once
#include <string>

#include "platform/base/Json.h"

namespace quorvel {

// One ad source of a waterfall: its network, the network's ad-unit id and the app
// versions allowed to use it (an empty bound is no bound).
class AdsConfigDataWaterfallCell {
 public:
  std::string name;
  std::string provider;
  std::string adUnitId;
  std::string minAppVer = "";
  std::string maxAppVer = "";

  AdsConfigDataWaterfallCell() = default;
  AdsConfigDataWaterfallCell(std::string name, std::string provider, std::string adUnitId, std::string minAppVer,
                             std::string maxAppVer);

  bool operator==(const AdsConfigDataWaterfallCell&) const = default;
};

QUORVEL_JSON_RECORD(AdsConfigDataWaterfallCell, name, provider, adUnitId, minAppVer, maxAppVer)

}  // namespace quorvel
