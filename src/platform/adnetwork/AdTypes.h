#pragma once
// Value types of the ad network layer: formats, the load request, errors, banner
// sizes and the creative a load brings back.
#include <string>

namespace quorvel {

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* AdFormatName(AdFormat format);

// What a completed ad tells its network.
enum class AdReport { Impression, Click, RewardedComplete };
const char* AdReportName(AdReport report);

// A load request: no keywords, no targeting, no extra parameters.
struct AdRequest {};

struct AdError {
  std::string message;
  const std::string& GetMessage() const { return message; }
};

enum class AdPosition { Bottom };

// In layout units (the screen is 1080 wide).
struct AdSize {
  // Asks for the whole width of the screen.
  static constexpr float FullWidth = -1.0f;
  float width = 0;
  float height = 0;
  // A 320 x 50 banner scaled to the width, never taller than 15 % of the screen.
  static AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(float width);
};

// One advert: a cross-promotion of another of the maker's games.
struct AdCreative {
  std::string id;
  std::string title;
  std::string tagline;
  std::string callToAction = "Play now";
  std::string link;
  unsigned colorTop = 0x5D5F84;
  unsigned colorBottom = 0x2B2B2B;
  // Length of a rewarded video, seconds.
  float videoSeconds = 15;
  // Whatever the network needs to match reports to this load (the house server's impression id).
  std::string token;
};

}  // namespace quorvel
