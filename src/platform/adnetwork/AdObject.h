#pragma once
// What the three kinds of ad share: a load from the network for one ad unit, the
// loaded creative, and the loaded and failed-to-load events (on the network's thread).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/adnetwork/AdTypes.h"

namespace quorvel {

class AdSdk;

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  // Set before LoadAd; called on the network's thread.
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_.load(); }
  // Main thread. A destroyed ad fires no more events and shows nothing.
  virtual void Destroy();
  bool destroyed() const { return destroyed_.load(); }
  const std::string& adUnitId() const { return adUnitId_; }
  AdFormat format() const { return format_; }

 protected:
  AdObject(AdSdk& sdk, AdFormat format, std::string adUnitId);
  // Network thread, after the creative is kept and before OnAdLoaded.
  virtual void Loaded() {}
  AdCreative creative() const;
  // Runs an event on the network's thread unless the ad is gone or destroyed by then.
  void Fire(std::function<void(AdObject&)> event);
  void Report(AdReport report);
  // A tap on the advert: counted, and its link opened as the player asked.
  void Clicked();

  AdSdk& sdk_;
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};

 private:
  AdFormat format_;
  std::string adUnitId_;
  mutable std::mutex mutex_;
  AdCreative creative_;
};

}  // namespace quorvel
