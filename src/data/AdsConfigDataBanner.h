#pragma once
#include <vector>

#include "data/AdsConfigDataWaterfallCell.h"

namespace quorvel {

// The banner sources in the order they are tried, and the seconds between refreshes.
class AdsConfigDataBanner {
 public:
  int refreshInSeconds = 30;
  std::vector<AdsConfigDataWaterfallCell> waterfall;

  AdsConfigDataBanner() = default;
  AdsConfigDataBanner(int refreshInSeconds, std::vector<AdsConfigDataWaterfallCell> waterfall)
      : refreshInSeconds(refreshInSeconds), waterfall(std::move(waterfall)) {}

  bool operator==(const AdsConfigDataBanner&) const = default;
};

QUORVEL_JSON_RECORD(AdsConfigDataBanner, refreshInSeconds, waterfall)

}  // namespace quorvel
