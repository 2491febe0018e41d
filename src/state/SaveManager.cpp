/*
 * Keeps the player's saved state in two places: a preference store for scalars and "|"-joined
 * arrays, and a JSON file for the painted profile pictures. The typed accessors go through small
 * helpers that catch standard exceptions, log them and fall back to the default given for the key.
 * Setters differ in whether they flush; a value set without a flush waits in the store for a later
 * flushing setter or SaveAll. The user group is drawn once, stored as a unit number and then held
 * in memory for the run. Changing one picture's colours reads the whole record, replaces one row
 * and writes the record back, unless the existing file cannot be read.
 */
#include "state/SaveManager.h"

#include <chrono>
#include <exception>
#include <limits>
#include <optional>
#include <random>
#include <exception>
#include <string_view>

#include "data/GlobalValue.h"
#include "platform/base/Log.h"
#include "platform/base/PersistentFolder.h"
#include "platform/PreferenceStore.h"
#include "platform/base/SaveStatus.h"
#include "state/Utility.h"

namespace quorvel {
namespace {

// Passed as the default when an array is read, so getting it back means the key is absent. An
// empty string could not serve for this, because EncodeArray stores an empty array as empty text.
constexpr const char* kDefaultArrayMarker = "[Default]";

PreferenceStore& Store() { return PreferenceStore::Get(); }

void LogException(const char* operation, const std::exception& e) {
  Log(std::string("[SaveManager][") + operation + "] Exception occurred: " + e.what());
}

// ---- Scalar kinds. The store itself cannot fail; only allocation can throw here. ----

int ReadInt(const char* key, int defaultValue) {
  // A failed read gives the same result as an absent key, so callers cannot tell the two apart
  // except by the log.
  try {
    return Store().GetInt(key, defaultValue);
  } catch (const std::exception& e) {
    LogException("ReadInt", e);
    return defaultValue;
  }
}

// With flush false the value is set in the store but not yet written out. The flush takes no key,
// so it also carries values that earlier setters left waiting.
void WriteInt(const char* key, int value, bool flush) {
  try {
    Store().SetInt(key, value);
    if (flush) Store().Flush();
  } catch (const std::exception& e) {
    LogException("WriteInt", e);
  }
}

// A count read back outside [low, high] (a hand-edited or damaged file) is the key's
// default: a negative pass count would lock every level, a huge one overflow the next win.
int ReadCount(const char* key, int defaultValue, int low, int high = std::numeric_limits<int>::max()) {
  const int v = ReadInt(key, defaultValue);
  // A value out of range is replaced, not clamped: with default 0 and high 50, a stored 51 reads
  // as 0, not 50. Both bounds themselves are accepted.
  return v < low || v > high ? defaultValue : v;
}

// A flag is true only when the stored integer is exactly 1.
bool ReadFlag(const char* key, bool defaultValue) { return ReadInt(key, defaultValue ? 1 : 0) == 1; }

void WriteFlag(const char* key, bool value, bool flush) { WriteInt(key, value ? 1 : 0, flush); }

float ReadFloat(const char* key, float defaultValue) {
  try {
    return Store().GetFloat(key, defaultValue);
  } catch (const std::exception& e) {
    LogException("ReadFloat", e);
    return defaultValue;
  }
}

// The value is stored as given, with no range check here or in ReadFloat; keeping it in range is
// up to the caller.
void WriteFloat(const char* key, float value, bool flush) {
  try {
    Store().SetFloat(key, value);
    if (flush) Store().Flush();
  } catch (const std::exception& e) {
    LogException("WriteFloat", e);
  }
}

// defaultValue must not be null, since the failure path builds a std::string from it.
std::string ReadText(const char* key, const char* defaultValue) {
  try {
    return Store().GetString(key, defaultValue);
  } catch (const std::exception& e) {
    LogException("ReadText", e);
    return defaultValue;
  }
}

void WriteText(const char* key, const std::string& value, bool flush) {
  try {
    Store().SetString(key, value);
    if (flush) Store().Flush();
  } catch (const std::exception& e) {
    LogException("WriteText", e);
  }
}

// ---- Arrays ----

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Decimal signed 32-bit integer: optional sign, white space around allowed.
std::optional<int> ParseInt32(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // At most one sign is taken, and it must touch the digits: "+-5" and "- 5" both fail in the
  // digit loop below.
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches text that was empty or blank, and also a sign with nothing after it.
  if (text.empty()) return std::nullopt;
  constexpr std::int64_t kLimit = 2147483648LL;  // magnitude of the lowest int
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    // Checking after each digit keeps the 64-bit magnitude from overflowing on long input: the
    // largest value reached before a return is 2147483648 * 10 + 9.
    if (magnitude > kLimit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  // The magnitude limit admits 2147483648 for the sake of the negative side, so "-2147483648"
  // parses while "2147483648" is turned away here.
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<int>(value);
}

// Every piece between "|", empty ones included (the empty text is one empty piece).
std::vector<std::string_view> SplitPieces(std::string_view text) {
  // The pieces are views into the caller's text, which must outlive them.
  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t bar = text.find('|');
    // Without a further bar, bar is npos and substr takes the whole rest. "1||3" gives "1", "" and
    // "3"; "5|" gives "5" and "".
    pieces.push_back(text.substr(0, bar));
    if (bar == std::string_view::npos) return pieces;
    text.remove_prefix(bar + 1);
  }
}

// Reads a "|"-joined array and decodes it piece by piece. defaultSize is a minimum, not an exact
// length: shorter data is padded with defaultValue, longer data is returned whole. With
// getIntArray's decoder, default -1 and size 4, "4|x" becomes {4, -1, -1, -1}. Empty stored text
// still counts as one piece.
template <typename T, typename Decode>
std::vector<T> DecodeArray(const char* operation, const std::string& key, T defaultValue, int defaultSize,
                           Decode decode) {
  // A negative size becomes 0 before the cast; converted directly to size_t it would ask for an
  // enormous vector.
  const size_t size = defaultSize > 0 ? static_cast<size_t>(defaultSize) : 0;
  try {
    // The text needs its own local variable because the pieces decoded below point into it.
    const std::string text = Store().GetString(key, kDefaultArrayMarker);
    if (text == kDefaultArrayMarker) return std::vector<T>(size, defaultValue);
    std::vector<T> values;
    for (std::string_view piece : SplitPieces(text)) values.push_back(decode(piece));
    if (values.size() < size) values.resize(size, defaultValue);
    return values;
  } catch (const std::exception& e) {
    // Entries decoded before the exception are dropped, so the caller gets either the full array
    // or pure defaults.
    LogException(operation, e);
    return std::vector<T>(size, defaultValue);
  }
}

// Joins the encoded entries with "|", the form DecodeArray splits: {4, -1, 7} is stored as
// "4|-1|7". Entries must not contain a bar themselves, which holds for the integers and the "1" or
// "0" written here. The store is touched once the text is complete, so an exception while building
// it leaves the old value in place.
template <typename T, typename Encode>
void EncodeArray(const char* operation, const std::string& key, const std::vector<T>& value, Encode encode) {
  try {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) text += '|';
      text += encode(value[i]);
    }
    Store().SetString(key, text);
  } catch (const std::exception& e) {
    LogException(operation, e);
  }
}

// Colour 0 of each pool and picture 0 are always owned; the forced entry is not written back.
std::vector<bool> UnlockArray(const char* key, size_t size) {
  // Entries absent from the stored text read as locked. The empty check below matters when size is
  // 0 and nothing is stored, since values[0] would then be out of bounds.
  std::vector<bool> values = SaveManager::getBoolArray(key, false, static_cast<int>(size));
  if (!values.empty()) values[0] = true;
  return values;
}

// ---- User group ----

constexpr int kGroupUnitCount = 12;

// Joins two 32-bit draws into one 64-bit seed. std::random_device may throw when no random source
// is available; the clock then supplies the seed.
std::uint64_t InitialSeed() {
  try {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  } catch (const std::exception&) {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
}

std::mt19937_64& GroupRandom() {
  // Created and seeded at first use, then shared by later draws. SeedUserGroupRandom reseeds this
  // same engine.
  static std::mt19937_64 random(InitialSeed());
  return random;
}

std::string AppVersion() { return QUORVEL_VERSION; }

// Units below group 0 (when groupNum does not divide 12) give negative groups or -1.
int GroupOfUnit(int unit, int groupNum) {
  // Cuts units 0 to 11 into blocks of size and walks down from the top block. With groupNum 3 the
  // size is 4 and the thresholds are 8, 4 and 0, so unit 9 is in group 2, unit 5 in group 1 and
  // unit 0 in group 0. groupNum must be 1 to 12: 0 would divide by zero, and above 12 the size
  // would be 0 and the loop would not end for these units.
  const int size = kGroupUnitCount / groupNum;
  int threshold = kGroupUnitCount;
  int group = groupNum;
  do {
    threshold -= size;
    // Ends the walk for a unit no block contains, such as a negative number from the store. A unit
    // above 11 stops at the first threshold instead and lands in the top group.
    if (threshold < 0) return -1;
    --group;
  } while (unit < threshold);
  return group;
}

// ---- Profile colour file ----

std::string ProfileColorSettingPath() {
  // The file name constant starts with "/", so no separator is added between folder and name.
  return PersistentFolder::Path() + GlobalValue::nameSavedProfilePictureColorSettingData;
}

// A colour file that is there but cannot be read still holds the player's paintings:
// writing the defaults with one change over it would lose every other picture.
bool ProfileColorFileBlocksWriting() {
  // Only the Unreadable kind blocks the save. Other results, such as a file that was read
  // normally, let it go ahead.
  const PersistentFolder::ReadResult r = PersistentFolder::Read(ProfileColorSettingPath());
  if (r.kind != PersistentFolder::ReadResult::Kind::Unreadable) return false;
  // Appended, not a chain of +: GCC 12 at -O2 warns falsely on that.
  std::string reason(GlobalValue::nameSavedProfilePictureColorSettingData + 1);
  reason.append(" could not be read (").append(r.error).append(")");
  SaveStatus::ReportFailure(reason);
  return true;
}

AllProfilePictureColorSetting DefaultAllProfileColorSetting() {
  return AllProfilePictureColorSetting(GlobalValue::profilePictureDefaultColorSetting());
}

}  // namespace

// ---- Typed accessors ----

int SaveManager::PassedLevelCount() {
  // Both 0 and basicModeLevelCount are valid; a stored count above the last level reads as 0
  // rather than as the maximum.
  return ReadCount(GlobalValue::passedLevelCount, 0, 0, GlobalValue::basicModeLevelCount);
}
void SaveManager::PassedLevelCount(int value) { WriteInt(GlobalValue::passedLevelCount, value, false); }

// Levels without a usable stored score read as -1. The extra entry lets a level number be used
// directly as the index, up to and including basicModeLevelCount.
std::vector<int> SaveManager::BasicModeLevelHighScore() {
  return getIntArray(GlobalValue::basicModeLevelHighScore, -1, GlobalValue::basicModeLevelCount + 1);
}
void SaveManager::BasicModeLevelHighScore(const std::vector<int>& value) {
  setIntArray(GlobalValue::basicModeLevelHighScore, value);
}

int SaveManager::PlayCount() { return ReadCount(GlobalValue::timesPlayed, 0, 0); }
void SaveManager::PlayCount(int value) { WriteInt(GlobalValue::timesPlayed, value, true); }

int SaveManager::Diamond() { return ReadCount(GlobalValue::diamondCount, 0, 0); }
void SaveManager::Diamond(int value) { WriteInt(GlobalValue::diamondCount, value, true); }

// A fresh installation starts with 3 hints. A stored 0 stays 0, while a negative count falls back
// to 3.
int SaveManager::HintCount() { return ReadCount(GlobalValue::hintCount, 3, 0); }
void SaveManager::HintCount(int value) { WriteInt(GlobalValue::hintCount, value, true); }

int SaveManager::UsedHintCount() { return ReadCount(GlobalValue::usedHintCount, 0, 0); }
void SaveManager::UsedHintCount(int value) { WriteInt(GlobalValue::usedHintCount, value, false); }

int SaveManager::WatchedRewardedVideoCountToday() {
  return ReadCount(GlobalValue::watchedRewardedVideoCountToday, 0, 0);
}
void SaveManager::WatchedRewardedVideoCountToday(int value) {
  WriteInt(GlobalValue::watchedRewardedVideoCountToday, value, false);
}

// The minimum length follows the current pool, so colours appended to the pool read as locked
// until they are unlocked. The M and L pools below work the same way.
std::vector<bool> SaveManager::UnlockedColor_S() {
  return UnlockArray(GlobalValue::unlockedColorStatusS, GlobalValue::userColorPool_S().size());
}
void SaveManager::UnlockedColor_S(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedColorStatusS, value);
}

std::vector<bool> SaveManager::UnlockedColor_M() {
  return UnlockArray(GlobalValue::unlockedColorStatusM, GlobalValue::userColorPool_M().size());
}
void SaveManager::UnlockedColor_M(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedColorStatusM, value);
}

std::vector<bool> SaveManager::UnlockedColor_L() {
  return UnlockArray(GlobalValue::unlockedColorStatusL, GlobalValue::userColorPool_L().size());
}
void SaveManager::UnlockedColor_L(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedColorStatusL, value);
}

std::vector<bool> SaveManager::ProfileUnlockStatus() {
  return UnlockArray(GlobalValue::unlockedProfileStatus, GlobalValue::profileCount);
}
void SaveManager::ProfileUnlockStatus(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedProfileStatus, value);
}

// Pack arrays bypass UnlockArray, so entry 0 is not forced to true here or in
// UnlockedShopProfilePack.
std::vector<bool> SaveManager::UnlockedShopColorPack() {
  return getBoolArray(GlobalValue::unlockedShopColorPackStatus, false,
                      static_cast<int>(GlobalValue::shopColorPackPool().size()));
}
void SaveManager::UnlockedShopColorPack(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedShopColorPackStatus, value);
}

std::vector<bool> SaveManager::UnlockedShopProfilePack() {
  return getBoolArray(GlobalValue::unlockedShopProfilePackStatus, false,
                      static_cast<int>(GlobalValue::shopProfilePackPool().size()));
}
void SaveManager::UnlockedShopProfilePack(const std::vector<bool>& value) {
  setBoolArray(GlobalValue::unlockedShopProfilePackStatus, value);
}

// The index is returned as stored, with no range check, so check it before using it to index an
// array.
int SaveManager::ProfilePictureIndex() { return ReadInt(GlobalValue::profilePictureIndex, 0); }
void SaveManager::ProfilePictureIndex(int value) { WriteInt(GlobalValue::profilePictureIndex, value, true); }

// This and the other saved shop indexes below are read without a range check, and 0 also stands
// for "never stored". Their setters do not flush.
int SaveManager::SavedMainShopFreeBrushColorType() { return ReadInt(GlobalValue::savedMainShopFreeBrushColorType, 0); }
void SaveManager::SavedMainShopFreeBrushColorType(int value) {
  WriteInt(GlobalValue::savedMainShopFreeBrushColorType, value, false);
}

int SaveManager::SavedMainShopFreeBrushIndex() { return ReadInt(GlobalValue::savedMainShopFreeBrushIndex, 0); }
void SaveManager::SavedMainShopFreeBrushIndex(int value) {
  WriteInt(GlobalValue::savedMainShopFreeBrushIndex, value, false);
}

int SaveManager::SavedMainShopProfilePackIndex() { return ReadInt(GlobalValue::savedMainShopProfilePackIndex, 0); }
void SaveManager::SavedMainShopProfilePackIndex(int value) {
  WriteInt(GlobalValue::savedMainShopProfilePackIndex, value, false);
}

int SaveManager::SavedMainShopColorPackIndex() { return ReadInt(GlobalValue::savedMainShopColorPackIndex, 0); }
void SaveManager::SavedMainShopColorPackIndex(int value) {
  WriteInt(GlobalValue::savedMainShopColorPackIndex, value, false);
}

int SaveManager::SavedMainShopBrush_S_Index() { return ReadInt(GlobalValue::savedMainShopBrush_S_Index, 0); }
void SaveManager::SavedMainShopBrush_S_Index(int value) {
  WriteInt(GlobalValue::savedMainShopBrush_S_Index, value, false);
}

int SaveManager::SavedMainShopBrush_M_Index() { return ReadInt(GlobalValue::savedMainShopBrush_M_Index, 0); }
void SaveManager::SavedMainShopBrush_M_Index(int value) {
  WriteInt(GlobalValue::savedMainShopBrush_M_Index, value, false);
}

int SaveManager::SavedMainShopBrush_L_Index() { return ReadInt(GlobalValue::savedMainShopBrush_L_Index, 0); }
void SaveManager::SavedMainShopBrush_L_Index(int value) {
  WriteInt(GlobalValue::savedMainShopBrush_L_Index, value, false);
}

// -1 means that no date has been stored.
int SaveManager::CurrentMainShopItemsDateInt() { return ReadInt(GlobalValue::currentMainShopItemsDateInt, -1); }
void SaveManager::CurrentMainShopItemsDateInt(int value) {
  // The flush here also covers shop values set before it, so setting the date last writes the
  // whole set out together.
  WriteInt(GlobalValue::currentMainShopItemsDateInt, value, true);
}

// Kept as text because such a time does not fit a 32-bit int: 1700000000000 is roughly 800 times
// the largest one.
std::string SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr() {
  return ReadText(GlobalValue::mainShopItemsNextUpdateUnixTimeMillisecondsStr, "-1");
}
void SaveManager::MainShopItemsNextUpdateUnixTimeMillisecondsStr(const std::string& value) {
  WriteText(GlobalValue::mainShopItemsNextUpdateUnixTimeMillisecondsStr, value, false);
}

// Sound is on until something is stored. After that ReadFlag decides, so a stored 2 reads as off
// despite the default of true.
bool SaveManager::SoundEnabled() { return ReadFlag(GlobalValue::soundEnabled, true); }
void SaveManager::SoundEnabled(bool value) { WriteFlag(GlobalValue::soundEnabled, value, true); }

bool SaveManager::MusicEnabled() { return ReadFlag(GlobalValue::musicEnabled, true); }
void SaveManager::MusicEnabled(bool value) { WriteFlag(GlobalValue::musicEnabled, value, true); }

float SaveManager::SavedSoundValue() { return ReadFloat(GlobalValue::soundValue, 1.0f); }
void SaveManager::SavedSoundValue(float value) { WriteFloat(GlobalValue::soundValue, value, false); }

float SaveManager::SavedMusicValue() { return ReadFloat(GlobalValue::musicValue, 0.5f); }
void SaveManager::SavedMusicValue(float value) { WriteFloat(GlobalValue::musicValue, value, false); }

int SaveManager::ColourAssist() {
  const int value = ReadInt(GlobalValue::colourAssist, 0);
  return value >= 0 && value <= 3 ? value : 0;
}
// The value is stored unchecked; the range is enforced by the getter.
void SaveManager::ColourAssist(int value) { WriteInt(GlobalValue::colourAssist, value, true); }

bool SaveManager::HasShownRateUs() { return ReadFlag(GlobalValue::hasShownRateUs, false); }
void SaveManager::HasShownRateUs(bool value) { WriteFlag(GlobalValue::hasShownRateUs, value, true); }

bool SaveManager::HasSelectedProfile() { return ReadFlag(GlobalValue::hasSelectedProfile, false); }
void SaveManager::HasSelectedProfile(bool value) { WriteFlag(GlobalValue::hasSelectedProfile, value, false); }

bool SaveManager::HasColoredProfile() { return ReadFlag(GlobalValue::hasColoredProfile, false); }
void SaveManager::HasColoredProfile(bool value) { WriteFlag(GlobalValue::hasColoredProfile, value, false); }

bool SaveManager::HasPlayedBasicModeLevel2() { return ReadFlag(GlobalValue::hasPlayedBasicModeLevel2, false); }
void SaveManager::HasPlayedBasicModeLevel2(bool value) {
  WriteFlag(GlobalValue::hasPlayedBasicModeLevel2, value, true);
}

bool SaveManager::HasSeenLength4() { return ReadFlag(GlobalValue::hasSeenLength4, false); }
void SaveManager::HasSeenLength4(bool value) { WriteFlag(GlobalValue::hasSeenLength4, value, false); }

bool SaveManager::HasSeenLength3() { return ReadFlag(GlobalValue::hasSeenLength3, false); }
void SaveManager::HasSeenLength3(bool value) { WriteFlag(GlobalValue::hasSeenLength3, value, false); }
bool SaveManager::HasDismissedUseHintLesson() { return ReadFlag(GlobalValue::hasDismissedUseHintLesson, false); }
void SaveManager::HasDismissedUseHintLesson(bool value) {
  // Flushed at once, so the dismissal does not depend on a later SaveAll.
  WriteFlag(GlobalValue::hasDismissedUseHintLesson, value, true);
}

bool SaveManager::HasShownAllLevelFinishedDialog() {
  return ReadFlag(GlobalValue::hasShownAllLevelFinishedDialog, false);
}
void SaveManager::HasShownAllLevelFinishedDialog(bool value) {
  WriteFlag(GlobalValue::hasShownAllLevelFinishedDialog, value, true);
}

// Empty text means nothing has been stored; the version and day-check texts below use the same
// default.
std::string SaveManager::FirstInstallTime() { return ReadText(GlobalValue::firstInstallTime, ""); }
void SaveManager::FirstInstallTime(const std::string& value) {
  WriteText(GlobalValue::firstInstallTime, value, false);
}

std::string SaveManager::FirstInstallAppVersion() { return ReadText(GlobalValue::firstInstallAppVersion, ""); }
void SaveManager::FirstInstallAppVersion(const std::string& value) {
  WriteText(GlobalValue::firstInstallAppVersion, value, false);
}

std::string SaveManager::CurrentAppVersion() { return ReadText(GlobalValue::currentAppVersion, ""); }
void SaveManager::CurrentAppVersion(const std::string& value) {
  WriteText(GlobalValue::currentAppVersion, value, true);
}

std::string SaveManager::LastCheckDayPassedDateTime() { return ReadText(GlobalValue::lastCheckDayPassedDateTime, ""); }
void SaveManager::LastCheckDayPassedDateTime(const std::string& value) {
  WriteText(GlobalValue::lastCheckDayPassedDateTime, value, true);
}

// ---- Arrays ----

std::vector<int> SaveManager::getIntArray(const std::string& key, int defaultValue, int defaultSize) {
  // A piece that does not parse takes the default in its own position, so later entries keep their
  // index: "5|x|7" with default -1 gives {5, -1, 7}.
  return DecodeArray<int>("getIntArray", key, defaultValue, defaultSize,
                          [&](std::string_view piece) { return ParseInt32(piece).value_or(defaultValue); });
}

void SaveManager::setIntArray(const std::string& key, const std::vector<int>& value) {
  EncodeArray("setIntArray", key, value, [](int v) { return std::to_string(v); });
}

std::vector<bool> SaveManager::getBoolArray(const std::string& key, bool defaultValue, int defaultSize) {
  return DecodeArray<bool>("getBoolArray", key, defaultValue, defaultSize, [&](std::string_view piece) {
    const std::optional<int> v = ParseInt32(piece);
    // Looser than ReadFlag: each positive number counts as true, so "2" is true here, while "0"
    // and "-1" are false. The default applies only to pieces that are not integers.
    return v ? *v > 0 : defaultValue;
  });
}

void SaveManager::setBoolArray(const std::string& key, const std::vector<bool>& value) {
  EncodeArray("setBoolArray", key, value, [](bool v) { return std::string(v ? "1" : "0"); });
}

// ---- Whole store ----

void SaveManager::SaveAll() {
  // Writes out what the non-flushing setters, including both array setters, have left in the
  // store.
  try {
    Store().Flush();
  } catch (const std::exception& e) {
    LogException("SaveAll", e);
  }
}

void SaveManager::DeleteAllSavedValues() {
  try {
    // The user group held in memory is not reset, so GetUserGroup goes on returning it during this
    // run even though its stored unit is gone.
    Store().DeleteAll();
    Store().Flush();
  } catch (const std::exception& e) {
    LogException("DeleteAllSavedValues", e);
  }
}

// ---- User group ----

int SaveManager::GetUserGroup(int groupNum, bool forceRegroup) {
  // Once a group is held, both arguments are ignored: a later call with another groupNum or with
  // forceRegroup gets the same answer. Setting CurrentUserGroup to -1 makes the next call work it
  // out again.
  if (currentUserGroup_ != -1) return currentUserGroup_;
  // Keeps GroupOfUnit within its precondition. The -1 returned here is not remembered, so a later
  // call with a valid number still works.
  if (groupNum < 1 || groupNum > kGroupUnitCount) return -1;
  // Uneven sizes are only warned about. With groupNum 5 each group has 12 / 5 = 2 units, groups 0
  // to 4 cover units 2 to 11, and units 0 and 1 yield -1.
  if (kGroupUnitCount % groupNum != 0) {
    Log("[SaveManager][GetUserGroup] Warning: group unit sizes are not the same. GroupNum should be in {1, 2, 3, "
        "4, 6, 12}.");
  }
  try {
    // The unit is stored rather than the group, so one draw serves different group counts: unit 9
    // is group 1 of 2, group 2 of 3 and group 3 of 4.
    int unit = ReadInt(GlobalValue::userGroup, -1);
    const std::string version = AppVersion();
    // Draws when no unit is stored, or when regrouping is asked for and the last draw was made
    // under another version. A missing version reads as empty text and so counts as different from
    // a non-empty one.
    if (unit == -1 || (forceRegroup && version != ReadText(GlobalValue::lastGroupingVersion, ""))) {
      unit = std::uniform_int_distribution<int>(0, kGroupUnitCount - 1)(GroupRandom());
      // Unit and version are stored together, so that a forced regroup happens once per version
      // and not on each run. The store is called directly instead of through WriteInt: an
      // exception then reaches the handler below, which returns -1 and leaves no group remembered.
      Store().SetInt(GlobalValue::userGroup, unit);
      Store().SetString(GlobalValue::lastGroupingVersion, version);
      Store().Flush();
    }
    const int group = GroupOfUnit(unit, groupNum);
    if (group != -1) currentUserGroup_ = group;
    return group;
  } catch (const std::exception& e) {
    LogException("GetUserGroup", e);
    return -1;
  }
}

int SaveManager::CurrentUserGroup() { return currentUserGroup_; }
// Changes only the value in memory, which GetUserGroup then returns as it is; the stored unit
// stays untouched.
void SaveManager::CurrentUserGroup(int value) { currentUserGroup_ = value; }

// Has an effect only if called before the draw. When a unit is already stored and no regroup is
// due, GetUserGroup makes no draw and the seed does not matter.
void SaveManager::SeedUserGroupRandom(std::uint64_t seed) { GroupRandom().seed(seed); }

// ---- Profile colour file ----

AllProfilePictureColorSetting SaveManager::AllProfileColorSetting() {
  // Shared ending for text that is not JSON and for exceptions, so both log the same line and
  // return the defaults.
  const auto unreadable = [] {
    Log("[SaveManager] AllProfilePictureColorSetting cannot load correctly, using default setting");
    return DefaultAllProfileColorSetting();
  };
  try {
    const std::string text = Utility::LoadStringFromPersistentPath(ProfileColorSettingPath());
    if (text.empty()) return DefaultAllProfileColorSetting();
    std::optional<Json> json = ParseJson(text);
    if (!json) return unreadable();
    // Valid JSON of the wrong shape makes this conversion throw, and the handler below treats it
    // like a broken file.
    AllProfilePictureColorSetting loaded = json->get<AllProfilePictureColorSetting>();
    const auto& defaults = GlobalValue::profilePictureDefaultColorSetting();
    // A list longer than the default table is returned whole, so saving it again does not drop its
    // extra rows.
    if (loaded.profileColorSetting.size() >= defaults.size()) return loaded;
    // Pictures added since the file was written take their default colours.
    std::vector<ProfilePictureColorSetting> list = loaded.profileColorSetting;
    // Saved rows keep their positions and only the missing tail is added: with 3 saved rows and 5
    // defaults, defaults 3 and 4 are appended. The size check above guarantees that the start
    // iterator lies inside the table.
    list.insert(list.end(), defaults.begin() + static_cast<std::ptrdiff_t>(list.size()), defaults.end());
    return AllProfilePictureColorSetting(list);
  } catch (const std::exception&) {
    return unreadable();
  }
}

void SaveManager::AllProfileColorSetting(const AllProfilePictureColorSetting& value) {
  bool saved = false;
  try {
    // The check must come first: && skips the write when the existing file cannot be read, which
    // leaves that file as it was.
    saved = !ProfileColorFileBlocksWriting() && PersistentFolder::WriteAllText(ProfileColorSettingPath(), DumpJson(Json(value)));
  } catch (const std::exception&) {
    saved = false;
  }
  // Reached for a blocked save, a failed write and an exception alike. The caller gets no result,
  // so this line is the common trace of all three.
  if (!saved) Log("[SaveManager] Exception occurred when saving AllProfileColorSetting");
}

ProfilePictureColorSetting SaveManager::GetProfilePictureColorSettingByIndex(int pIndex) {
  try {
    // Each call loads and parses the whole file, so a caller that needs many pictures does better
    // to fetch the record once.
    const AllProfilePictureColorSetting all = AllProfileColorSetting();
    if (pIndex >= 0 && static_cast<size_t>(pIndex) < all.profileColorSetting.size()) {
      return all.profileColorSetting[static_cast<size_t>(pIndex)];
    }
  } catch (const std::exception&) {
    // Falls back below like an index the record does not have.
  }
  // The loaded record is at least as long as the default table, so an index it lacks is missing
  // from the defaults too. The lookup below therefore helps only after an exception.
  Log("[SaveManager] ProfilePictureColorSetting cannot load correctly, using default setting");
  const auto& defaults = GlobalValue::profilePictureDefaultColorSetting();
  if (pIndex >= 0 && static_cast<size_t>(pIndex) < defaults.size()) return defaults[static_cast<size_t>(pIndex)];
  return ProfilePictureColorSetting();  // no such picture: no regions
}

void SaveManager::SetProfilePictureColorSettingByIndex(int pIndex, const ProfilePictureColorSetting& pColorSetting) {
  try {
    // Starts from the full record, because the file is rewritten as a whole and the other pictures
    // must be carried over.
    AllProfilePictureColorSetting all = AllProfileColorSetting();
    // The list does not grow to fit: an index equal to its size is already refused, and the file
    // is left unwritten.
    if (pIndex < 0 || static_cast<size_t>(pIndex) >= all.profileColorSetting.size()) {
      Log("[SaveManager][SetProfilePictureColorSettingByIndex] Profile index " + std::to_string(pIndex) +
          " out of range; nothing saved");
      return;
    }
    all.profileColorSetting[static_cast<size_t>(pIndex)] = pColorSetting;
    // Passing an argument selects the saving overload, which handles its own failures and logs
    // them.
    AllProfileColorSetting(all);
  } catch (const std::exception& e) {
    LogException("SetProfilePictureColorSettingByIndex", e);
  }
}

}  // namespace quorvel
