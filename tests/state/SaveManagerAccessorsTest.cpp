/*
 * Checks the plain accessors of SaveManager against the preference store beneath them. Tables pair
 * a store key with a getter, a setter and a default, and a loop takes the rows through the same
 * steps. Getter and setter share one name, and the function pointer type of the field picks the
 * overload: int (*)() takes the getter, void (*)(int) the setter. Whether a setter also writes to
 * disk is seen through a second store opened on the same folder. The first and last tests cover
 * the state before anything is stored and after everything is deleted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "data/GlobalValue.h"
#include "state/SaveManager.h"
#include "FreshDataFolder.h"

namespace quorvel {
namespace {

using SaveManagerAccessors = FreshDataFolder;

TEST_F(SaveManagerAccessors, FreshFolderReadsTheFreshInstallState) {
  EXPECT_EQ(SaveManager::PassedLevelCount(), 0);
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore(), std::vector<int>(201, -1));
  EXPECT_EQ(SaveManager::HintCount(), 3);
  EXPECT_EQ(SaveManager::UsedHintCount(), 0);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_EQ(SaveManager::PlayCount(), 0);
  EXPECT_EQ(SaveManager::WatchedRewardedVideoCountToday(), 0);

  std::vector<bool> onlyFirst(86, false);
  onlyFirst[0] = true;
  // With nothing stored, entry 0 of the colour and profile arrays still reads as unlocked; the two
  // shop pack arrays further down have no such entry.
  EXPECT_EQ(SaveManager::UnlockedColor_S(), onlyFirst);
  onlyFirst.assign(93, false);
  onlyFirst[0] = true;
  EXPECT_EQ(SaveManager::UnlockedColor_M(), onlyFirst);
  onlyFirst.assign(92, false);
  onlyFirst[0] = true;
  EXPECT_EQ(SaveManager::UnlockedColor_L(), onlyFirst);
  onlyFirst.assign(50, false);
  onlyFirst[0] = true;
  EXPECT_EQ(SaveManager::ProfileUnlockStatus(), onlyFirst);
  EXPECT_EQ(SaveManager::ProfilePictureIndex(), 0);
  EXPECT_EQ(SaveManager::UnlockedShopColorPack(), std::vector<bool>(14, false));
  EXPECT_EQ(SaveManager::UnlockedShopProfilePack(), std::vector<bool>(10, false));

  EXPECT_TRUE(SaveManager::SoundEnabled());
  EXPECT_TRUE(SaveManager::MusicEnabled());
  EXPECT_FLOAT_EQ(SaveManager::SavedSoundValue(), 1.0f);
  EXPECT_FLOAT_EQ(SaveManager::SavedMusicValue(), 0.5f);

  EXPECT_EQ(SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(), "-1");
  EXPECT_EQ(SaveManager::CurrentMainShopItemsDateInt(), -1);
  EXPECT_EQ(SaveManager::SavedMainShopFreeBrushColorType(), 0);

  EXPECT_FALSE(SaveManager::HasShownRateUs());
  EXPECT_FALSE(SaveManager::HasSelectedProfile());
  EXPECT_FALSE(SaveManager::HasColoredProfile());
  EXPECT_FALSE(SaveManager::HasPlayedBasicModeLevel2());
  EXPECT_FALSE(SaveManager::HasShownAllLevelFinishedDialog());
  EXPECT_EQ(SaveManager::FirstInstallTime(), "");
  EXPECT_EQ(SaveManager::CurrentAppVersion(), "");

  EXPECT_EQ(SaveManager::AllProfileColorSetting().profileColorSetting,
            GlobalValue::profilePictureDefaultColorSetting());

  // Reading wrote nothing: no key, no preference file, no colour file.
  EXPECT_EQ(DumpJson(Store().ToJson()), R"({"ints":{},"floats":{},"strings":{}})");
  EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

// Names the keys whose getter replaces a negative stored value with its default. With -123456
// stored, HintCount reads 3, while CurrentMainShopItemsDateInt is not listed and reads -123456. A
// new row for a count needs its key here too, or the read-back check expects the raw number.
bool IsCount(const std::string& key) {
  return key == "PassedLevelCount" || key == "TimesPlayed" || key == "DiamondCount" || key == "HintCount" ||
         key == "UsedHintCount" || key == "WatchedRewardedVideoCountToday";
}

TEST_F(SaveManagerAccessors, IntegersKeepTheirKeyDefaultAndFlushRule) {
  // The key is spelled out because it need not match the accessor: PlayCount stores under
  // TimesPlayed and Diamond under DiamondCount. Renaming a key would leave values already saved
  // under the old one unread.
  struct Row {
    const char* key;
    int (*get)();
    void (*set)(int);
    int defaultValue;
    // True when the setter itself writes the preference file; otherwise the value waits in memory
    // for a later save.
    bool flushes;
  };
  const Row rows[] = {
      {"PassedLevelCount", &SaveManager::PassedLevelCount, &SaveManager::PassedLevelCount, 0, false},
      {"ProfilePictureIndex", &SaveManager::ProfilePictureIndex, &SaveManager::ProfilePictureIndex, 0, true},
      {"SavedMainShopFreeBrushColorType", &SaveManager::SavedMainShopFreeBrushColorType,
       &SaveManager::SavedMainShopFreeBrushColorType, 0, false},
      {"SavedMainShopFreeBrushIndex", &SaveManager::SavedMainShopFreeBrushIndex,
       &SaveManager::SavedMainShopFreeBrushIndex, 0, false},
      {"SavedMainShopProfilePackIndex", &SaveManager::SavedMainShopProfilePackIndex,
       &SaveManager::SavedMainShopProfilePackIndex, 0, false},
      {"SavedMainShopColorPackIndex", &SaveManager::SavedMainShopColorPackIndex,
       &SaveManager::SavedMainShopColorPackIndex, 0, false},
      {"SavedMainShopBrush_S_Index", &SaveManager::SavedMainShopBrush_S_Index,
       &SaveManager::SavedMainShopBrush_S_Index, 0, false},
      {"SavedMainShopBrush_M_Index", &SaveManager::SavedMainShopBrush_M_Index,
       &SaveManager::SavedMainShopBrush_M_Index, 0, false},
      {"SavedMainShopBrush_L_Index", &SaveManager::SavedMainShopBrush_L_Index,
       &SaveManager::SavedMainShopBrush_L_Index, 0, false},
      {"TimesPlayed", &SaveManager::PlayCount, &SaveManager::PlayCount, 0, true},
      {"DiamondCount", &SaveManager::Diamond, &SaveManager::Diamond, 0, true},
      {"CurrentMainShopItemsDateInt", &SaveManager::CurrentMainShopItemsDateInt,
       &SaveManager::CurrentMainShopItemsDateInt, -1, true},
      {"HintCount", &SaveManager::HintCount, &SaveManager::HintCount, 3, true},
      {"UsedHintCount", &SaveManager::UsedHintCount, &SaveManager::UsedHintCount, 0, false},
      {"WatchedRewardedVideoCountToday", &SaveManager::WatchedRewardedVideoCountToday,
       &SaveManager::WatchedRewardedVideoCountToday, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // Starts the row with no key and no file, so the default and the flush check depend on this
    // row alone.
    ResetStore();
    EXPECT_EQ(row.get(), row.defaultValue);
    // Any value is stored as given, a negative count included; a count reads it back
    // as its default.
    row.set(-123456);
    EXPECT_EQ(Store().GetInt(row.key, 0), -123456);
    EXPECT_EQ(row.get(), IsCount(row.key) ? row.defaultValue : -123456);
    // OnDisk loads the file into a second store, so a value held only in memory is missing there:
    // false for UsedHintCount, true for HintCount.
    EXPECT_EQ(OnDisk().HasKey(row.key), row.flushes);
    // Never cached: a change under the accessor is seen at once.
    Store().SetInt(row.key, 77);
    // 77 is inside the range of all rows, the 0 to 200 of PassedLevelCount included, so it must
    // come back unchanged.
    EXPECT_EQ(row.get(), 77);
  }
}

TEST_F(SaveManagerAccessors, CountsOutsideTheirRangeReadAsTheDefault) {
  struct Row {
    const char* key;
    int (*get)();
    int stored;
    int expected;
  };
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // PassedLevelCount is the one key here with an upper limit: 200 is kept and 201 gives 0, not
  // 200, so a bad value is replaced, not clamped. Diamond accepts the largest int. A stored
  // HintCount of 0 is a real value and must not turn into the default 3.
  const Row rows[] = {
      {"PassedLevelCount", &SaveManager::PassedLevelCount, 200, 200},
      {"PassedLevelCount", &SaveManager::PassedLevelCount, 201, 0},
      {"PassedLevelCount", &SaveManager::PassedLevelCount, kMax, 0},
      {"PassedLevelCount", &SaveManager::PassedLevelCount, -1, 0},
      {"DiamondCount", &SaveManager::Diamond, kMax, kMax},
      {"DiamondCount", &SaveManager::Diamond, kMin, 0},
      {"HintCount", &SaveManager::HintCount, -5, 3},
      {"HintCount", &SaveManager::HintCount, 0, 0},
      {"UsedHintCount", &SaveManager::UsedHintCount, -1, 0},
      {"TimesPlayed", &SaveManager::PlayCount, kMin, 0},
      {"WatchedRewardedVideoCountToday", &SaveManager::WatchedRewardedVideoCountToday, -3, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.key) + " = " + std::to_string(row.stored));
    Store().SetInt(row.key, row.stored);
    EXPECT_EQ(row.get(), row.expected);
  }
}

TEST_F(SaveManagerAccessors, FlagsAreTrueOnlyForStoredOne) {
  struct Row {
    const char* key;
    bool (*get)();
    void (*set)(bool);
    bool defaultValue;
    bool flushes;
  };
  const Row rows[] = {
      {"SoundEnabled", &SaveManager::SoundEnabled, &SaveManager::SoundEnabled, true, true},
      {"MusicEnabled", &SaveManager::MusicEnabled, &SaveManager::MusicEnabled, true, true},
      {"HasShownRateUs", &SaveManager::HasShownRateUs, &SaveManager::HasShownRateUs, false, true},
      {"HasSelectedProfile", &SaveManager::HasSelectedProfile, &SaveManager::HasSelectedProfile, false, false},
      {"HasColoredProfile", &SaveManager::HasColoredProfile, &SaveManager::HasColoredProfile, false, false},
      {"HasPlayedBasicModeLevel2", &SaveManager::HasPlayedBasicModeLevel2, &SaveManager::HasPlayedBasicModeLevel2,
       false, true},
      {"HasSeenLength4", &SaveManager::HasSeenLength4, &SaveManager::HasSeenLength4, false, false},
      {"HasSeenLength3", &SaveManager::HasSeenLength3, &SaveManager::HasSeenLength3, false, false},
      {"HasShownAllLevelFinishedDialog", &SaveManager::HasShownAllLevelFinishedDialog,
       &SaveManager::HasShownAllLevelFinishedDialog, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    ResetStore();
    EXPECT_EQ(row.get(), row.defaultValue);
    // Sets the opposite of the default, since storing the default would read the same as an absent
    // key.
    row.set(!row.defaultValue);
    // The setter does not write -9, so that fallback exposes a missing key.
    EXPECT_EQ(Store().GetInt(row.key, -9), row.defaultValue ? 0 : 1);
    EXPECT_EQ(row.get(), !row.defaultValue);
    EXPECT_EQ(OnDisk().HasKey(row.key), row.flushes);
    row.set(row.defaultValue);
    EXPECT_EQ(Store().GetInt(row.key, -9), row.defaultValue ? 1 : 0);

    // Anything but 1 is false, even for SoundEnabled with its default of true: the default applies
    // to an absent key, not to an odd value. Flag arrays differ, as there a stored 5 counts as
    // true.
    for (int stored : {2, -1, 0}) {
      Store().SetInt(row.key, stored);
      EXPECT_FALSE(row.get()) << "stored " << stored;
    }
    Store().SetInt(row.key, 1);
    EXPECT_TRUE(row.get());
  }
}

TEST_F(SaveManagerAccessors, TextsAndFloats) {
  struct TextRow {
    const char* key;
    std::string (*get)();
    void (*set)(const std::string&);
    const char* defaultValue;
    bool flushes;
  };
  const TextRow texts[] = {
      {"FirstInstallTime", &SaveManager::FirstInstallTime, &SaveManager::FirstInstallTime, "", false},
      {"FirstInstallAppVersion", &SaveManager::FirstInstallAppVersion, &SaveManager::FirstInstallAppVersion, "",
       false},
      {"CurrentAppVersion", &SaveManager::CurrentAppVersion, &SaveManager::CurrentAppVersion, "", true},
      {"LastCheckDayPassedDateTime", &SaveManager::LastCheckDayPassedDateTime,
       &SaveManager::LastCheckDayPassedDateTime, "", true},
      {"MainShopItemsNextUpdateUnixTimeMillisecondsStr", &SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr,
       &SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr, "-1", false},
  };
  for (const TextRow& row : texts) {
    SCOPED_TRACE(row.key);
    ResetStore();
    EXPECT_EQ(row.get(), row.defaultValue);
    // The bar separates entries in stored arrays and the quote needs escaping in JSON, but a plain
    // text must come back unchanged.
    row.set("1700000000000|\"x\"");
    EXPECT_EQ(Store().GetString(row.key), "1700000000000|\"x\"");
    EXPECT_EQ(row.get(), "1700000000000|\"x\"");
    EXPECT_EQ(OnDisk().HasKey(row.key), row.flushes);
  }

  struct FloatRow {
    const char* key;
    float (*get)();
    void (*set)(float);
    float defaultValue;
  };
  const FloatRow floats[] = {
      {"SoundValue", &SaveManager::SavedSoundValue, &SaveManager::SavedSoundValue, 1.0f},
      {"MusicValue", &SaveManager::SavedMusicValue, &SaveManager::SavedMusicValue, 0.5f},
  };
  for (const FloatRow& row : floats) {
    SCOPED_TRACE(row.key);
    ResetStore();
    EXPECT_FLOAT_EQ(row.get(), row.defaultValue);
    row.set(0.3f);
    // 0.3 has no exact binary form, so the check allows a few units in the last place; the
    // fallback of -1 shows a missing key.
    EXPECT_FLOAT_EQ(Store().GetFloat(row.key, -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(row.get(), 0.3f);
    EXPECT_FALSE(OnDisk().HasKey(row.key));
  }
}

TEST_F(SaveManagerAccessors, SaveAllAndDeleteAllSavedValues) {
  SaveManager::PassedLevelCount(12);
  // Neither this setter nor the one before it touches the file, so what appears on disk afterwards
  // must come from SaveAll.
  SaveManager::UnlockedShopColorPack(std::vector<bool>(14, true));
  EXPECT_FALSE(OnDisk().HasKey("PassedLevelCount"));
  SaveManager::SaveAll();
  EXPECT_EQ(OnDisk().GetInt("PassedLevelCount"), 12);
  EXPECT_TRUE(OnDisk().HasKey("UnlockedShopColorPackStatus"));

  SaveManager::Diamond(40);
  ProfilePictureColorSetting painted({5}, {6}, {7});
  SaveManager::SetProfilePictureColorSettingByIndex(0, painted);
  const int group = SaveManager::GetUserGroup(12, false);
  // The group must be in the store at this point, or its absence after the delete would prove
  // nothing.
  ASSERT_EQ(group, Store().GetInt("UserGroup", -1));

  // Clears the store and its file in one call; no SaveAll follows before the disk is read.
  SaveManager::DeleteAllSavedValues();
  EXPECT_EQ(SaveManager::PassedLevelCount(), 0);
  EXPECT_EQ(SaveManager::Diamond(), 0);
  EXPECT_EQ(SaveManager::UnlockedShopColorPack(), std::vector<bool>(14, false));
  EXPECT_FALSE(Store().HasKey("UserGroup"));
  EXPECT_EQ(DumpJson(OnDisk().ToJson()), R"({"ints":{},"floats":{},"strings":{}})");
  // The files and this run's group stay.
  EXPECT_EQ(SaveManager::GetProfilePictureColorSettingByIndex(0), painted);
  // The current group is kept outside the store and so survives the delete, which is also why the
  // fixture sets it to -1 before and after a test.
  EXPECT_EQ(SaveManager::CurrentUserGroup(), group);
}

}  // namespace
}  // namespace quorvel
