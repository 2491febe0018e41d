/*
 * Runs each advert format through the same cycle: pick a waterfall cell, ask GoogleAdMobAdsManager
 * to load it, and on failure move to the next cell. Start sets the storage path and begins a task
 * that polls for the remote configuration; if none is there yet, a second task waits for it and
 * then reloads what is stale. Request, DelayRetryReload and StateOf serve the three formats alike
 * through references to their markers, waterfall positions and retry counts. The adapter reports
 * back by writing the loaded markers and calling static functions, which reach the one live
 * manager through instance_.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "ads/GoogleAdMobAdsManager.h"
#include "platform/base/CrashReporter.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/StateDump.h"
#include "platform/cloud/Cloud.h"
#include "services/CommonFunctions.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

constexpr const char* kProvider = "admob";
constexpr const char* kRemoteKey = "ads_android";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool IsAdMob(const std::string& provider) { return Lower(provider) == kProvider; }

// The running app's clock and remote values.
class LiveAdsEnvironment : public AdsEnvironment {
 public:
  int Now() const override { return CommonFunctions::getCurrentTimeInSecond(); }
  std::string RemoteValue(const std::string& key) const override { return Cloud::backend().GetRemoteValue(key); }
};

const LiveAdsEnvironment kLiveEnvironment;

}  // namespace

AdsManager::AdsManager() : AdsManager(kLiveEnvironment) {}

AdsManager::AdsManager(const AdsEnvironment& environment) : environment_(environment) {
  if (instance_) {
    // A later manager stays inert: the first one lives for the whole run.
    duplicate_ = true;
    enabled = false;
    return;
  }
  instance_ = this;
  StateDump::SetSection("ads", [] { return instance_ ? instance_->DumpState() : Json::object(); });
}

AdsManager::~AdsManager() {
  // A duplicate never took instance_, so its end must not unregister the first manager or its dump
  // section.
  if (instance_ != this) return;
  instance_ = nullptr;
  StateDump::RemoveSection("ads");
}

Json AdsManager::DumpState() const {
  Json j = Json::object();
  j["hasConfig"] = adsConfigData.has_value();
  j["isRemoteAdsConfigSync"] = isRemoteAdsConfigSync;
  j["currBannerLoaded"] = currBannerLoaded;
  j["currInterstitialLoaded"] = currInterstitialLoaded;
  j["currRewardedVideoLoaded"] = currRewardedVideoLoaded;
  j["isBannerNeedToShow"] = isBannerNeedToShow;
  j["isRewardedVideoPlaying"] = isRewardedVideoPlaying.load();
  j["isInterstitialShowing"] = isInterstitialShowing.load();
  return j;
}

int AdsManager::Now() { return instance_ ? instance_->environment_.Now() : kLiveEnvironment.Now(); }

void AdsManager::Watch(RewardedVideoWatcher& watcher) { watchers_.push_back(&watcher); }

void AdsManager::Unwatch(RewardedVideoWatcher& watcher) { std::erase(watchers_, &watcher); }

void AdsManager::ResetClassState() {
  isRewardedVideoShownComplete = false;
  isRewardedVideoPlaying = false;
  isInterstitialShowing = false;
  AdsConfigLocalPath.clear();
}

void AdsManager::Start() {
  if (duplicate_) return;
  // The path has to be set before the remote check starts, because that task reads and writes the
  // stored configuration through it.
  InitializeAdsDefaultSetting();
  StartTask(delayCheckRemoteConfig());
  CheckRefreshAds();
}

void AdsManager::InitializeAdsDefaultSetting() {
  AdsConfigLocalPath = PersistentFolder::Path() + GlobalValue::nameSavedAdsConfigDataFile;
  GoogleAdMobAdsManager::InitializeAdMob();
}

// ---- Configuration ----

Task AdsManager::delayCheckRemoteConfig() {
  if (isRemoteAdsConfigSync) co_return;
  CommonFunctions::CheckRemoteConfigStatus();
  int counter = 0;
  while (true) {
    co_await WaitForSeconds{1.0f};
    if (GlobalValue::isReadyToUseFirebaseRemoteConfig.load()) {
      refrectRemoteConfigAdsSetting();
      co_return;
    }
    // One poll a second: with a limit of 3, polls come after about 1, 2 and 3 seconds, and the
    // third miss falls back to the stored or default configuration, leaving isRemoteAdsConfigSync
    // false.
    if (++counter >= GlobalValue::retrySecondsForFetchingRemoteConfig) {
      Log("[AdsManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly");
      adsConfigData = SavedAdsConfigData();
      co_return;
    }
  }
}

void AdsManager::refrectRemoteConfigAdsSetting() {
  try {
    const std::string text = environment_.RemoteValue(kRemoteKey);
    // Parsing comes before any member is written, so text that throws leaves isRemoteAdsConfigSync
    // as it was, and the handler takes the stored or default configuration instead.
    std::optional<AdsConfigData> config = AdsConfigData::FromJsonText(text);
    adsConfigData = config;
    isRemoteAdsConfigSync = true;
    SavedAdsConfigData(config);
  } catch (const std::exception&) {
    Log("[AdsManager][refrectRemoteConfigAdsSetting] Failed to get values from remote config");
    adsConfigData = SavedAdsConfigData();
  }
}

std::optional<AdsConfigData> AdsManager::SavedAdsConfigData() {
  const std::string text = Utility::LoadStringFromPersistentPath(AdsConfigLocalPath);
  if (text.empty()) return GlobalValue::defaultAdsConfigData();
  try {
    // Text that throws and text that parses to no value both fall through to the log line and the
    // default; empty text above returns the default without a log.
    if (std::optional<AdsConfigData> config = AdsConfigData::FromJsonText(text)) return config;
  } catch (const std::exception&) {
  }
  Log("[AdsManager] SavedAdsConfigData cannot load correctly, using default config now");
  return GlobalValue::defaultAdsConfigData();
}

void AdsManager::SavedAdsConfigData(const std::optional<AdsConfigData>& value) {
  try {
    if (!AdsConfigLocalPath.empty() && PersistentFolder::WriteAllText(AdsConfigLocalPath, AdsConfigData::ToJsonText(value)))
      return;
  } catch (const std::exception&) {
  }
  Log("[AdsManager] Exception occurred when saving ads config");
}

// An empty bound sets no limit, and a bound that cannot be compared rejects the cell. Otherwise
// only "<" fails the minimum and only ">" the maximum, so an app at 1.4.0 passes a cell with both
// bounds at 1.4.0.
bool AdsManager::isCurrentAppVersionValidWithWaterfallItem(const AdsConfigDataWaterfallCell& wCell) {
  try {
    if (!wCell.minAppVer.empty()) {
      const std::string r = Utility::VersionCompare(appVersion, wCell.minAppVer);
      if (r == "<" || r == "err") return false;
    }
    if (!wCell.maxAppVer.empty()) {
      const std::string r = Utility::VersionCompare(appVersion, wCell.maxAppVer);
      if (r == ">" || r == "err") return false;
    }
    return true;
  } catch (const std::exception& e) {
    CrashReporter::RecordException(std::string("[AdsManager][isCurrentAppVersionValidWithWaterfallItem] ") + e.what());
    return false;
  }
}

// ---- Status checks ----

void AdsManager::CheckRefreshAds() {
  if (adsConfigData) {
    CheckAdsStatus();
  } else {
    waitAdsConfigDataToCheckAdsStatus();
  }
}

void AdsManager::waitAdsConfigDataToCheckAdsStatus() {
  RestartTask(runningWaitAdsConfigDataToCheckAdsStatusTask, waitAdsConfigDataToCheckAdsStatusCor());
}

Task AdsManager::waitAdsConfigDataToCheckAdsStatusCor() {
  co_await NextFrame{};
  for (int counter = 0; counter < GlobalValue::retrySecondsForWaitingAdsConfig; ++counter) {
    co_await WaitForSeconds{1.0f};
    if (adsConfigData) {
      runningWaitAdsConfigDataToCheckAdsStatusTask = {};
      CheckAdsStatus();
      co_return;
    }
  }
  runningWaitAdsConfigDataToCheckAdsStatusTask = {};
}

// Banners are absent here because refreshBannerCor renews them. The times move only when a load
// succeeds, so a reload that fails leaves a stale format due again at the next check. With a
// period of 3600, an advert loaded at 10000 stays at 13599 and is reloaded at 13600.
void AdsManager::CheckAdsStatus() {
  const double now = Now();
  if (now - latestLoadedInterstitialInSeconds >= GlobalValue::secondsBeforeRefreshAds) ForceRetryReloadInsterstitial();
  if (now - latestLoadedRewardedVideoInSeconds >= GlobalValue::secondsBeforeRefreshAds) ForceRetryReloadRewardedVideo();
}

// ---- Loading by waterfall ----

AdsManager::FormatState AdsManager::StateOf(Format f) {
  // The loaded marker, index and retry count are references, so writing through the result changes
  // this manager. The waterfall pointer leads into adsConfigData and is null without one; it must
  // not be kept past a change of the configuration, so callers ask afresh each time.
  switch (f) {
    case Format::Banner:
      return {currBannerLoaded, indexOfWaterfall_Banner, loadedBannerRetryTimes, GlobalValue::loadedBannerMaxRetryTimes,
              adsConfigData ? &adsConfigData->banner.waterfall : nullptr};
    case Format::Interstitial:
      return {currInterstitialLoaded, indexOfWaterfall_Interstitial, loadedInterstitialRetryTimes,
              GlobalValue::loadedInterstitialMaxRetryTimes,
              adsConfigData ? &adsConfigData->interstitial.waterfall : nullptr};
    case Format::RewardedVideo:
      break;
  }
  return {currRewardedVideoLoaded, indexOfWaterfall_RewardedVideo, loadedRewardedVideoRetryTimes,
          GlobalValue::loadedRewardedVideoMaxRetryTimes,
          adsConfigData ? &adsConfigData->rewardedVideo.waterfall : nullptr};
}

void AdsManager::RequestBanner() { Request(Format::Banner); }
void AdsManager::RequestInterstitial() { Request(Format::Interstitial); }
void AdsManager::RequestRewardedVideo() { Request(Format::RewardedVideo); }

void AdsManager::Request(Format f) {
  FormatState s = StateOf(f);
  if (!s.loaded.empty()) return;
  if (f == Format::Banner && !isBannerNeedToShow) return;
  if (!s.waterfall) {
    DelayRetryReload(f, f == Format::Banner ? 5.0f : 10.0f, false);
    return;
  }
  try {
    const int n = static_cast<int>(s.waterfall->size());
    if (s.index >= n) {
      // A used-up waterfall goes back to the top and spends a retry, ready for the next trigger.
      // The banner is left alone, since refreshBannerCor resets its index on each cycle.
      if (f != Format::Banner) DelayRetryReload(f, 5.0f, false);
      return;
    }
    // With three cells of which the first is for another provider, index 0 sends cell 1 and stores
    // 2. If that load fails, the next call sends cell 2 and stores 3; one more failure finds 3 >=
    // 3 above and ends the pass. The index moves before sending, so the failure handler's request
    // starts at the following cell.
    for (int j = std::max(s.index, 0); j < n; ++j) {
      const AdsConfigDataWaterfallCell& cell = (*s.waterfall)[static_cast<size_t>(j)];
      if (isCurrentAppVersionValidWithWaterfallItem(cell) && IsAdMob(cell.provider)) {
        s.index = j + 1;
        SendRequest(f, cell.adUnitId);
        return;
      }
    }
  } catch (const std::exception& e) {
    CrashReporter::RecordException(std::string("[AdsManager][Request] ") + e.what());
  }
}

void AdsManager::SendRequest(Format f, const std::string& adUnitId) {
  switch (f) {
    case Format::Banner: GoogleAdMobAdsManager::RequestBanner(adUnitId); return;
    case Format::Interstitial: GoogleAdMobAdsManager::RequestInterstitial(adUnitId); return;
    case Format::RewardedVideo: GoogleAdMobAdsManager::RequestRewardedVideo(adUnitId); return;
  }
}

void AdsManager::DelayRetryReloadBanner(float delayTime, bool waterfallRetry) {
  DelayRetryReload(Format::Banner, delayTime, waterfallRetry);
}
void AdsManager::DelayRetryReloadInterstitial(float delayTime, bool waterfallRetry) {
  DelayRetryReload(Format::Interstitial, delayTime, waterfallRetry);
}
void AdsManager::DelayRetryReloadRewardedVideo(float delayTime, bool waterfallRetry) {
  DelayRetryReload(Format::RewardedVideo, delayTime, waterfallRetry);
}

// With waterfallRetry true the request carries on from the current index at no cost, as after a
// failed cell; false starts again from the top and spends one retry, doing nothing when none are
// left.
void AdsManager::DelayRetryReload(Format f, float delayTime, bool waterfallRetry) {
  AdsManager* self = instance_;
  if (!self) return;
  FormatState s = self->StateOf(f);
  if (!waterfallRetry) {
    if (s.retryTimes <= 0) return;
    s.index = 0;
    s.retryTimes -= 1;
  }
  // A positive delay schedules nothing: the next trigger requests again.
  if (delayTime <= 0) self->Request(f);
}

// The steps depend on their order: Request stops while the loaded marker is set, so the advert
// goes first, and the retry count is filled before DelayRetryReload takes one from it.
void AdsManager::ForceRetryReloadInsterstitial() {
  DestroyCurrentInterstitial();
  loadedInterstitialRetryTimes = GlobalValue::loadedInterstitialMaxRetryTimes;
  DelayRetryReloadInterstitial(0, false);
}

void AdsManager::ForceRetryReloadRewardedVideo() {
  DestroyCurrentRewardedVideo();
  loadedRewardedVideoRetryTimes = GlobalValue::loadedRewardedVideoMaxRetryTimes;
  DelayRetryReloadRewardedVideo(0, false);
}

void AdsManager::DestroyCurrentInterstitial() {
  // An empty marker, for a load still under way or an advert already shown, leaves the adapter's
  // ad alone until the next request replaces it.
  if (!IsAdMob(currInterstitialLoaded)) return;
  GoogleAdMobAdsManager::DestroyInterstitial();
  currInterstitialLoaded = "";
}

void AdsManager::DestroyCurrentRewardedVideo() {
  if (!IsAdMob(currRewardedVideoLoaded)) return;
  GoogleAdMobAdsManager::DestroyRewardedVideo();
  currRewardedVideoLoaded = "";
}

// ---- Banner ----

void AdsManager::ShowBanner(bool show) {
  AdsManager* self = instance_;
  if (!self) return;
  if (show) {
    // The flag is set before the cycle starts because the cycle loads only while it is true.
    // Hiding leaves the cycle running; it then finds the flag false and loads nothing.
    self->isBannerNeedToShow = true;
    self->loadedBannerRetryTimes = GlobalValue::loadedBannerMaxRetryTimes;
    self->RunRefreshBannerCor();
    CrashReporter::Breadcrumb("Try to show banner");
  } else {
    self->isBannerNeedToShow = false;
    self->HideBanner();
    CrashReporter::Breadcrumb("Try to hide banner");
  }
}

void AdsManager::RunRefreshBannerCor() { RestartTask(runningRefreshBannerTask, refreshBannerCor()); }

// One cycle after another for the rest of the run: drop the banner on screen and
// load a new one from the top of the waterfall while a banner is wanted.
Task AdsManager::refreshBannerCor() {
  while (true) {
    co_await NextFrame{};
    HideBanner();
    if (isBannerNeedToShow) {
      indexOfWaterfall_Banner = 0;
      RequestBanner();
    }
    const float wait = adsConfigData ? static_cast<float>(adsConfigData->banner.refreshInSeconds) : 30.0f;
    co_await WaitForSeconds{wait};
  }
}

void AdsManager::HideBanner() {
  CrashReporter::Breadcrumb("[AdsManager][HideBanner] enter");
  // A banner still loading has no marker and stays; if it is unwanted when it arrives, the
  // adapter's load handler calls ShowBanner(false) to remove it.
  if (!IsAdMob(currBannerLoaded)) return;
  CrashReporter::Breadcrumb("[AdsManager][HideBanner] destroy AdMob banner");
  GoogleAdMobAdsManager::DestroyBannerView();
  currBannerLoaded = "";
}

// ---- Interstitial ----

void AdsManager::ShowInterstitial() {
  AdsManager* self = instance_;
  if (!self) return;
  if (self->currInterstitialLoaded.empty()) {
    self->ForceRetryReloadInsterstitial();
    return;
  }
  const int now = Now();
  // A call that comes too early keeps the loaded advert for later. With a gap of 60 seconds after
  // a show at 1000, a call at 1059 returns and one at 1060 goes on.
  if (now - self->latestShownInterstitialInSeconds < GlobalValue::secondsBeforeShowNextInterstitial) return;
  self->latestShownInterstitialInSeconds = now;
  if (IsAdMob(self->currInterstitialLoaded)) {
    // Cleared before showing, so the advert is not used twice and the reload after its close is
    // not stopped by the marker.
    self->currInterstitialLoaded = "";
    GoogleAdMobAdsManager::ShowInterstitial();
  } else {
    self->ForceRetryReloadInsterstitial();
  }
}

void AdsManager::HandleOnInterstitialClosed() {
  isInterstitialShowing = false;
  if (instance_) instance_->ForceRetryReloadInsterstitial();
}

// ---- Rewarded video ----

bool AdsManager::HasRewardedVideo() {
  return instance_ && IsAdMob(instance_->currRewardedVideoLoaded) && GoogleAdMobAdsManager::HasRewardedVideo();
}

void AdsManager::ShowRewardedVideo() {
  isRewardedVideoShownComplete = false;
  isRewardedVideoPlaying = true;
  AdsManager* self = instance_;
  if (!self) {
    isRewardedVideoPlaying = false;
    return;
  }
  // When the show starts, isRewardedVideoPlaying stays true until the adapter's reward, close or
  // failure event clears it.
  if (IsAdMob(self->currRewardedVideoLoaded) && GoogleAdMobAdsManager::ShowRewardedVideo()) return;
  isRewardedVideoPlaying = false;
  self->ForceRetryReloadRewardedVideo();
}

void AdsManager::HandleRewardedVideoCloseEvent() {
  // isRewardedVideoShownComplete is not touched, so the game can still read the reward after the
  // close.
  isRewardedVideoPlaying = false;
  if (instance_) instance_->ForceRetryReloadRewardedVideo();
}

void AdsManager::CheckRewardedVideoRelatedButtons() {
  try {
    // A copy: a watcher may end its watch from its answer.
    if (!instance_) return;
    const std::vector<RewardedVideoWatcher*> watchers = instance_->watchers_;
    for (RewardedVideoWatcher* w : watchers) w->RewardedVideoReadinessChanged();
  } catch (...) {
    Log("[AdsManager][CheckRewardedVideoRelatedButtons] Exception occurred (non-fatal)");
  }
}

}  // namespace quorvel
