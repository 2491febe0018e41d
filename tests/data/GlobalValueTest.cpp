/*
 * Pins the settings, key names, level tables, colour pools, shop packs and links of GlobalValue to
 * values written out again by hand, so that a change to one side alone makes a test fail. Each
 * test keeps its expected rows next to the loop that compares them, and a size is asserted before
 * the loop indexes the table. Colours are referred to by index into three separate pools, S, M and
 * L, and one test checks the indices of the default settings, shop lists and packs against the
 * pool they belong to. The tables are only read. The developer name can be replaced at run time,
 * so the test that does so puts it back, and the environment test works in a child process.
 */
#include "data/GlobalValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using V = std::vector<int>;

// ---------------------------------------------------------------- scalars and keys

TEST(GlobalValueScalars, IntegerSettings) {
  // The name is stored as text because the value alone would not tell which setting is wrong:
  // three rows in a row expect 5, and several expect 3.
  struct Case {
    const char* name;
    int actual;
    int expected;
  };
  const Case cases[] = {
      {"basicModeLevelCount", GlobalValue::basicModeLevelCount, 200},
      {"priceOfAddingSeconds", GlobalValue::priceOfAddingSeconds, 3},
      {"priceOfBrushS", GlobalValue::priceOfBrushS, 5},
      {"priceOfBrushM", GlobalValue::priceOfBrushM, 5},
      {"priceOfBrushL", GlobalValue::priceOfBrushL, 5},
      {"minPassedLevelCountToShowRateUs", GlobalValue::minPassedLevelCountToShowRateUs, 10},
      {"minPassedLevelCountToShowBanner", GlobalValue::minPassedLevelCountToShowBanner, 4},
      {"minPassedLevelCountToShowInterstitial", GlobalValue::minPassedLevelCountToShowInterstitial, 16},
      {"loadedBannerMaxRetryTimes", GlobalValue::loadedBannerMaxRetryTimes, 3},
      {"loadedInterstitialMaxRetryTimes", GlobalValue::loadedInterstitialMaxRetryTimes, 3},
      {"loadedRewardedVideoMaxRetryTimes", GlobalValue::loadedRewardedVideoMaxRetryTimes, 3},
      {"retrySecondsForWaitingAdsConfig", GlobalValue::retrySecondsForWaitingAdsConfig, 30},
      {"secondsBeforeShowNextInterstitial", GlobalValue::secondsBeforeShowNextInterstitial, 120},
      {"diamondAmountOfWatchingAds", GlobalValue::diamondAmountOfWatchingAds, 2},
      {"dailyLimitOfWatchingRewardedVideoToGetDiamonds",
       GlobalValue::dailyLimitOfWatchingRewardedVideoToGetDiamonds, 30},
      {"retrySecondsForFetchingRemoteConfig", GlobalValue::retrySecondsForFetchingRemoteConfig, 15},
      {"defaultLevelMinForSendingFinishLevelEventToFlurry",
       GlobalValue::defaultLevelMinForSendingFinishLevelEventToFlurry, -1},
      {"defaultLevelMaxForSendingFinishLevelEventToFlurry",
       GlobalValue::defaultLevelMaxForSendingFinishLevelEventToFlurry, -1},
      {"profileCount", GlobalValue::profileCount, 50},
  };
  // EXPECT rather than ASSERT, so one run reports every setting that differs instead of stopping
  // at the first.
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The float checks allow the few units of rounding that EXPECT_FLOAT_EQ permits. The time check
// compares the raw tick count, so it fixes the unit as well as the date: 18545 days times 86400 is
// 1602288000, while a clock ticking in milliseconds would give a count 1000 times larger.
TEST(GlobalValueScalars, FloatTimeAndColourSettings) {
  EXPECT_FLOAT_EQ(GlobalValue::secondsOfAddingSeconds, 30.0f);
  EXPECT_FLOAT_EQ(GlobalValue::secondsBeforeRefreshAds, 600.0f);
  // 2020-10-10 00:00:00 UTC in Unix seconds.
  EXPECT_EQ(GlobalValue::timeBase.time_since_epoch().count(), 1602288000);
  // ElementsAre checks length and order together, so a missing fourth element or a 0 moved to the
  // front fails just as a wrong number does.
  EXPECT_THAT(GlobalValue::defaultColor32, ElementsAre(255, 255, 255, 0));
}

// Both programs and saved data meet through these strings, for example
// "WatchedRewardedVideoCountToday" in the saved preferences, so renaming one would leave values
// stored under the old text unread. A change of the C++ constant's own name does not matter here;
// only the text it holds is compared.
TEST(GlobalValueKeys, KeyAndFileNames) {
  // Both sides are plain C strings. Comparing them with EXPECT_EQ would compare addresses, which
  // is why the loop uses EXPECT_STREQ.
  struct Case {
    const char* actual;
    const char* expected;
  };
  const Case cases[] = {
      {GlobalValue::passedLevelCount, "PassedLevelCount"},
      {GlobalValue::basicModeLevelHighScore, "BasicModeLevelHighScore"},
      {GlobalValue::profilePictureIndex, "ProfilePictureIndex"},
      {GlobalValue::unlockedColorStatusS, "UnlockedColorStatusS"},
      {GlobalValue::unlockedColorStatusM, "UnlockedColorStatusM"},
      {GlobalValue::unlockedColorStatusL, "UnlockedColorStatusL"},
      {GlobalValue::unlockedProfileStatus, "UnlockedProfileStatus"},
      {GlobalValue::unlockedShopColorPackStatus, "UnlockedShopColorPackStatus"},
      {GlobalValue::unlockedShopProfilePackStatus, "UnlockedShopProfilePackStatus"},
      {GlobalValue::savedMainShopFreeBrushColorType, "SavedMainShopFreeBrushColorType"},
      {GlobalValue::savedMainShopFreeBrushIndex, "SavedMainShopFreeBrushIndex"},
      {GlobalValue::savedMainShopProfilePackIndex, "SavedMainShopProfilePackIndex"},
      {GlobalValue::savedMainShopColorPackIndex, "SavedMainShopColorPackIndex"},
      {GlobalValue::savedMainShopBrush_S_Index, "SavedMainShopBrush_S_Index"},
      {GlobalValue::savedMainShopBrush_M_Index, "SavedMainShopBrush_M_Index"},
      {GlobalValue::savedMainShopBrush_L_Index, "SavedMainShopBrush_L_Index"},
      {GlobalValue::soundEnabled, "SoundEnabled"},
      {GlobalValue::musicEnabled, "MusicEnabled"},
      {GlobalValue::soundValue, "SoundValue"},
      {GlobalValue::musicValue, "MusicValue"},
      {GlobalValue::timesPlayed, "TimesPlayed"},
      {GlobalValue::diamondCount, "DiamondCount"},
      {GlobalValue::hasShownRateUs, "HasShownRateUs"},
      {GlobalValue::hasSelectedProfile, "HasSelectedProfile"},
      {GlobalValue::hasColoredProfile, "HasColoredProfile"},
      {GlobalValue::hasPlayedBasicModeLevel2, "HasPlayedBasicModeLevel2"},
      {GlobalValue::hasSeenLength4, "HasSeenLength4"},
      {GlobalValue::hasSeenLength3, "HasSeenLength3"},
      {GlobalValue::hasShownAllLevelFinishedDialog, "HasShownAllLevelFinishedDialog"},
      {GlobalValue::firstInstallTime, "FirstInstallTime"},
      {GlobalValue::firstInstallAppVersion, "FirstInstallAppVersion"},
      {GlobalValue::currentAppVersion, "CurrentAppVersion"},
      {GlobalValue::userGroup, "UserGroup"},
      {GlobalValue::lastGroupingVersion, "LastGroupingVersion"},
      {GlobalValue::lastCheckDayPassedDateTime, "LastCheckDayPassedDateTime"},
      {GlobalValue::currentMainShopItemsDateInt, "CurrentMainShopItemsDateInt"},
      {GlobalValue::mainShopItemsNextUpdateUnixTimeMillisecondsStr, "MainShopItemsNextUpdateUnixTimeMillisecondsStr"},
      {GlobalValue::hintCount, "HintCount"},
      {GlobalValue::usedHintCount, "UsedHintCount"},
      {GlobalValue::watchedRewardedVideoCountToday, "WatchedRewardedVideoCountToday"},
      {GlobalValue::nameSavedAdsConfigDataFile, "/SavedAdsConfigData.txt"},
      {GlobalValue::nameSavedProfilePictureColorSettingData, "/SavedProfilePictureColorSettingData.txt"},
  };
  // Holds std::string rather than const char*, so two constants with equal text at different
  // addresses still count as the same key.
  std::set<std::string> seen;
  for (const Case& c : cases) {
    EXPECT_STREQ(c.actual, c.expected);
    // insert returns false in second when the text is already present. This still catches a clash
    // when the expected column was edited along with the constant, a case in which the comparison
    // above would pass.
    EXPECT_TRUE(seen.insert(c.actual).second) << "key used twice: " << c.actual;
  }
}

// ---------------------------------------------------------------- level tables

TEST(GlobalValueLevels, UnlockRequirementsFollowEveryRun) {
  // One run stands for all levels from first to last, both ends included, that share a
  // requirement: {6, 10, 3} means levels 6, 7, 8, 9 and 10 each need 3. A single level has first
  // equal to last.
  struct Run {
    int first, last, required;
  };
  // Requirements never fall from one run to the next. They start at -1 for index 0 and 0 for level
  // 1, so those two entries differ although neither asks for a passed level.
  const Run runs[] = {
      {0, 0, -1},      {1, 1, 0},       {2, 2, 1},       {3, 5, 2},       {6, 10, 3},      {11, 15, 7},
      {16, 20, 10},    {21, 25, 14},    {26, 30, 18},    {31, 35, 24},    {36, 40, 28},    {41, 45, 32},
      {46, 50, 36},    {51, 65, 40},    {66, 80, 50},    {81, 100, 60},   {101, 110, 75},  {111, 115, 80},
      {116, 150, 100}, {151, 180, 125}, {181, 200, 145}, {201, 220, 160}, {221, 235, 175}, {236, 250, 200},
      {251, 265, 210}, {266, 280, 220}, {281, 290, 230}, {291, 300, 245}, {301, 310, 255}, {311, 320, 265},
      {321, 330, 285}, {331, 340, 300},
  };
  const std::vector<int>& table = GlobalValue::levelPassedReqArr();
  // Index equals level, so 341 entries reach level 340, well past the 200 levels of
  // basicModeLevelCount. The check must stop the test on failure, because the loop below indexes
  // up to 340 without further bounds checks.
  ASSERT_EQ(table.size(), 341u);
  // The first level not yet covered by a run. It starts at 0 because the table has an entry for
  // index 0.
  int nextLevel = 0;
  for (const Run& run : runs) {
    // Fails on a gap or an overlap between runs. After {3, 5, 2} the next level is 6, so a
    // following run that began at 7 would leave level 6 unchecked and one that began at 5 would
    // check it twice.
    ASSERT_EQ(run.first, nextLevel) << "runs must cover every level";
    for (int level = run.first; level <= run.last; ++level) EXPECT_EQ(table[level], run.required) << "level " << level;
    nextLevel = run.last + 1;
  }
  // The loop cannot notice a run missing at the end. Without the last row nextLevel would stop at
  // 331 and levels 331 to 340 would go unchecked.
  EXPECT_EQ(nextLevel, 341);
}

// Ten "star1/star2/star3" triples separated by "; ", as the levels are listed.
std::vector<LevelScoreForStars> ParseStarRow(const std::string& text) {
  // Returns one entry per piece of text, even for a malformed piece, so the caller's count of ten
  // still shows how many pieces the row had.
  std::vector<LevelScoreForStars> rows;
  std::istringstream in(text);
  std::string triple;
  // Splits at the semicolon only, so each piece after the first keeps its leading space, as in "
  // 2500/2700/2900". The last piece needs no semicolon after it.
  while (std::getline(in, triple, ';')) {
    // Zeroed so that a piece with too few numbers gives defined values rather than leftovers.
    std::array<int, 3> s{};
    char slash1 = 0, slash2 = 0;
    std::istringstream t(triple);
    // Reading an int skips the leading space and stops at the slash, which the char then takes.
    // "1500/1600/1700" gives 1500, '/', 1600, '/', 1700.
    t >> s[0] >> slash1 >> s[1] >> slash2 >> s[2];
    // Reaching the end of the text after the third number does not make the stream fail, so a good
    // triple passes. EXPECT is used because ASSERT needs a function that returns void, and this
    // one returns the rows.
    EXPECT_TRUE(t && slash1 == '/' && slash2 == '/') << "bad triple in test table: " << triple;
    rows.emplace_back(s);
  }
  return rows;
}

TEST(GlobalValueLevels, StarThresholdsOfEveryLevel) {
  // Each row covers ten consecutive levels starting at firstLevel, so the entry at position i
  // belongs to level firstLevel + i: the last triple of the row for 41 is level 50.
  struct Row {
    int firstLevel;
    const char* thresholds;
  };
  const Row rows[] = {
      {1, "1500/1600/1700; 2500/2700/2900; 2500/2700/2900; 3000/3200/3500; 4000/4200/4500; "
          "3600/3800/4000; 5200/5400/5600; 4800/5000/5200; 4800/5000/5200; 5600/5800/6000"},
      {11, "5200/5400/5600; 5600/5800/6000; 6000/6200/6500; 6000/6200/6500; 7200/7500/8000; "
          "7600/7800/8000; 7600/7800/8000; 8000/8300/9000; 8000/8300/9000; 8800/9500/10000"},
      {21, "8400/11000/12000; 8400/11000/12000; 9200/11500/12500; 9600/11500/12500; 9200/11500/12500; "
          "10400/12000/13000; 10400/12000/13000; 10800/12000/13000; 10800/12000/13000; 11600/12500/14000"},
      {31, "11600/13500/15000; 11600/13500/15000; 12000/13500/15000; 11600/13500/15000; 12800/15000/16500; "
          "13200/14500/16000; 14400/17000/20000; 14800/16000/17000; 14000/15500/17500; 14800/17000/19000"},
      {41, "6600/7500/9000; 6900/8500/10000; 7200/8500/10000; 6900/8500/10000; 7500/9000/10500; "
          "7800/9000/10500; 8100/9500/11000; 8400/9500/11000; 6900/8000/9000; 8100/9500/11000"},
      {51, "7500/8500/9500; 8100/9000/9800; 8700/9200/9800; 8700/9500/10500; 9300/10000/11000; "
          "9900/10800/11500; 10800/11500/12500; 11100/12000/13000; 11400/12500/13500; 10800/11400/12000"},
      {61, "11400/12000/13000; 11400/12000/13000; 11400/12000/13000; 11700/12500/14000; 12000/13000/14000; "
          "12000/13000/14000; 12000/13000/14000; 12300/13500/14500; 12300/13500/14500; 12300/13500/14500"},
      {71, "12600/13500/15000; 12600/13500/15000; 12600/13500/15000; 12600/13500/15000; 13200/14000/15000; "
          "13200/14000/15000; 13500/14500/16000; 13500/14500/16000; 13500/14500/16000; 14100/15500/17000"},
      {81, "14100/15500/16500; 14400/15500/16500; 14400/15500/16500; 14700/15500/16500; 14700/15500/16500; "
          "15300/16000/17500; 15300/16000/17500; 15600/16500/17500; 15600/16500/17500; 15600/16500/18000"},
      {91, "15600/16500/18000; 15900/17000/18000; 15900/17000/18000; 16200/17000/18000; 16200/17000/18000; "
          "16500/17500/18500; 16500/17500/18500; 16500/17500/18500; 16800/17500/19000; 16800/17500/19000"},
      {101, "17100/18000/20500; 17100/18000/20000; 17100/18000/21000; 17100/18000/20000; 17100/18000/20500; "
          "17100/18000/20000; 17100/18000/19500; 17100/18000/19500; 17100/18500/20500; 17100/19000/21000"},
      {111, "17100/19000/21000; 17100/18000/19500; 17100/18000/20000; 17100/19000/21000; 17100/18000/19500; "
          "17100/18000/20000; 17100/18000/19000; 17100/19000/21000; 17100/18000/19500; 17100/18500/20500"},
      {121, "17100/18000/20000; 17100/19000/21000; 17100/19000/21000; 17100/18000/19500; 17100/18000/20500; "
          "17100/18000/19500; 17100/18000/20000; 17100/18000/20000; 17100/18500/20500; 17100/18500/20500"},
      {131, "17100/18000/19500; 17100/18500/20500; 17100/18000/20000; 17100/18000/20000; 17100/18000/20000; "
          "17100/18000/19500; 17100/18000/20000; 17100/19000/21000; 17100/18500/20500; 17100/19000/21000"},
      {141, "17100/18500/20500; 17100/18500/20500; 17100/18500/20500; 17100/19000/21000; 17100/18000/19500; "
          "17100/19000/21000; 17100/18000/20000; 17100/18000/19000; 17100/18500/19500; 17100/20000/22000"},
      {151, "17100/20000/22000; 17400/20000/22000; 17400/20000/22000; 17100/21000/23000; 17400/20000/22000; "
          "17400/20000/22000; 17100/20000/22000; 17400/20000/22000; 17100/20000/22000; 17100/20000/22000"},
      {161, "17400/20000/22000; 17700/20000/22000; 17100/19000/21000; 18000/19000/21000; 16800/19000/21000; "
          "17400/19000/21000; 17100/19000/21000; 17100/19000/21000; 17100/19000/21000; 17100/21000/23000"},
      {171, "17700/19000/21000; 17400/20000/22000; 17400/21000/23000; 17400/21000/23000; 17400/21000/23000; "
          "17100/19000/21000; 17100/19000/21000; 17100/21000/23000; 17400/21000/23000; 17100/21000/23000"},
      {181, "17100/19000/21000; 17100/20000/22000; 17400/20000/22000; 17400/20000/22000; 17100/19000/21000; "
          "17400/20000/22000; 17400/20000/22000; 17400/19000/21000; 17100/19000/21000; 17100/20000/22000"},
      {191, "17400/21000/23000; 17400/19000/21000; 17400/18500/20500; 17100/19000/21000; 17400/20000/22000; "
          "17100/20000/22000; 17400/18500/20500; 17400/20000/22000; 17400/20000/22000; 17400/22000/23500"},
  };
  const auto& table = GlobalValue::levelScoreForStars();
  // 201 entries hold levels 1 to 200 at their own index plus an entry at index 0, so callers can
  // use the level number without subtracting one.
  ASSERT_EQ(table.size(), 201u);
  EXPECT_EQ(table[0], LevelScoreForStars({0, 0, 0}));
  for (const Row& row : rows) {
    const std::vector<LevelScoreForStars> expected = ParseStarRow(row.thresholds);
    // Guards expected[i] below. A dropped or doubled semicolon in the text is reported as a fault
    // of the test table before any level is compared.
    ASSERT_EQ(expected.size(), 10u) << "test table row " << row.firstLevel;
    for (int i = 0; i < 10; ++i) {
      const int level = row.firstLevel + i;
      // The three members are compared one by one, so a failure names the threshold that differs
      // as well as the level.
      EXPECT_EQ(table[level].star1, expected[i].star1) << "level " << level;
      EXPECT_EQ(table[level].star2, expected[i].star2) << "level " << level;
      EXPECT_EQ(table[level].star3, expected[i].star3) << "level " << level;
    }
  }
  // Starts at 1 because index 0 holds 0, 0, 0, which would fail a strict comparison. Equal
  // thresholds are rejected too: level 1 passes because 1500 < 1600 < 1700.
  for (int level = 1; level <= 200; ++level) {
    EXPECT_LT(table[level].star1, table[level].star2) << "level " << level;
    EXPECT_LT(table[level].star2, table[level].star3) << "level " << level;
  }
}

TEST(GlobalValueLevels, DiamondRewardOfEveryLevel) {
  // Lists just the levels that give diamonds; a level absent here must give none. Adding a reward
  // therefore means adding an entry, or the loop reports the new amount against 0.
  const std::map<int, int> listed = {
      {2, 3},    {4, 3},    {5, 3},    {6, 3},    {10, 5},   {12, 3},   {15, 3},   {16, 3},   {19, 3},
      {22, 3},   {25, 3},   {28, 3},   {32, 5},   {35, 5},   {38, 5},   {40, 5},   {43, 5},   {45, 5},
      {46, 5},   {49, 5},   {50, 10},  {52, 5},   {55, 5},   {57, 5},   {62, 5},   {65, 5},   {68, 5},
      {71, 5},   {74, 5},   {77, 5},   {80, 10},  {82, 5},   {88, 5},   {91, 5},   {94, 5},   {97, 5},
      {100, 20}, {104, 8},  {107, 8},  {110, 8},  {112, 8},  {115, 8},  {118, 8},  {122, 8},  {125, 10},
      {128, 8},  {130, 8},  {133, 8},  {135, 8},  {137, 8},  {140, 10}, {143, 8},  {145, 8},  {147, 8},
      {149, 8},  {150, 30}, {153, 8},  {156, 8},  {159, 8},  {162, 8},  {165, 8},  {168, 8},  {171, 8},
      {174, 8},  {177, 8},  {180, 8},  {183, 8},  {186, 8},  {189, 8},  {192, 8},  {195, 8},  {198, 8},
      {200, 20},
  };
  const std::vector<int>& table = GlobalValue::levelRewardDiamondAmount();
  ASSERT_EQ(table.size(), 201u);
  // Index 0 holds -1, not 0, which keeps it apart from a real level without a reward. The loop
  // starts at 1 for that reason.
  EXPECT_EQ(table[0], -1);
  for (int level = 1; level <= 200; ++level) {
    const auto it = listed.find(level);
    // find is used because the map is const and operator[] would insert missing keys. Level 3 is
    // not listed, so 0 is expected; level 50 is listed with 10.
    EXPECT_EQ(table[level], it == listed.end() ? 0 : it->second) << "level " << level;
  }
}

// Checks both directions: each listed level has exactly the listed pack, and each other index has
// none. Either half alone would miss a pack that was added or one that was dropped.
TEST(GlobalValueLevels, RewardPackOfEveryLevel) {
  struct Row {
    // The order of the fields is level, profiles, S, M, L. A row may have empty lists: {3, {}, {},
    // {}, {72}} is a pack with one L colour and no picture.
    int level;
    V profiles, s, m, l;
  };
  const Row rows[] = {
      {1, {1}, {1, 2}, {1, 90}, {1}},
      {3, {}, {}, {}, {72}},
      {5, {10}, {8}, {12, 13}, {4}},
      {8, {}, {}, {14}, {}},
      {12, {11}, {8, 9}, {13, 14}, {4}},
      {14, {}, {4}, {}, {51}},
      {18, {27}, {4, 16, 19}, {23, 24}, {10}},
      {20, {}, {21}, {5}, {55}},
      {24, {33}, {20, 21}, {26, 25}, {16}},
      {26, {}, {22}, {}, {}},
      {30, {34}, {20, 21}, {26, 25}, {16}},
      {34, {}, {23}, {21}, {}},
      {36, {35}, {23, 22}, {9, 21, 28}, {16}},
      {40, {}, {}, {}, {67}},
      {42, {2}, {3, 4, 1}, {2}, {2}},
      {48, {3}, {3, 4}, {3, 4}, {2}},
      {50, {}, {}, {25}, {}},
      {54, {4}, {3, 5}, {5, 6}, {2}},
      {58, {}, {}, {11}, {23}},
      {60, {28}, {4, 16, 2}, {25, 24}, {11}},
      {64, {}, {}, {}, {78}},
      {66, {29}, {4, 16, 2}, {25, 24}, {12}},
      {70, {}, {}, {}, {64}},
      {72, {30}, {4, 16, 2}, {25, 24}, {13}},
      {76, {}, {}, {}, {85}},
      {78, {7}, {0, 3, 4}, {11}, {3}},
      {84, {8}, {0, 3, 4}, {0, 11}, {3}},
      {86, {}, {17}, {20}, {9}},
      {90, {9}, {0, 3, 4}, {0, 11}, {3}},
      {92, {}, {18}, {19}, {}},
      {96, {24}, {16, 2, 17}, {20, 14}, {9}},
      {98, {}, {}, {22}, {}},
      {102, {25}, {2, 18}, {21, 20, 19}, {9}},
      {106, {}, {}, {}, {36}},
      {108, {26}, {16, 2}, {22, 20, 19}, {9}},
      {114, {5}, {3}, {7, 8, 9}, {2}},
      {116, {}, {7}, {10}, {}},
      {120, {6}, {6, 7}, {5, 10}, {2}},
      {124, {}, {}, {}, {50}},
      {126, {31}, {4, 16, 2}, {25, 24}, {14}},
      {130, {}, {}, {}, {54}},
      {132, {32}, {4, 16, 2}, {25, 24}, {15}},
      {134, {}, {24}, {}, {}},
      {138, {36}, {24, 25, 26}, {5}, {17}},
      {142, {}, {}, {29}, {}},
      {144, {37}, {25, 27, 4}, {29}, {17}},
      {150, {38}, {28, 4}, {2, 5}, {17}},
      {155, {}, {80}, {}, {}},
      {160, {}, {81}, {}, {}},
      {165, {}, {}, {91}, {}},
      {170, {}, {82}, {}, {}},
      {175, {}, {83}, {}, {}},
      {180, {}, {}, {}, {90}},
      {185, {}, {84}, {}, {}},
      {190, {}, {85}, {}, {}},
      {195, {}, {}, {92}, {}},
      {200, {}, {}, {}, {91}},
  };
  // Catches a row lost or added by accident in the long list above. Change the number together
  // with the rows.
  ASSERT_EQ(std::size(rows), 57u);
  const auto& table = GlobalValue::levelRewardProfilePack();
  ASSERT_EQ(table.size(), 201u);
  // Collects the levels already compared, so the second loop can demand an empty entry for the
  // rest.
  std::set<int> withPack;
  for (const Row& row : rows) {
    withPack.insert(row.level);
    // Must be ASSERT: dereferencing an empty optional two lines further on would be undefined
    // behaviour.
    ASSERT_TRUE(table[row.level].has_value()) << "level " << row.level;
    const ProfilePack& pack = *table[row.level];
    // Vector equality compares order and repeats as well as members. For level 24 the M list is
    // {26, 25}, and a table holding {25, 26} would fail.
    EXPECT_EQ(pack.profileIndex, row.profiles) << "level " << row.level;
    EXPECT_EQ(pack.colorIndex_S, row.s) << "level " << row.level;
    EXPECT_EQ(pack.colorIndex_M, row.m) << "level " << row.level;
    EXPECT_EQ(pack.colorIndex_L, row.l) << "level " << row.level;
    // All level packs carry the price 20, so it is checked here instead of being repeated in each
    // row. The shop's own packs have other prices.
    EXPECT_EQ(pack.price, 20) << "level " << row.level;
  }
  // Begins at 0, so the entry for index 0 must be empty too. Level 2 is not in the list, for
  // example, and has to have no pack.
  for (int level = 0; level <= 200; ++level) {
    if (!withPack.count(level)) {
      EXPECT_FALSE(table[level].has_value()) << "level " << level;
    }
  }
}

// ---------------------------------------------------------------- colours

TEST(GlobalValueColours, UserPoolsLengthEndsAndFormat) {
  // The pool is held by reference, so the loop works on the pool without copying its strings.
  struct Case {
    const char* name;
    const std::vector<std::string>& pool;
    size_t length;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"S", GlobalValue::userColorPool_S(), 86, "#fde03c", "#9178d6"},
      {"M", GlobalValue::userColorPool_M(), 93, "#fde03c", "#d449e8"},
      {"L", GlobalValue::userColorPool_L(), 92, "#8291af", "#dc8fea"},
  };
  for (const Case& c : cases) {
    // Stops before front and back are called, since both are undefined on an empty vector.
    ASSERT_EQ(c.pool.size(), c.length) << c.name;
    EXPECT_EQ(c.pool.front(), c.first) << c.name;
    EXPECT_EQ(c.pool.back(), c.last) << c.name;
    for (const std::string& colour : c.pool) {
      EXPECT_EQ(colour.size(), 7u) << c.name << " " << colour;
      EXPECT_EQ(colour[0], '#') << c.name << " " << colour;
      // The search starts at position 1 to skip the '#'. Only lower-case digits are accepted, so
      // "#FDE03C" fails although it names the same colour as "#fde03c".
      EXPECT_EQ(colour.find_first_not_of("0123456789abcdef", 1), std::string::npos) << c.name << " " << colour;
    }
  }
  // A few inner entries, so a shifted pool does not go unnoticed.
  EXPECT_EQ(GlobalValue::userColorPool_S()[4], "#ffffff");
  // Length and ends alone can hide a shift: one entry added near index 10 and another removed near
  // 60 keep all 86 entries and both ends, yet move what stood at 43.
  EXPECT_EQ(GlobalValue::userColorPool_S()[43], "#e27474");
  EXPECT_EQ(GlobalValue::userColorPool_M()[24], "#181818");
  EXPECT_EQ(GlobalValue::userColorPool_M()[60], "#627528");
  // The same colour opens the S and M pools at index 0 but sits at 47 in L. An index therefore
  // means nothing without its size, and saved or listed indices cannot be moved between pools.
  EXPECT_EQ(GlobalValue::userColorPool_L()[47], "#fde03c");
  EXPECT_EQ(GlobalValue::userColorPool_L()[70], "#234f8e");
}

TEST(GlobalValueColours, DefaultProfileColoursOfEveryPicture) {
  // No picture number is stored; the position in the list is the number. A row inserted in the
  // middle renumbers all pictures after it, so new ones belong at the end.
  struct Row {
    V s, m, l;
  };
  const Row rows[] = {
      {{0}, {0}, {0}},                       // 0
      {{1, 2}, {1}, {1}},                    // 1
      {{3, 4, 1}, {2}, {2}},                 // 2
      {{3, 4}, {3, 4}, {2}},                 // 3
      {{3, 5}, {5, 6}, {2}},                 // 4
      {{3}, {7, 8, 9}, {2}},                 // 5
      {{6, 7}, {5, 10}, {2}},                // 6
      {{0, 3, 4}, {11}, {3}},                // 7
      {{0, 4, 3}, {0, 11}, {3}},             // 8
      {{0, 3, 4}, {0, 11}, {3}},             // 9
      {{8}, {12, 13}, {4}},                  // 10
      {{8, 9}, {13, 14}, {4}},               // 11
      {{10, 11}, {15}, {5}},                 // 12
      {{10, 11}, {16, 7}, {6}},              // 13
      {{8, 11}, {17}, {7}},                  // 14
      {{12, 11}, {18}, {8}},                 // 15
      {{13, 11, 14}, {}, {7}},               // 16
      {{15, 11}, {18}, {8}},                 // 17
      {{10, 11}, {}, {6}},                   // 18
      {{10, 11}, {}, {5}},                   // 19
      {{10, 11}, {16}, {6}},                 // 20
      {{10, 11}, {15}, {5}},                 // 21
      {{10, 11, 14}, {18}, {8}},             // 22
      {{13, 11}, {18}, {7}},                 // 23
      {{16, 2, 17}, {20, 14}, {9}},          // 24
      {{2, 18}, {21, 20, 19}, {9}},          // 25
      {{16, 2}, {22, 20, 19}, {9}},          // 26
      {{4, 16, 19}, {23, 24}, {10}},         // 27
      {{4, 16, 2}, {25, 24}, {11}},          // 28
      {{4, 16, 2}, {25, 24}, {12}},          // 29
      {{4, 16, 2}, {25, 24}, {13}},          // 30
      {{4, 16, 2}, {25, 24}, {14}},          // 31
      {{4, 16, 2}, {25, 24}, {15}},          // 32
      {{20, 21, 21}, {26, 5}, {16}},         // 33
      {{4, 22}, {26, 9, 27}, {16}},          // 34
      {{23, 22}, {9, 21, 28}, {16}},         // 35
      {{24, 25, 26}, {5}, {17}},             // 36
      {{25, 27, 4}, {29}, {17}},             // 37
      {{28, 4}, {2, 5}, {17}},               // 38
      {{29, 3}, {30}, {18}},                 // 39
      {{29, 3}, {30}, {18}},                 // 40
      {{29, 3}, {30}, {18}},                 // 41
      {{30, 2, 31}, {28, 31}, {19}},         // 42
      {{2, 30, 31}, {28, 31}, {20}},         // 43
      {{2}, {24}, {21}},                     // 44
      {{2}, {24}, {21}},                     // 45
      {{26}, {24}, {21}},                    // 46
      {{13}, {32}, {22}},                    // 47
      {{13, 26}, {32}, {22}},                // 48
      {{4, 26}, {32}, {22}},                 // 49
  };
  const auto& table = GlobalValue::profilePictureDefaultColorSetting();
  // profileCount is an int and size() is unsigned, hence the cast. Raising profileCount without
  // adding a table row fails here.
  ASSERT_EQ(table.size(), static_cast<size_t>(GlobalValue::profileCount));
  // Makes rows[p] valid for each p the loop reaches.
  ASSERT_EQ(std::size(rows), table.size());
  for (size_t p = 0; p < table.size(); ++p) {
    // Order and repeats count: pictures 8 and 9 use the same S colours as {0, 4, 3} and {0, 3, 4}
    // and are different rows, and picture 33 lists 21 twice.
    EXPECT_EQ(table[p].colorSetting_S, rows[p].s) << "picture " << p;
    EXPECT_EQ(table[p].colorSetting_M, rows[p].m) << "picture " << p;
    EXPECT_EQ(table[p].colorSetting_L, rows[p].l) << "picture " << p;
  }
}

// Every colour index of every table must name a colour of its own pool.
TEST(GlobalValueColours, EveryColourIndexLiesInsideItsPool) {
  // Converted to int so that the indices, which are ints, can be compared without a negative one
  // turning into a huge unsigned value.
  const int sizeS = static_cast<int>(GlobalValue::userColorPool_S().size());
  const int sizeM = static_cast<int>(GlobalValue::userColorPool_M().size());
  const int sizeL = static_cast<int>(GlobalValue::userColorPool_L().size());
  // size is exclusive. With 86 S colours the valid indices are 0 to 85, and the pack of level 190
  // uses 85. An empty list passes, as picture 16 with no M colours needs. Shortening a pool can
  // therefore break packs far from it.
  auto inside = [](const V& indices, int size) {
    for (int i : indices) {
      if (i < 0 || i >= size) return false;
    }
    return true;
  };
  for (const auto& row : GlobalValue::profilePictureDefaultColorSetting()) {
    EXPECT_TRUE(inside(row.colorSetting_S, sizeS) && inside(row.colorSetting_M, sizeM) &&
                inside(row.colorSetting_L, sizeL));
  }
  EXPECT_TRUE(inside(GlobalValue::shopColorPool_S(), sizeS));
  EXPECT_TRUE(inside(GlobalValue::shopColorPool_M(), sizeM));
  EXPECT_TRUE(inside(GlobalValue::shopColorPool_L(), sizeL));
  for (const auto& pack : GlobalValue::shopColorPackPool()) {
    EXPECT_TRUE(inside(pack.colorIndex_S, sizeS) && inside(pack.colorIndex_M, sizeM) &&
                inside(pack.colorIndex_L, sizeL));
  }
  // A copy of the shop packs, so appending the level packs does not touch the shared pool. Both
  // kinds then go through the same checks.
  std::vector<ProfilePack> packs = GlobalValue::shopProfilePackPool();
  for (const auto& pack : GlobalValue::levelRewardProfilePack()) {
    // Most levels have no pack, and those empty entries must be skipped before dereferencing.
    if (pack) packs.push_back(*pack);
  }
  for (const auto& pack : packs) {
    // Picture indices are checked with the same helper against profileCount, so 49 is the highest
    // allowed; the last shop pack uses it.
    EXPECT_TRUE(inside(pack.profileIndex, GlobalValue::profileCount));
    EXPECT_TRUE(inside(pack.colorIndex_S, sizeS) && inside(pack.colorIndex_M, sizeM) &&
                inside(pack.colorIndex_L, sizeL));
  }
}

// ---------------------------------------------------------------- shop

TEST(GlobalValueShop, SingleColourPools) {
  EXPECT_THAT(GlobalValue::shopColorPool_S(),
              ElementsAreArray({32, 33, 34, 36, 37, 40, 41, 42, 43, 47, 51, 52, 55, 56, 58, 59, 61,
                                63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79}));
  EXPECT_THAT(GlobalValue::shopColorPool_M(),
              ElementsAreArray({33, 34, 35, 38, 39, 40, 41, 42, 44, 46, 47, 49, 50, 51, 52, 54, 55, 56, 57, 58, 60, 62,
                                63, 64, 65, 66, 67, 68, 69, 70, 71, 73, 76, 77, 78, 79, 80, 81, 83, 84, 87, 88, 89}));
  EXPECT_THAT(GlobalValue::shopColorPool_L(),
              ElementsAreArray({24, 26, 28, 29, 30, 31, 32, 33, 35, 37, 38, 40, 41, 42, 46, 47, 48, 49, 52, 53, 56,
                                58, 60, 61, 62, 63, 65, 66, 68, 69, 75, 76, 77, 79, 81, 82, 83, 84, 86, 87, 88, 89}));
  // The counts repeat what the lists above imply. They catch an edit that drops the same entry
  // from both the pool and its expected list.
  EXPECT_EQ(GlobalValue::shopColorPool_S().size(), 34u);
  EXPECT_EQ(GlobalValue::shopColorPool_M().size(), 43u);
  EXPECT_EQ(GlobalValue::shopColorPool_L().size(), 42u);
}

TEST(GlobalValueShop, ColourPacks) {
  // Single ints suffice because each colour pack has exactly one colour of each size. ElementsAre
  // with one value below fails for an empty list as well as for two colours.
  struct Row {
    int s, m, l;
  };
  // None of these indices appears in the single-colour list of the same size: S colour 46, for
  // example, is in the first pack and absent from shopColorPool_S. No assertion compares the two,
  // so keep it in mind when moving a colour.
  const Row rows[] = {
      {46, 43, 27}, {49, 59, 70}, {39, 61, 34}, {48, 86, 74}, {54, 72, 43}, {35, 82, 25}, {45, 45, 73},
      {38, 37, 59}, {44, 53, 44}, {53, 74, 80}, {60, 75, 39}, {62, 36, 71}, {50, 48, 45}, {57, 85, 57},
  };
  const auto& pool = GlobalValue::shopColorPackPool();
  ASSERT_EQ(pool.size(), std::size(rows));
  for (size_t i = 0; i < pool.size(); ++i) {
    EXPECT_THAT(pool[i].colorIndex_S, ElementsAre(rows[i].s)) << "pack " << i;
    EXPECT_THAT(pool[i].colorIndex_M, ElementsAre(rows[i].m)) << "pack " << i;
    EXPECT_THAT(pool[i].colorIndex_L, ElementsAre(rows[i].l)) << "pack " << i;
    EXPECT_EQ(pool[i].price, 10) << "pack " << i;
  }
}

TEST(GlobalValueShop, ProfilePacks) {
  // Unlike the colour packs, these vary in price, so the price is part of the row.
  struct Row {
    V profiles, s, m, l;
    int price;
  };
  // Each pack holds the colours its pictures use by default, without repeats. Pictures 12 and 13
  // both use S {10, 11}, with M {15} and {16, 7} and L {5} and {6}, which gives {10, 11}, {15, 16,
  // 7}, {5, 6}. Changing a picture's default colours means looking at its pack too.
  const Row rows[] = {
      {{12, 13}, {10, 11}, {15, 16, 7}, {5, 6}, 30},
      {{14, 15}, {8, 11, 12}, {17, 18}, {7, 8}, 30},
      {{16, 17}, {13, 11, 14, 15}, {18}, {7, 8}, 30},
      {{18, 19}, {10, 11}, {}, {5, 6}, 25},
      {{20, 21}, {10, 11}, {15, 16}, {5, 6}, 25},
      {{22, 23}, {10, 11, 14, 13}, {18}, {7, 8}, 30},
      {{39, 40, 41}, {29, 3}, {30}, {18}, 40},
      {{42, 43}, {30, 2, 31}, {28, 31}, {19, 20}, 30},
      {{44, 45, 46}, {2, 26}, {24}, {21}, 40},
      {{47, 48, 49}, {13, 26, 4}, {32}, {22}, 40},
  };
  const auto& pool = GlobalValue::shopProfilePackPool();
  ASSERT_EQ(pool.size(), std::size(rows));
  for (size_t i = 0; i < pool.size(); ++i) {
    EXPECT_EQ(pool[i].profileIndex, rows[i].profiles) << "pack " << i;
    EXPECT_EQ(pool[i].colorIndex_S, rows[i].s) << "pack " << i;
    EXPECT_EQ(pool[i].colorIndex_M, rows[i].m) << "pack " << i;
    EXPECT_EQ(pool[i].colorIndex_L, rows[i].l) << "pack " << i;
    EXPECT_EQ(pool[i].price, rows[i].price) << "pack " << i;
  }
}

// ---------------------------------------------------------------- links

TEST(GlobalValueLinks, EveryLinkHasAValue) {
  EXPECT_EQ(GlobalValue::appName(), "Quorvel");
  // Pointers, because C++ has no arrays of references. Only emptiness is checked for these, so a
  // link may be changed without editing this test.
  const std::string* links[] = {
      &GlobalValue::appLinkAndroid(),        &GlobalValue::appLinkBackupAndroid(),
      &GlobalValue::appLinkBackupIOS(),      &GlobalValue::urlPrivacyPolicyAndroid(),
      &GlobalValue::urlBackupMyAndroidAppsPrefix(), &GlobalValue::urlCompanyGames(),
  };
  for (const std::string* link : links) EXPECT_FALSE(link->empty());
  EXPECT_FALSE(GlobalValue::urlFromQuorvelPostfix().empty());
  EXPECT_FALSE(GlobalValue::androidDeveloperName().empty());
}

TEST(GlobalValueLinks, RemoteConfigurationReplacesDeveloperName) {
  // Stored as a string of its own, so it keeps the old name after the setter has run and can be
  // used to restore it.
  const std::string builtIn = GlobalValue::androidDeveloperName();
  // The text contains %20 to show that the name is kept exactly as given, with no decoding or
  // encoding on the way.
  GlobalValue::androidDeveloperName("Other%20Maker");
  EXPECT_EQ(GlobalValue::androidDeveloperName(), "Other%20Maker");
  // The name is shared by the whole process, so leaving the new one in place would carry over into
  // tests that run later.
  GlobalValue::androidDeveloperName(builtIn);
}

// The settings are read once per process, so the override is checked in a fresh one.
TEST(GlobalValueLinksDeathTest, EnvironmentReplacesPlaceholders) {
  // In the threadsafe style the child starts the test program again instead of continuing from a
  // fork, so it does not inherit settings that earlier tests have already read.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The variables are set before the first GlobalValue call in the block, since a later change
  // would come after the values had been read. They exist only in the child. The child reports
  // through its exit code, 0 when all three values match and 1 otherwise, because an EXPECT
  // failing there would not reach the parent.
  EXPECT_EXIT(
      {
        setenv("QUORVEL_URL_COMPANY_GAMES", "https://games.example.net/all", 1);
        setenv("QUORVEL_ANDROID_DEVELOPER_NAME", "Some+Maker", 1);
        setenv("QUORVEL_APP_NAME", "", 1);  // empty keeps the built-in value
        const bool ok = GlobalValue::urlCompanyGames() == "https://games.example.net/all" &&
                        GlobalValue::androidDeveloperName() == "Some+Maker" && GlobalValue::appName() == "Quorvel";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace quorvel
