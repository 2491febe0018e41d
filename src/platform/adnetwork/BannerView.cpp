#include "platform/adnetwork/BannerView.h"

#include "platform/adnetwork/AdSdk.h"

namespace quorvel {

BannerView::BannerView(AdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position)
    : AdObject(sdk, AdFormat::Banner, std::move(adUnitId)), size_(size), position_(position) {}

void BannerView::Loaded() {
  std::weak_ptr<AdObject> weak = weak_from_this();
  sdk_.PostToMain([weak] {
    if (auto self = std::static_pointer_cast<BannerView>(weak.lock())) self->ShowOnMainThread();
  });
}

void BannerView::ShowOnMainThread() {
  if (destroyed()) return;
  std::weak_ptr<AdObject> weak = weak_from_this();
  sdk_.screens().ShowBanner(creative(), size_, [weak] {
    if (auto self = std::static_pointer_cast<BannerView>(weak.lock())) self->Clicked();
  });
  shown_ = true;
  // Counted once it has been on screen for a frame: a banner destroyed as it
  // arrives (no banner wanted any more) was never seen.
  sdk_.PostToMain([weak] {
    auto self = std::static_pointer_cast<BannerView>(weak.lock());
    if (self && !self->destroyed()) self->Report(AdReport::Impression);
  });
}

void BannerView::Destroy() {
  AdObject::Destroy();
  if (!shown_) return;
  shown_ = false;
  sdk_.screens().HideBanner();
}

}  // namespace quorvel
