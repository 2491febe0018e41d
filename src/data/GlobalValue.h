#pragma once
// The game's fixed data: economy, advert and rate-us settings, level tables,
// colour pools, default profile colours, shop pools and packs, the saved-state
// key names and file names. Tables are built on first use and never change.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/AdsConfigData.h"
#include "data/LevelScoreForStars.h"
#include "data/ProfilePack.h"
#include "data/ProfilePictureColorSetting.h"
#include "data/ShopColorPack.h"

namespace quorvel {

class GlobalValue {
 public:
  // ---- Scalar settings ----
  static constexpr int basicModeLevelCount = 200;
  static constexpr int priceOfAddingSeconds = 3;
  static constexpr float secondsOfAddingSeconds = 30.0f;
  static constexpr int priceOfBrushS = 5;
  static constexpr int priceOfBrushM = 5;
  static constexpr int priceOfBrushL = 5;
  static constexpr int minPassedLevelCountToShowRateUs = 10;
  static constexpr int minPassedLevelCountToShowBanner = 4;
  static constexpr int minPassedLevelCountToShowInterstitial = 16;
  static constexpr int loadedBannerMaxRetryTimes = 3;
  static constexpr int loadedInterstitialMaxRetryTimes = 3;
  static constexpr int loadedRewardedVideoMaxRetryTimes = 3;
  static constexpr float secondsBeforeRefreshAds = 600.0f;
  static constexpr int retrySecondsForWaitingAdsConfig = 30;
  static constexpr int secondsBeforeShowNextInterstitial = 120;
  static constexpr int diamondAmountOfWatchingAds = 2;
  static constexpr int dailyLimitOfWatchingRewardedVideoToGetDiamonds = 30;
  static constexpr int retrySecondsForFetchingRemoteConfig = 15;
  static constexpr int defaultLevelMinForSendingFinishLevelEventToFlurry = -1;
  static constexpr int defaultLevelMaxForSendingFinishLevelEventToFlurry = -1;
  static constexpr int profileCount = 50;

  // Epoch of the app clock. It carries no time zone; the clock counts from midnight UTC.
  static constexpr std::chrono::sys_seconds timeBase{
      std::chrono::sys_days{std::chrono::year{2020} / std::chrono::October / 10}};

  // Colour of an empty board cell, channels r, g, b, a: white, fully transparent.
  static constexpr std::array<std::uint8_t, 4> defaultColor32{255, 255, 255, 0};

  // ---- Run-time flags, set from worker threads and polled by the main thread ----
  static inline std::atomic<bool> isReadyToUseFirebase{false};
  static inline std::atomic<bool> isReadyToUseFirebaseRemoteConfig{false};
  static inline std::atomic<bool> isRewardedVideoShownComplete{false};
  static inline std::atomic<bool> isRewardedVideoPlaying{false};
  static inline std::atomic<bool> isInterstitialShowing{false};

  // ---- Link and identity settings ----
  // Deployment settings: each has a placeholder default that the environment
  // variable named beside it replaces (read once, on first use).
  static const std::string& appName();                       // QUORVEL_APP_NAME
  static const std::string& appLinkAndroid();                // QUORVEL_APP_LINK_ANDROID
  static const std::string& appLinkBackupAndroid();          // QUORVEL_APP_LINK_BACKUP_ANDROID
  static const std::string& appLinkBackupIOS();              // QUORVEL_APP_LINK_BACKUP_IOS
  static const std::string& urlPrivacyPolicyAndroid();       // QUORVEL_URL_PRIVACY_POLICY_ANDROID
  static const std::string& urlBackupMyAndroidAppsPrefix();  // QUORVEL_URL_BACKUP_MY_ANDROID_APPS_PREFIX
  static const std::string& urlCompanyGames();               // QUORVEL_URL_COMPANY_GAMES
  static const std::string& urlFromQuorvelPostfix();         // QUORVEL_URL_FROM_QUORVEL_POSTFIX
  // URL-encoded store developer name (QUORVEL_ANDROID_DEVELOPER_NAME). The remote
  // configuration may replace it for the rest of the run; main thread only.
  static std::string androidDeveloperName();
  static void androidDeveloperName(const std::string& value);

  // The advert configuration used when neither a remote nor a stored one exists. Its
  // nine ad-unit ids are deployment settings: QUORVEL_AD_UNIT_BANNER_0 .. _2,
  // QUORVEL_AD_UNIT_INTERSTITIAL_0 .. _2 and QUORVEL_AD_UNIT_REWARDED_VIDEO_0 .. _2.
  static const AdsConfigData& defaultAdsConfigData();

  // ---- Level tables, indexed by the level number itself (entry 0 is a placeholder) ----
  // Passed-level count needed to play a level; 341 entries, only 1..200 are consulted.
  static const std::vector<int>& levelPassedReqArr();
  // 201 entries; entry 0 is 0/0/0.
  static const std::vector<LevelScoreForStars>& levelScoreForStars();
  // 201 entries; empty where a level pays no pack.
  static const std::vector<std::optional<ProfilePack>>& levelRewardProfilePack();
  // 201 entries; entry 0 is -1.
  static const std::vector<int>& levelRewardDiamondAmount();

  // ---- Colours ----
  // "#rrggbb" texts; colour 0 of each pool is owned from the start.
  static const std::vector<std::string>& userColorPool_S();
  static const std::vector<std::string>& userColorPool_M();
  static const std::vector<std::string>& userColorPool_L();
  // One row per profile picture (profileCount rows).
  static const std::vector<ProfilePictureColorSetting>& profilePictureDefaultColorSetting();

  // ---- Shop ----
  // Colour indices the main shop may offer as single brushes.
  static const std::vector<int>& shopColorPool_S();
  static const std::vector<int>& shopColorPool_M();
  static const std::vector<int>& shopColorPool_L();
  static const std::vector<ShopColorPack>& shopColorPackPool();
  static const std::vector<ProfilePack>& shopProfilePackPool();

  // ---- Preference-store keys ----
  static constexpr const char* passedLevelCount = "PassedLevelCount";
  static constexpr const char* basicModeLevelHighScore = "BasicModeLevelHighScore";
  static constexpr const char* profilePictureIndex = "ProfilePictureIndex";
  static constexpr const char* unlockedColorStatusS = "UnlockedColorStatusS";
  static constexpr const char* unlockedColorStatusM = "UnlockedColorStatusM";
  static constexpr const char* unlockedColorStatusL = "UnlockedColorStatusL";
  static constexpr const char* unlockedProfileStatus = "UnlockedProfileStatus";
  static constexpr const char* unlockedShopColorPackStatus = "UnlockedShopColorPackStatus";
  static constexpr const char* unlockedShopProfilePackStatus = "UnlockedShopProfilePackStatus";
  static constexpr const char* savedMainShopFreeBrushColorType = "SavedMainShopFreeBrushColorType";
  static constexpr const char* savedMainShopFreeBrushIndex = "SavedMainShopFreeBrushIndex";
  static constexpr const char* savedMainShopProfilePackIndex = "SavedMainShopProfilePackIndex";
  static constexpr const char* savedMainShopColorPackIndex = "SavedMainShopColorPackIndex";
  static constexpr const char* savedMainShopBrush_S_Index = "SavedMainShopBrush_S_Index";
  static constexpr const char* savedMainShopBrush_M_Index = "SavedMainShopBrush_M_Index";
  static constexpr const char* savedMainShopBrush_L_Index = "SavedMainShopBrush_L_Index";
  static constexpr const char* soundEnabled = "SoundEnabled";
  static constexpr const char* musicEnabled = "MusicEnabled";
  static constexpr const char* soundValue = "SoundValue";
  // The colour-vision assist: 0 off, 1 protan, 2 deutan, 3 tritan.
  static constexpr const char* colourAssist = "ColourAssist";
  static constexpr const char* musicValue = "MusicValue";
  static constexpr const char* timesPlayed = "TimesPlayed";
  static constexpr const char* diamondCount = "DiamondCount";
  static constexpr const char* hasShownRateUs = "HasShownRateUs";
  static constexpr const char* hasSelectedProfile = "HasSelectedProfile";
  static constexpr const char* hasColoredProfile = "HasColoredProfile";
  static constexpr const char* hasPlayedBasicModeLevel2 = "HasPlayedBasicModeLevel2";
  static constexpr const char* hasSeenLength4 = "HasSeenLength4";
  static constexpr const char* hasSeenLength3 = "HasSeenLength3";
  // The player closed the use-hint lesson without spending a hint: it does not come back.
  static constexpr const char* hasDismissedUseHintLesson = "HasDismissedUseHintLesson";
  static constexpr const char* hasShownAllLevelFinishedDialog = "HasShownAllLevelFinishedDialog";
  static constexpr const char* firstInstallTime = "FirstInstallTime";
  static constexpr const char* firstInstallAppVersion = "FirstInstallAppVersion";
  static constexpr const char* currentAppVersion = "CurrentAppVersion";
  static constexpr const char* userGroup = "UserGroup";
  static constexpr const char* lastGroupingVersion = "LastGroupingVersion";
  static constexpr const char* lastCheckDayPassedDateTime = "LastCheckDayPassedDateTime";
  static constexpr const char* currentMainShopItemsDateInt = "CurrentMainShopItemsDateInt";
  static constexpr const char* mainShopItemsNextUpdateUnixTimeMillisecondsStr =
      "MainShopItemsNextUpdateUnixTimeMillisecondsStr";
  static constexpr const char* hintCount = "HintCount";
  static constexpr const char* usedHintCount = "UsedHintCount";
  static constexpr const char* watchedRewardedVideoCountToday = "WatchedRewardedVideoCountToday";

  // ---- Files in the persistent folder (appended directly to the folder path) ----
  static constexpr const char* nameSavedAdsConfigDataFile = "/SavedAdsConfigData.txt";
  static constexpr const char* nameSavedProfilePictureColorSettingData = "/SavedProfilePictureColorSettingData.txt";
};

}  // namespace quorvel
