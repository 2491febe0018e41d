/*
 * Carries one ad from its load to its events. LoadAd hands the network a callback that keeps the
 * creative, raises the loaded flag and then runs Loaded and OnAdLoaded; Fire sends later events
 * through the network's delivery. Both hold the ad only weakly and drop their work once it is gone
 * or destroyed. The creative sits behind a mutex and the flags are atomic, because network and
 * main thread both use them.
 */
#include "platform/adnetwork/AdObject.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/PhoneSystem.h"
#include "platform/adnetwork/AdSdk.h"

namespace quorvel {

AdObject::AdObject(AdSdk& sdk, AdFormat format, std::string adUnitId)
    : sdk_(sdk), format_(format), adUnitId_(std::move(adUnitId)) {}

void AdObject::LoadAd(const AdRequest&) {
  loaded_ = false;
  // Empty unless a shared_ptr owns the ad, in which case the load's answer would be dropped.
  std::weak_ptr<AdObject> weak = weak_from_this();
  sdk_.network().Load(format_, adUnitId_, [weak](std::optional<AdCreative> creative, std::string error) {
    std::shared_ptr<AdObject> self = weak.lock();
    if (!self || self->destroyed()) return;
    try {
      if (creative) {
        {
          std::lock_guard lock(self->mutex_);
          self->creative_ = std::move(*creative);
        }
        // Raised after the creative is stored, so whoever sees IsLoaded true reads the new one.
        self->loaded_ = true;
        self->Loaded();
        if (self->OnAdLoaded) self->OnAdLoaded();
      } else if (self->OnAdFailedToLoad) {
        self->OnAdFailedToLoad(AdError{error.empty() ? "No fill" : error});
      }
    } catch (const std::exception& e) {
      Log(std::string("[AdObject][LoadAd] Exception occurred: ") + e.what());
    }
  });
}

void AdObject::Destroy() {
  destroyed_ = true;
  loaded_ = false;
}

// Returns a copy, so the lock is not held while the caller uses it.
AdCreative AdObject::creative() const {
  std::lock_guard lock(mutex_);
  return creative_;
}

void AdObject::Fire(std::function<void(AdObject&)> event) {
  std::weak_ptr<AdObject> weak = weak_from_this();
  sdk_.network().Deliver([weak, event = std::move(event)] {
    std::shared_ptr<AdObject> self = weak.lock();
    if (!self || self->destroyed()) return;
    try {
      event(*self);
    } catch (const std::exception& e) {
      Log(std::string("[AdObject][Fire] Exception occurred: ") + e.what());
    }
  });
}

void AdObject::Report(AdReport report) { sdk_.network().Report(format_, adUnitId_, creative(), report); }

void AdObject::Clicked() {
  Report(AdReport::Click);
  const std::string link = creative().link;
  if (link.empty()) return;
  // The link comes from the network: the phone system opens only web, mail and store links.
  try {
    if (PhoneSystem::Current().OpenUrl(link)->failed()) Log("[AdObject][Clicked] Cannot open the advert's link");
  } catch (const std::exception&) {
    Log("[AdObject][Clicked] Cannot open the advert's link");
  }
}

}  // namespace quorvel
