#pragma once
// The saved state: typed accessors over the preference store and the profile
// colour file. Nothing is cached (the user group aside): every read goes to the
// store or the file, and arrays are decoded afresh on each read.
#include <cstdint>
#include <string>
#include <vector>

#include "data/ProfilePictureColorSetting.h"
#include "state/AllProfilePictureColorSetting.h"

namespace quorvel {

class SaveManager {
 public:
  // ---- Progress ----
  static int PassedLevelCount();
  static void PassedLevelCount(int value);
  // Indexed by level number, basicModeLevelCount + 1 entries, -1 = never scored.
  static std::vector<int> BasicModeLevelHighScore();
  static void BasicModeLevelHighScore(const std::vector<int>& value);
  static int PlayCount();
  static void PlayCount(int value);  // flushes

  // ---- Currencies ----
  static int Diamond();
  static void Diamond(int value);  // flushes
  static int HintCount();
  static void HintCount(int value);  // flushes
  static int UsedHintCount();
  static void UsedHintCount(int value);
  static int WatchedRewardedVideoCountToday();
  static void WatchedRewardedVideoCountToday(int value);

  // ---- Unlocks; entry 0 of the colour and profile arrays always reads true ----
  static std::vector<bool> UnlockedColor_S();
  static void UnlockedColor_S(const std::vector<bool>& value);
  static std::vector<bool> UnlockedColor_M();
  static void UnlockedColor_M(const std::vector<bool>& value);
  static std::vector<bool> UnlockedColor_L();
  static void UnlockedColor_L(const std::vector<bool>& value);
  static std::vector<bool> ProfileUnlockStatus();
  static void ProfileUnlockStatus(const std::vector<bool>& value);
  static std::vector<bool> UnlockedShopColorPack();
  static void UnlockedShopColorPack(const std::vector<bool>& value);
  static std::vector<bool> UnlockedShopProfilePack();
  static void UnlockedShopProfilePack(const std::vector<bool>& value);

  // ---- Profile ----
  static int ProfilePictureIndex();
  static void ProfilePictureIndex(int value);  // flushes

  // ---- Main shop of the day ----
  static int SavedMainShopFreeBrushColorType();
  static void SavedMainShopFreeBrushColorType(int value);
  static int SavedMainShopFreeBrushIndex();
  static void SavedMainShopFreeBrushIndex(int value);
  static int SavedMainShopProfilePackIndex();
  static void SavedMainShopProfilePackIndex(int value);
  static int SavedMainShopColorPackIndex();
  static void SavedMainShopColorPackIndex(int value);
  static int SavedMainShopBrush_S_Index();
  static void SavedMainShopBrush_S_Index(int value);
  static int SavedMainShopBrush_M_Index();
  static void SavedMainShopBrush_M_Index(int value);
  static int SavedMainShopBrush_L_Index();
  static void SavedMainShopBrush_L_Index(int value);
  static int CurrentMainShopItemsDateInt();
  static void CurrentMainShopItemsDateInt(int value);  // flushes
  // Decimal milliseconds since the Unix epoch; "-1" = refresh at once.
  static std::string MainShopItemsNextUpdateUnixTimeMillisecondsStr();
  static void MainShopItemsNextUpdateUnixTimeMillisecondsStr(const std::string& value);

  // ---- Sound settings (SoundBase reads and writes them through these) ----
  static bool SoundEnabled();
  static void SoundEnabled(bool value);  // flushes
  static bool MusicEnabled();
  static void MusicEnabled(bool value);  // flushes
  static float SavedSoundValue();
  static void SavedSoundValue(float value);
  static float SavedMusicValue();
  static void SavedMusicValue(float value);
  // The colour-vision assist, 0 (off) to 3; anything else reads as 0.
  static int ColourAssist();
  static void ColourAssist(int value);  // flushes

  // ---- One-time flags ----
  static bool HasShownRateUs();
  static void HasShownRateUs(bool value);  // flushes
  static bool HasSelectedProfile();
  static void HasSelectedProfile(bool value);
  static bool HasColoredProfile();
  static void HasColoredProfile(bool value);
  static bool HasPlayedBasicModeLevel2();
  static void HasPlayedBasicModeLevel2(bool value);  // flushes
  static bool HasSeenLength4();
  static void HasSeenLength4(bool value);
  static bool HasSeenLength3();
  static void HasSeenLength3(bool value);
  static bool HasDismissedUseHintLesson();
  static void HasDismissedUseHintLesson(bool value);
  static bool HasShownAllLevelFinishedDialog();
  static void HasShownAllLevelFinishedDialog(bool value);  // flushes

  // ---- Install and version facts ----
  static std::string FirstInstallTime();
  static void FirstInstallTime(const std::string& value);
  static std::string FirstInstallAppVersion();
  static void FirstInstallAppVersion(const std::string& value);
  static std::string CurrentAppVersion();
  static void CurrentAppVersion(const std::string& value);  // flushes
  static std::string LastCheckDayPassedDateTime();
  static void LastCheckDayPassedDateTime(const std::string& value);  // flushes

  // ---- Arrays stored as "|"-joined text; the setters do not flush ----
  static std::vector<int> getIntArray(const std::string& key, int defaultValue, int defaultSize);
  static void setIntArray(const std::string& key, const std::vector<int>& value);
  static std::vector<bool> getBoolArray(const std::string& key, bool defaultValue, int defaultSize);
  static void setBoolArray(const std::string& key, const std::vector<bool>& value);

  // ---- Whole store ----
  static void SaveAll();
  // Back to the fresh-install state of the store; the files are left alone.
  static void DeleteAllSavedValues();

  // ---- User group ----
  // This installation's group among groupNum equal groups (1 to 12), stable across
  // runs; with forceRegroup, drawn again once after each change of the app's version.
  static int GetUserGroup(int groupNum, bool forceRegroup);
  // The group determined in this run, -1 until GetUserGroup has found one.
  static int CurrentUserGroup();
  static void CurrentUserGroup(int value);
  // Fixes the draw of GetUserGroup (the --seed option and tests).
  static void SeedUserGroupRandom(std::uint64_t seed);

  // ---- Profile colour file ----
  // Never fails: a missing or empty file gives the defaults silently, a broken one
  // the defaults with a log line; a shorter list is completed with default rows.
  static AllProfilePictureColorSetting AllProfileColorSetting();
  static void AllProfileColorSetting(const AllProfilePictureColorSetting& value);
  static ProfilePictureColorSetting GetProfilePictureColorSettingByIndex(int pIndex);
  static void SetProfilePictureColorSettingByIndex(int pIndex, const ProfilePictureColorSetting& pColorSetting);

 private:
  static inline int currentUserGroup_ = -1;
};

}  // namespace quorvel
