#pragma once
// The look of a watch-a-video button: dimmed (alpha 0.5) when no video can be
// watched, full otherwise. Only the alpha changes; the button stays tappable.
#include <vector>

namespace quorvel {

class Image;
class Text;

class FakeWatchAdsButton {
 public:
  static constexpr float colorEnable = 1.0f;
  static constexpr float colorDisable = 0.5f;

  std::vector<Image*> watchAdsRelatedImages;
  std::vector<Text*> watchAdsRelatedTexts;

  void SetActive(bool active) const;
};

}  // namespace quorvel
