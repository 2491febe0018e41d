#pragma once
#include <vector>

#include "data/AdsConfigDataWaterfallCell.h"

namespace quorvel {

// The rewarded video sources in the order they are tried.
class AdsConfigDataRewardedVideo {
 public:
  std::vector<AdsConfigDataWaterfallCell> waterfall;

  AdsConfigDataRewardedVideo() = default;
  explicit AdsConfigDataRewardedVideo(std::vector<AdsConfigDataWaterfallCell> waterfall) : waterfall(std::move(waterfall)) {}

  bool operator==(const AdsConfigDataRewardedVideo&) const = default;
};

QUORVEL_JSON_RECORD(AdsConfigDataRewardedVideo, waterfall)

}  // namespace quorvel
