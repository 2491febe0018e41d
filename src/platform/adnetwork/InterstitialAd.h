#pragma once
// A full-screen advert shown once; closing it (or failing to show it) fires an event.
#include "platform/adnetwork/AdObject.h"

namespace quorvel {

class InterstitialAd : public AdObject {
 public:
  std::function<void()> OnAdClosed;
  std::function<void(const AdError&)> OnAdFailedToShow;

  // Main thread; nothing happens unless loaded.
  void Show();
  void Destroy() override;

 private:
  friend class AdSdk;
  InterstitialAd(AdSdk& sdk, std::string adUnitId);
  bool showing_ = false;  // main thread
};

}  // namespace quorvel
