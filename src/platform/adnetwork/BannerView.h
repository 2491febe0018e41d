#pragma once
// A banner: once loaded it shows itself across the bottom of the screen until it
// is destroyed.
#include "platform/adnetwork/AdObject.h"

namespace quorvel {

class BannerView : public AdObject {
 public:
  void Destroy() override;
  AdSize size() const { return size_; }

 private:
  friend class AdSdk;
  BannerView(AdSdk& sdk, std::string adUnitId, AdSize size, AdPosition position);
  void Loaded() override;
  void ShowOnMainThread();

  AdSize size_;
  AdPosition position_;
  bool shown_ = false;  // main thread
};

}  // namespace quorvel
