/*
 * Sets the alpha of the listed images and texts to one of two fixed values, skipping null entries.
 */
#include "shop/FakeWatchAdsButton.h"

#include "platform/Image.h"
#include "platform/Text.h"

namespace quorvel {

void FakeWatchAdsButton::SetActive(bool active) const {
  const float a = active ? colorEnable : colorDisable;
  for (Image* image : watchAdsRelatedImages)
    if (image) image->color.a = a;
  for (Text* text : watchAdsRelatedTexts)
    if (text) text->color.a = a;
}

}  // namespace quorvel
