/*
 * Builds one waterfall source by moving five by-value strings into the members, so text passed as
 * a temporary is moved along instead of copied.
 */
#include "data/AdsConfigDataWaterfallCell.h"

#include <utility>

namespace quorvel {

AdsConfigDataWaterfallCell::AdsConfigDataWaterfallCell(std::string name, std::string provider, std::string adUnitId,
                                                       std::string minAppVer, std::string maxAppVer)
    : name(std::move(name)),
      provider(std::move(provider)),
      adUnitId(std::move(adUnitId)),
      minAppVer(std::move(minAppVer)),
      maxAppVer(std::move(maxAppVer)) {}

}  // namespace quorvel
