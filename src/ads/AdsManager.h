#pragma once
// Decides when adverts are requested, refreshed, retried and shown: at most one
// loaded advert of each format, loaded along the waterfalls of the active advert
// configuration; stale or used adverts reloaded, interstitials spaced, the banner
// refreshed on a fixed period. It talks to the network only through the adapter.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/AdsConfigData.h"
#include "data/GlobalValue.h"
#include "platform/Behaviour.h"

namespace quorvel {

// What the scheduler reads of the app: its clock in seconds and the remote value of
// a key ("" for none).
class AdsEnvironment {
 public:
  virtual ~AdsEnvironment() = default;
  virtual int Now() const = 0;
  virtual std::string RemoteValue(const std::string& key) const = 0;
};

// Told on the main thread whenever a rewarded video's load ends (ready or not).
class RewardedVideoWatcher {
 public:
  virtual ~RewardedVideoWatcher() = default;
  virtual void RewardedVideoReadinessChanged() = 0;
};

class AdsManager : public Behaviour {
 public:
  // The app's clock and the cloud backend's remote values.
  AdsManager();
  explicit AdsManager(const AdsEnvironment& environment);
  ~AdsManager() override;

  static AdsManager* instance() { return instance_; }
  void Start() override;

  // ---- Configuration ----
  std::optional<AdsConfigData> adsConfigData;
  bool isRemoteAdsConfigSync = false;
  static inline std::string AdsConfigLocalPath;
  // The stored copy, or the default configuration.
  static std::optional<AdsConfigData> SavedAdsConfigData();
  static void SavedAdsConfigData(const std::optional<AdsConfigData>& value);
  void refrectRemoteConfigAdsSetting();
  static bool isCurrentAppVersionValidWithWaterfallItem(const AdsConfigDataWaterfallCell& wCell);

  // ---- Scheduling state ----
  std::string currBannerLoaded;
  std::string currInterstitialLoaded;
  std::string currRewardedVideoLoaded;
  bool isBannerNeedToShow = false;
  int indexOfWaterfall_Banner = 0;
  int indexOfWaterfall_Interstitial = 0;
  int indexOfWaterfall_RewardedVideo = 0;
  int loadedBannerRetryTimes = GlobalValue::loadedBannerMaxRetryTimes;
  int loadedInterstitialRetryTimes = GlobalValue::loadedInterstitialMaxRetryTimes;
  int loadedRewardedVideoRetryTimes = GlobalValue::loadedRewardedVideoMaxRetryTimes;
  TaskHandle runningRefreshBannerTask;
  TaskHandle runningWaitAdsConfigDataToCheckAdsStatusTask;

  // Polled by the game every frame; written on the main thread only.
  static inline std::atomic<bool>& isRewardedVideoShownComplete = GlobalValue::isRewardedVideoShownComplete;
  static inline std::atomic<bool>& isRewardedVideoPlaying = GlobalValue::isRewardedVideoPlaying;
  static inline std::atomic<bool>& isInterstitialShowing = GlobalValue::isInterstitialShowing;
  // The app clock's seconds of the last loads and the last interstitial shown.
  int latestLoadedInterstitialInSeconds = 0;
  int latestLoadedRewardedVideoInSeconds = 0;
  int latestShownInterstitialInSeconds = 0;

  // ---- What the game and the shop call ----
  void CheckRefreshAds();
  static void ShowBanner(bool show);
  static void ShowInterstitial();
  static bool HasRewardedVideo();
  static void ShowRewardedVideo();
  static void CheckRewardedVideoRelatedButtons();

  // ---- What the adapter calls ----
  static void HandleOnInterstitialClosed();
  static void HandleRewardedVideoCloseEvent();
  static void DelayRetryReloadBanner(float delayTime, bool waterfallRetry);
  static void DelayRetryReloadInterstitial(float delayTime, bool waterfallRetry);
  static void DelayRetryReloadRewardedVideo(float delayTime, bool waterfallRetry);
  void ForceRetryReloadInsterstitial();
  void ForceRetryReloadRewardedVideo();

  // ---- Internal steps (public for the tests that walk them) ----
  void InitializeAdsDefaultSetting();
  void CheckAdsStatus();
  void waitAdsConfigDataToCheckAdsStatus();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardedVideo();
  void DestroyCurrentInterstitial();
  void DestroyCurrentRewardedVideo();
  void HideBanner();
  void RunRefreshBannerCor();

  // ---- The app clock, the app's version, the rewarded video's watchers ----
  static int Now();
  static inline std::string appVersion = QUORVEL_VERSION;
  // The game's shops and offers while they exist; each must Unwatch before it goes.
  void Watch(RewardedVideoWatcher& watcher);
  void Unwatch(RewardedVideoWatcher& watcher);
  // The "ads" section of the state dump.
  Json DumpState() const;
  // Forgets the class-wide flags and the stored configuration's path (a fresh run, for tests).
  static void ResetClassState();

 private:
  enum class Format { Banner, Interstitial, RewardedVideo };
  struct FormatState {
    std::string& loaded;
    int& index;
    int& retryTimes;
    int maxRetryTimes;
    const std::vector<AdsConfigDataWaterfallCell>* waterfall;
  };
  FormatState StateOf(Format f);
  void Request(Format f);
  void SendRequest(Format f, const std::string& adUnitId);
  static void DelayRetryReload(Format f, float delayTime, bool waterfallRetry);
  Task delayCheckRemoteConfig();
  Task waitAdsConfigDataToCheckAdsStatusCor();
  Task refreshBannerCor();

  static inline AdsManager* instance_ = nullptr;
  const AdsEnvironment& environment_;
  std::vector<RewardedVideoWatcher*> watchers_;
  bool duplicate_ = false;
};

}  // namespace quorvel
