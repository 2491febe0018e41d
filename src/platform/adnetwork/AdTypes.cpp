/*
 * Maps the ad enums to the words put in server requests, and sizes adaptive banners.
 */
#include "platform/adnetwork/AdTypes.h"

#include <algorithm>

#include "platform/Engine.h"

namespace quorvel {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "banner";
}

const char* AdReportName(AdReport report) {
  switch (report) {
    case AdReport::Impression: return "impression";
    case AdReport::Click: return "click";
    case AdReport::RewardedComplete: return "rewarded";
  }
  return "impression";
}

AdSize AdSize::GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(float width) {
  const Engine* e = Engine::Current();
  const float screenHeight = e ? e->layoutHeight() : 1920.0f;
  if (width <= 0) width = Engine::kLayoutWidth;
  // Width 1080 gives 168.75, under the 288 cap of a 1920-high screen; on a 1000-high one the cap
  // of 150 wins.
  return {width, std::min(width * 50.0f / 320.0f, screenHeight * 0.15f)};
}

}  // namespace quorvel
