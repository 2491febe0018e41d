#pragma once
// The advert configuration: a waterfall of sources per format. Its JSON form is the
// same for the stored copy and the remote value.
#include <optional>
#include <string>

#include "data/AdsConfigDataBanner.h"
#include "data/AdsConfigDataInterstitial.h"
#include "data/AdsConfigDataRewardedVideo.h"

namespace quorvel {

class AdsConfigData {
 public:
  AdsConfigDataBanner banner;
  AdsConfigDataInterstitial interstitial;
  AdsConfigDataRewardedVideo rewardedVideo;

  AdsConfigData() = default;
  AdsConfigData(AdsConfigDataBanner banner, AdsConfigDataInterstitial interstitial,
                AdsConfigDataRewardedVideo rewardedVideo)
      : banner(std::move(banner)), interstitial(std::move(interstitial)), rewardedVideo(std::move(rewardedVideo)) {}

  bool operator==(const AdsConfigData&) const = default;

  // No white space, members in field order; no configuration writes the empty text.
  static std::string ToJsonText(const std::optional<AdsConfigData>& config);
  // The empty text is no configuration; anything that is not the JSON form throws
  // nlohmann::json::exception (callers catch it and fall back).
  static std::optional<AdsConfigData> FromJsonText(const std::string& text);
};

QUORVEL_JSON_RECORD(AdsConfigData, banner, interstitial, rewardedVideo)

}  // namespace quorvel
