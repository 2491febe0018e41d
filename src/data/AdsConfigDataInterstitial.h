#pragma once
#include <vector>

#include "data/AdsConfigDataWaterfallCell.h"

namespace quorvel {

// The interstitial sources in the order they are tried.
class AdsConfigDataInterstitial {
 public:
  std::vector<AdsConfigDataWaterfallCell> waterfall;

  AdsConfigDataInterstitial() = default;
  explicit AdsConfigDataInterstitial(std::vector<AdsConfigDataWaterfallCell> waterfall) : waterfall(std::move(waterfall)) {}

  bool operator==(const AdsConfigDataInterstitial&) const = default;
};

QUORVEL_JSON_RECORD(AdsConfigDataInterstitial, waterfall)

}  // namespace quorvel
