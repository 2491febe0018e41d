/*
 * Holds the game's built-in tables and deployment settings behind accessors. Each table is built
 * on the first call of its accessor and kept for the rest of the run, so the returned references
 * stay valid. The level tables are indexed by level number, with entry 0 as a filler, and the
 * picture and colour tables by position. Packs and shop lists refer to pictures and colours by
 * number, so the order of entries ties the tables together. Texts that differ per deployment go
 * through Setting, which asks the environment first; the Android developer name alone can be
 * changed later.
 */
#include "data/GlobalValue.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quorvel {
namespace {

// A stretch of levels, both ends included, that share one required count.
struct LevelRun {
  int firstLevel;
  int lastLevel;
  int requiredPassedCount;
};

// Spreads the runs into one entry per level, so level 8, in the run 6 to 10, gets 3. The level is
// not stored: an entry's index equals its level only because the runs start at 0 and follow each
// other without gap or overlap. A gap would shift the levels behind it.
std::vector<int> BuildLevelPassedReqArr() {
  // Each count from level 1 on is below the first level of its run, so passing the earlier levels
  // is enough to meet it: levels 81 to 100 ask for 60, with 80 levels before them. A count at or
  // above the first level could not be met from earlier levels alone.
  static constexpr LevelRun runs[] = {
      {0, 0, -1},
      {1, 1, 0},
      {2, 2, 1},
      {3, 5, 2},
      {6, 10, 3},
      {11, 15, 7},
      {16, 20, 10},
      {21, 25, 14},
      {26, 30, 18},
      {31, 35, 24},
      {36, 40, 28},
      {41, 45, 32},
      {46, 50, 36},
      {51, 65, 40},
      {66, 80, 50},
      {81, 100, 60},
      {101, 110, 75},
      {111, 115, 80},
      {116, 150, 100},
      {151, 180, 125},
      {181, 200, 145},
      {201, 220, 160},
      {221, 235, 175},
      {236, 250, 200},
      {251, 265, 210},
      {266, 280, 220},
      {281, 290, 230},
      {291, 300, 245},
      {301, 310, 255},
      {311, 320, 265},
      {321, 330, 285},
      {331, 340, 300},
  };
  std::vector<int> table;
  // One entry for each level from 0 to 340. A new run at the end makes this too small, which costs
  // only a reallocation.
  table.reserve(341);
  for (const LevelRun& run : runs) {
    for (int level = run.firstLevel; level <= run.lastLevel; ++level) table.push_back(run.requiredPassedCount);
  }
  return table;
}

// Gives one row of three rising scores per level. The row's position is the level, so a row put in
// or taken out moves the scores of the levels behind it.
std::vector<LevelScoreForStars> BuildLevelScoreForStars() {
  // Row 0 fills the place of level 0, so rows[1] belongs to level 1 and the last row to level 200.
  // The scores do not climb steadily with the level: level 40 begins at 14800 and level 41 at
  // 6600.
  static constexpr std::array<int, 3> rows[] = {
      {0, 0, 0},
      // levels 1-5
      {1500, 1600, 1700}, {2500, 2700, 2900}, {2500, 2700, 2900}, {3000, 3200, 3500}, {4000, 4200, 4500},
      // levels 6-10
      {3600, 3800, 4000}, {5200, 5400, 5600}, {4800, 5000, 5200}, {4800, 5000, 5200}, {5600, 5800, 6000},
      // levels 11-15
      {5200, 5400, 5600}, {5600, 5800, 6000}, {6000, 6200, 6500}, {6000, 6200, 6500}, {7200, 7500, 8000},
      // levels 16-20
      {7600, 7800, 8000}, {7600, 7800, 8000}, {8000, 8300, 9000}, {8000, 8300, 9000}, {8800, 9500, 10000},
      // levels 21-25
      {8400, 11000, 12000}, {8400, 11000, 12000}, {9200, 11500, 12500}, {9600, 11500, 12500}, {9200, 11500, 12500},
      // levels 26-30
      {10400, 12000, 13000}, {10400, 12000, 13000}, {10800, 12000, 13000}, {10800, 12000, 13000}, {11600, 12500, 14000},
      // levels 31-35
      {11600, 13500, 15000}, {11600, 13500, 15000}, {12000, 13500, 15000}, {11600, 13500, 15000}, {12800, 15000, 16500},
      // levels 36-40
      {13200, 14500, 16000}, {14400, 17000, 20000}, {14800, 16000, 17000}, {14000, 15500, 17500}, {14800, 17000, 19000},
      // levels 41-45
      {6600, 7500, 9000}, {6900, 8500, 10000}, {7200, 8500, 10000}, {6900, 8500, 10000}, {7500, 9000, 10500},
      // levels 46-50
      {7800, 9000, 10500}, {8100, 9500, 11000}, {8400, 9500, 11000}, {6900, 8000, 9000}, {8100, 9500, 11000},
      // levels 51-55
      {7500, 8500, 9500}, {8100, 9000, 9800}, {8700, 9200, 9800}, {8700, 9500, 10500}, {9300, 10000, 11000},
      // levels 56-60
      {9900, 10800, 11500}, {10800, 11500, 12500}, {11100, 12000, 13000}, {11400, 12500, 13500}, {10800, 11400, 12000},
      // levels 61-65
      {11400, 12000, 13000}, {11400, 12000, 13000}, {11400, 12000, 13000}, {11700, 12500, 14000}, {12000, 13000, 14000},
      // levels 66-70
      {12000, 13000, 14000}, {12000, 13000, 14000}, {12300, 13500, 14500}, {12300, 13500, 14500}, {12300, 13500, 14500},
      // levels 71-75
      {12600, 13500, 15000}, {12600, 13500, 15000}, {12600, 13500, 15000}, {12600, 13500, 15000}, {13200, 14000, 15000},
      // levels 76-80
      {13200, 14000, 15000}, {13500, 14500, 16000}, {13500, 14500, 16000}, {13500, 14500, 16000}, {14100, 15500, 17000},
      // levels 81-85
      {14100, 15500, 16500}, {14400, 15500, 16500}, {14400, 15500, 16500}, {14700, 15500, 16500}, {14700, 15500, 16500},
      // levels 86-90
      {15300, 16000, 17500}, {15300, 16000, 17500}, {15600, 16500, 17500}, {15600, 16500, 17500}, {15600, 16500, 18000},
      // levels 91-95
      {15600, 16500, 18000}, {15900, 17000, 18000}, {15900, 17000, 18000}, {16200, 17000, 18000}, {16200, 17000, 18000},
      // levels 96-100
      {16500, 17500, 18500}, {16500, 17500, 18500}, {16500, 17500, 18500}, {16800, 17500, 19000}, {16800, 17500, 19000},
      // levels 101-105
      {17100, 18000, 20500}, {17100, 18000, 20000}, {17100, 18000, 21000}, {17100, 18000, 20000}, {17100, 18000, 20500},
      // levels 106-110
      {17100, 18000, 20000}, {17100, 18000, 19500}, {17100, 18000, 19500}, {17100, 18500, 20500}, {17100, 19000, 21000},
      // levels 111-115
      {17100, 19000, 21000}, {17100, 18000, 19500}, {17100, 18000, 20000}, {17100, 19000, 21000}, {17100, 18000, 19500},
      // levels 116-120
      {17100, 18000, 20000}, {17100, 18000, 19000}, {17100, 19000, 21000}, {17100, 18000, 19500}, {17100, 18500, 20500},
      // levels 121-125
      {17100, 18000, 20000}, {17100, 19000, 21000}, {17100, 19000, 21000}, {17100, 18000, 19500}, {17100, 18000, 20500},
      // levels 126-130
      {17100, 18000, 19500}, {17100, 18000, 20000}, {17100, 18000, 20000}, {17100, 18500, 20500}, {17100, 18500, 20500},
      // levels 131-135
      {17100, 18000, 19500}, {17100, 18500, 20500}, {17100, 18000, 20000}, {17100, 18000, 20000}, {17100, 18000, 20000},
      // levels 136-140
      {17100, 18000, 19500}, {17100, 18000, 20000}, {17100, 19000, 21000}, {17100, 18500, 20500}, {17100, 19000, 21000},
      // levels 141-145
      {17100, 18500, 20500}, {17100, 18500, 20500}, {17100, 18500, 20500}, {17100, 19000, 21000}, {17100, 18000, 19500},
      // levels 146-150
      {17100, 19000, 21000}, {17100, 18000, 20000}, {17100, 18000, 19000}, {17100, 18500, 19500}, {17100, 20000, 22000},
      // levels 151-155
      {17100, 20000, 22000}, {17400, 20000, 22000}, {17400, 20000, 22000}, {17100, 21000, 23000}, {17400, 20000, 22000},
      // levels 156-160
      {17400, 20000, 22000}, {17100, 20000, 22000}, {17400, 20000, 22000}, {17100, 20000, 22000}, {17100, 20000, 22000},
      // levels 161-165
      {17400, 20000, 22000}, {17700, 20000, 22000}, {17100, 19000, 21000}, {18000, 19000, 21000}, {16800, 19000, 21000},
      // levels 166-170
      {17400, 19000, 21000}, {17100, 19000, 21000}, {17100, 19000, 21000}, {17100, 19000, 21000}, {17100, 21000, 23000},
      // levels 171-175
      {17700, 19000, 21000}, {17400, 20000, 22000}, {17400, 21000, 23000}, {17400, 21000, 23000}, {17400, 21000, 23000},
      // levels 176-180
      {17100, 19000, 21000}, {17100, 19000, 21000}, {17100, 21000, 23000}, {17400, 21000, 23000}, {17100, 21000, 23000},
      // levels 181-185
      {17100, 19000, 21000}, {17100, 20000, 22000}, {17400, 20000, 22000}, {17400, 20000, 22000}, {17100, 19000, 21000},
      // levels 186-190
      {17400, 20000, 22000}, {17400, 20000, 22000}, {17400, 19000, 21000}, {17100, 19000, 21000}, {17100, 20000, 22000},
      // levels 191-195
      {17400, 21000, 23000}, {17400, 19000, 21000}, {17400, 18500, 20500}, {17100, 19000, 21000}, {17400, 20000, 22000},
      // levels 196-200
      {17100, 20000, 22000}, {17400, 18500, 20500}, {17400, 20000, 22000}, {17400, 20000, 22000}, {17400, 22000, 23500},
  };
  std::vector<LevelScoreForStars> table;
  table.reserve(std::size(rows));
  for (const auto& row : rows) table.emplace_back(row);
  return table;
}

// Places the packs in a table by level and leaves the other levels at nullopt. A level without a
// pack is therefore different from one whose pack has empty lists.
std::vector<std::optional<ProfilePack>> BuildLevelRewardProfilePack() {
  // The lists of a pack are picture numbers, then S, M and L colour numbers. The pack of level 5
  // shows it: picture 10 comes with S 8, M 12 and 13 and L 4, the very colours of entry 10 in
  // profilePictureDefaultColorSetting. Packs with an empty first list bring colours only, such as
  // L 72 at level 3. No picture number occurs in two of these packs.
  const std::pair<int, ProfilePack> packs[] = {
      {1, ProfilePack({1}, {1, 2}, {1, 90}, {1}, 20)},
      {3, ProfilePack({}, {}, {}, {72}, 20)},
      {5, ProfilePack({10}, {8}, {12, 13}, {4}, 20)},
      {8, ProfilePack({}, {}, {14}, {}, 20)},
      {12, ProfilePack({11}, {8, 9}, {13, 14}, {4}, 20)},
      {14, ProfilePack({}, {4}, {}, {51}, 20)},
      {18, ProfilePack({27}, {4, 16, 19}, {23, 24}, {10}, 20)},
      {20, ProfilePack({}, {21}, {5}, {55}, 20)},
      {24, ProfilePack({33}, {20, 21}, {26, 25}, {16}, 20)},
      {26, ProfilePack({}, {22}, {}, {}, 20)},
      {30, ProfilePack({34}, {20, 21}, {26, 25}, {16}, 20)},
      {34, ProfilePack({}, {23}, {21}, {}, 20)},
      {36, ProfilePack({35}, {23, 22}, {9, 21, 28}, {16}, 20)},
      {40, ProfilePack({}, {}, {}, {67}, 20)},
      {42, ProfilePack({2}, {3, 4, 1}, {2}, {2}, 20)},
      {48, ProfilePack({3}, {3, 4}, {3, 4}, {2}, 20)},
      {50, ProfilePack({}, {}, {25}, {}, 20)},
      {54, ProfilePack({4}, {3, 5}, {5, 6}, {2}, 20)},
      {58, ProfilePack({}, {}, {11}, {23}, 20)},
      {60, ProfilePack({28}, {4, 16, 2}, {25, 24}, {11}, 20)},
      {64, ProfilePack({}, {}, {}, {78}, 20)},
      {66, ProfilePack({29}, {4, 16, 2}, {25, 24}, {12}, 20)},
      {70, ProfilePack({}, {}, {}, {64}, 20)},
      {72, ProfilePack({30}, {4, 16, 2}, {25, 24}, {13}, 20)},
      {76, ProfilePack({}, {}, {}, {85}, 20)},
      {78, ProfilePack({7}, {0, 3, 4}, {11}, {3}, 20)},
      {84, ProfilePack({8}, {0, 3, 4}, {0, 11}, {3}, 20)},
      {86, ProfilePack({}, {17}, {20}, {9}, 20)},
      {90, ProfilePack({9}, {0, 3, 4}, {0, 11}, {3}, 20)},
      {92, ProfilePack({}, {18}, {19}, {}, 20)},
      {96, ProfilePack({24}, {16, 2, 17}, {20, 14}, {9}, 20)},
      {98, ProfilePack({}, {}, {22}, {}, 20)},
      {102, ProfilePack({25}, {2, 18}, {21, 20, 19}, {9}, 20)},
      {106, ProfilePack({}, {}, {}, {36}, 20)},
      {108, ProfilePack({26}, {16, 2}, {22, 20, 19}, {9}, 20)},
      {114, ProfilePack({5}, {3}, {7, 8, 9}, {2}, 20)},
      {116, ProfilePack({}, {7}, {10}, {}, 20)},
      {120, ProfilePack({6}, {6, 7}, {5, 10}, {2}, 20)},
      {124, ProfilePack({}, {}, {}, {50}, 20)},
      {126, ProfilePack({31}, {4, 16, 2}, {25, 24}, {14}, 20)},
      {130, ProfilePack({}, {}, {}, {54}, 20)},
      {132, ProfilePack({32}, {4, 16, 2}, {25, 24}, {15}, 20)},
      {134, ProfilePack({}, {24}, {}, {}, 20)},
      {138, ProfilePack({36}, {24, 25, 26}, {5}, {17}, 20)},
      {142, ProfilePack({}, {}, {29}, {}, 20)},
      {144, ProfilePack({37}, {25, 27, 4}, {29}, {17}, 20)},
      {150, ProfilePack({38}, {28, 4}, {2, 5}, {17}, 20)},
      {155, ProfilePack({}, {80}, {}, {}, 20)},
      {160, ProfilePack({}, {81}, {}, {}, 20)},
      {165, ProfilePack({}, {}, {91}, {}, 20)},
      {170, ProfilePack({}, {82}, {}, {}, 20)},
      {175, ProfilePack({}, {83}, {}, {}, 20)},
      {180, ProfilePack({}, {}, {}, {90}, 20)},
      {185, ProfilePack({}, {84}, {}, {}, 20)},
      {190, ProfilePack({}, {85}, {}, {}, 20)},
      {195, ProfilePack({}, {}, {92}, {}, 20)},
      {200, ProfilePack({}, {}, {}, {91}, 20)},
  };
  // The extra entry makes room for level 0. The list above goes up to level 200, so
  // basicModeLevelCount must be at least 200, or the writes below would pass the end of the table.
  std::vector<std::optional<ProfilePack>> table(GlobalValue::basicModeLevelCount + 1);
  for (const auto& [level, pack] : packs) table[level] = pack;
  return table;
}

// Gives the diamonds of each level, independently of the packs: level 5 has both a pack and 3
// diamonds, while level 7 has neither and stays at 0.
std::vector<int> BuildLevelRewardDiamondAmount() {
  static constexpr std::pair<int, int> rewards[] = {
      {2, 3}, {4, 3}, {5, 3}, {6, 3}, {10, 5}, {12, 3}, {15, 3}, {16, 3}, {19, 3}, {22, 3},
      {25, 3}, {28, 3}, {32, 5}, {35, 5}, {38, 5}, {40, 5}, {43, 5}, {45, 5}, {46, 5}, {49, 5},
      {50, 10}, {52, 5}, {55, 5}, {57, 5}, {62, 5}, {65, 5}, {68, 5}, {71, 5}, {74, 5}, {77, 5},
      {80, 10}, {82, 5}, {88, 5}, {91, 5}, {94, 5}, {97, 5}, {100, 20}, {104, 8}, {107, 8}, {110, 8},
      {112, 8}, {115, 8}, {118, 8}, {122, 8}, {125, 10}, {128, 8}, {130, 8}, {133, 8}, {135, 8}, {137, 8},
      {140, 10}, {143, 8}, {145, 8}, {147, 8}, {149, 8}, {150, 30}, {153, 8}, {156, 8}, {159, 8}, {162, 8},
      {165, 8}, {168, 8}, {171, 8}, {174, 8}, {177, 8}, {180, 8}, {183, 8}, {186, 8}, {189, 8}, {192, 8},
      {195, 8}, {198, 8}, {200, 20},
  };
  // Levels not listed keep 0. The highest level listed is 200, which this size has to cover
  // because the index is not checked.
  std::vector<int> table(GlobalValue::basicModeLevelCount + 1, 0);
  // Level 0 gets -1, apart from the 0 of a real level without diamonds.
  table[0] = -1;
  // A level listed twice would silently keep its last amount.
  for (const auto& [level, diamonds] : rewards) table[level] = diamonds;
  return table;
}

using P = ProfilePictureColorSetting;

// Deployment setting: the environment wins over the built-in placeholder.
std::string Setting(const char* envName, const char* placeholder) {
  // An unset variable and an empty one both give the placeholder, so a setting cannot be blanked
  // through the environment. The value is copied into a string because the memory behind getenv
  // may change with a later change of the environment.
  const char* value = std::getenv(envName);
  return (value != nullptr && *value != '\0') ? std::string(value) : std::string(placeholder);
}

// Placeholders in the network's form: publisher prefix, 16-digit publisher, 10-digit unit.
AdsConfigDataWaterfallCell DefaultSource(const char* name, const char* envName, long long unit) {
  // The text takes 11 + 16 + 1 + 10 = 38 characters and a closing zero, 39 in all. A unit of
  // twelve digits or more would be cut short by snprintf.
  char placeholder[40];
  std::snprintf(placeholder, sizeof placeholder, "ca-app-pub-0000000000000000/%010lld", unit);
  // The variable replaces the whole ad-unit id, not just its last ten digits. The app version has
  // a lower bound and, with the empty text, no upper one.
  return AdsConfigDataWaterfallCell(name, "admob", Setting(envName, placeholder), "1.0.0", "");
}

// The cells of each list stand in the order they are tried, so the backfill source has to stay
// last. Each cell has a variable of its own, so a deployment can replace one id and keep the
// others.
AdsConfigData BuildDefaultAdsConfigData() {
  return AdsConfigData(
      AdsConfigDataBanner(30, {DefaultSource("banner 0.7", "QUORVEL_AD_UNIT_BANNER_0", 1000000001),
                               DefaultSource("banner 0.25", "QUORVEL_AD_UNIT_BANNER_1", 1000000002),
                               DefaultSource("banner backfill", "QUORVEL_AD_UNIT_BANNER_2", 1000000003)}),
      AdsConfigDataInterstitial({DefaultSource("interstitial 8.0", "QUORVEL_AD_UNIT_INTERSTITIAL_0", 2000000001),
                                 DefaultSource("interstitial 2.0", "QUORVEL_AD_UNIT_INTERSTITIAL_1", 2000000002),
                                 DefaultSource("interstitial backfill", "QUORVEL_AD_UNIT_INTERSTITIAL_2", 2000000003)}),
      AdsConfigDataRewardedVideo(
          {DefaultSource("rewarded video 10.0", "QUORVEL_AD_UNIT_REWARDED_VIDEO_0", 3000000001),
           DefaultSource("rewarded video 4.0", "QUORVEL_AD_UNIT_REWARDED_VIDEO_1", 3000000002),
           DefaultSource("rewarded video backfill", "QUORVEL_AD_UNIT_REWARDED_VIDEO_2", 3000000003)}));
}

// The initializers run when the object is made and read the environment once for each field. Each
// field then owns its text and no longer depends on the environment.
struct LinkSettings {
  std::string appName = Setting("QUORVEL_APP_NAME", "Quorvel");
  // The desktop's default is the project's page, where a review can be left; a store
  // deployment sets its market:// link.
  std::string appLinkAndroid = Setting("QUORVEL_APP_LINK_ANDROID", "https://quorvel.example.org/reviews");
  std::string appLinkBackupAndroid =
      Setting("QUORVEL_APP_LINK_BACKUP_ANDROID", "https://play.google.com/store/apps/details?id=org.quorvel.game");
  std::string appLinkBackupIOS =
      Setting("QUORVEL_APP_LINK_BACKUP_IOS", "https://apps.apple.com/app/quorvel/id0000000000");
  std::string urlPrivacyPolicyAndroid =
      Setting("QUORVEL_URL_PRIVACY_POLICY_ANDROID", "https://quorvel.example.org/privacy-policy");
  std::string urlBackupMyAndroidAppsPrefix =
      Setting("QUORVEL_URL_BACKUP_MY_ANDROID_APPS_PREFIX", "https://play.google.com/store/apps/developer?id=");
  std::string urlCompanyGames = Setting("QUORVEL_URL_COMPANY_GAMES", "https://quorvel.example.org/games");
  // Begins with "&", so it fits only behind an address that already has a query part. The %3D is
  // an encoded "=" that keeps the inner pair within the referrer value.
  std::string urlFromQuorvelPostfix =
      Setting("QUORVEL_URL_FROM_QUORVEL_POSTFIX", "&referrer=utm_source%3Dquorvel");
  // The "+" stands for a space in a query, so the name is already in the form that the developer
  // prefix above, ending in "id=", needs.
  std::string androidDeveloperName = Setting("QUORVEL_ANDROID_DEVELOPER_NAME", "Quorvel+Games");
};

// The one shared copy of the settings, made on the first call from any of the accessors below.
// Variables set after that call have no effect. The reference is not const because the developer
// name has a setter.
LinkSettings& Links() {
  static LinkSettings links;
  return links;
}

}  // namespace

// The ad-unit variables are read on the first call only, separately from those in Links, so they
// must be set before it.
const AdsConfigData& GlobalValue::defaultAdsConfigData() {
  static const AdsConfigData config = BuildDefaultAdsConfigData();
  return config;
}

const std::string& GlobalValue::appName() { return Links().appName; }
const std::string& GlobalValue::appLinkAndroid() { return Links().appLinkAndroid; }
const std::string& GlobalValue::appLinkBackupAndroid() { return Links().appLinkBackupAndroid; }
const std::string& GlobalValue::appLinkBackupIOS() { return Links().appLinkBackupIOS; }
const std::string& GlobalValue::urlPrivacyPolicyAndroid() { return Links().urlPrivacyPolicyAndroid; }
const std::string& GlobalValue::urlBackupMyAndroidAppsPrefix() { return Links().urlBackupMyAndroidAppsPrefix; }
const std::string& GlobalValue::urlCompanyGames() { return Links().urlCompanyGames; }
const std::string& GlobalValue::urlFromQuorvelPostfix() { return Links().urlFromQuorvelPostfix; }
// Returned by value, unlike its neighbours, because the setter can change the text: a caller keeps
// the name it read.
std::string GlobalValue::androidDeveloperName() { return Links().androidDeveloperName; }
// Replaces the name for the rest of the run, over both the environment and the default, and saves
// nothing. There is no lock, so it must not run while another thread reads the name.
void GlobalValue::androidDeveloperName(const std::string& value) { Links().androidDeveloperName = value; }

// Has 341 entries and so reaches level 340, further than the star scores. A level that is valid
// here can be past the end of levelScoreForStars.
const std::vector<int>& GlobalValue::levelPassedReqArr() {
  static const std::vector<int> table = BuildLevelPassedReqArr();
  return table;
}

// Has 201 entries, for levels 0 to 200; a caller must check the level before indexing.
const std::vector<LevelScoreForStars>& GlobalValue::levelScoreForStars() {
  static const std::vector<LevelScoreForStars> table = BuildLevelScoreForStars();
  return table;
}

// An entry must be tested before use, since most levels hold nullopt.
const std::vector<std::optional<ProfilePack>>& GlobalValue::levelRewardProfilePack() {
  static const std::vector<std::optional<ProfilePack>> table = BuildLevelRewardProfilePack();
  return table;
}

const std::vector<int>& GlobalValue::levelRewardDiamondAmount() {
  static const std::vector<int> table = BuildLevelRewardDiamondAmount();
  return table;
}

// Has 86 colours, positions 0 to 85, nine to a row, so position 32 is the sixth of the fourth row,
// "#ffb345". The S numbers in this file divide that range: the pictures use 0 to 31, the shop 32
// to 79 and the level packs from 155 on 80 to 85. New colours belong at the end, because one put
// in earlier would change the meaning of the numbers behind it.
const std::vector<std::string>& GlobalValue::userColorPool_S() {
  static const std::vector<std::string> pool = {
      "#fde03c", "#c3863d", "#181818", "#fea388", "#ffffff", "#90e082", "#ffc3a9", "#ffde73", "#ffc3b7",
      "#808e90", "#ff93a1", "#464646", "#ffa36e", "#f2adad", "#ad6b42", "#f0864f", "#ff6429", "#2b4264",
      "#ff9e40", "#009245", "#eaeaea", "#f99285", "#f78161", "#ffcc8f", "#5d5b50", "#c16c0c", "#6e6e6e",
      "#7c4202", "#cda739", "#572a13", "#fb7b2a", "#acb3bb", "#ffb345", "#e26b37", "#4b6387", "#ad6387",
      "#f97897", "#88d9e2", "#edf7f7", "#d3e879", "#f7de9f", "#f46464", "#e54545", "#e27474", "#ffe1e7",
      "#ede9df", "#80c0dd", "#b1e2a8", "#f7c766", "#84d2f4", "#58bde0", "#efeb6a", "#dab1e8", "#c4e0c1",
      "#f7c537", "#3079c1", "#8838ce", "#9e3acc", "#cc63db", "#ed7cd2", "#459dd8", "#e5637f", "#73a354",
      "#679964", "#5a5abf", "#61c97e", "#61dbd2", "#c9d34c", "#8971af", "#c9a97b", "#efa335", "#95bcbc",
      "#293c89", "#4bbc96", "#30997d", "#29aa97", "#c296cc", "#755d49", "#af7758", "#a9c3e0", "#ff99cc",
      "#b0c93f", "#1c66f9", "#e837ed", "#6de230", "#9178d6"
  };
  return pool;
}

// Has 93 colours, positions 0 to 92. The pictures use M numbers up to 32, the shop 33 to 89, and
// 90 to 92 occur only in the packs of levels 1, 165 and 195. The same number means another colour
// in each pool: 1 is "#bdb9ae" here and "#c3863d" in S.
const std::vector<std::string>& GlobalValue::userColorPool_M() {
  static const std::vector<std::string> pool = {
      "#fde03c", "#bdb9ae", "#f9e280", "#d4fcfc", "#ade9f2", "#ffffff", "#abefa0", "#fff8e2", "#ffbc9f",
      "#ffdfd2", "#e5b97f", "#59463f", "#ed543a", "#feeee1", "#1f304e", "#f6f2e2", "#a7a0a4", "#ebb390",
      "#ffdfa6", "#e5eeee", "#a5d6ce", "#feb350", "#8fc1b8", "#ffd042", "#181818", "#ffb500", "#fbb7aa",
      "#f79e92", "#ffa233", "#c09261", "#cb8cff", "#d3d3d3", "#d2d7dd", "#e5a67c", "#e5becd", "#2d5191",
      "#42893f", "#f7f9b9", "#6d533b", "#846c57", "#a174c4", "#c085cc", "#aa5db2", "#f4a7b9", "#dd4f24",
      "#ffe3bb", "#e59d67", "#fcefca", "#ffde73", "#ad8f7b", "#7c759e", "#59b2ae", "#edb2c8", "#eaaccb",
      "#2b54af", "#722ac6", "#654893", "#615b6b", "#5b5860", "#3087ef", "#627528", "#4fb24f", "#db8d26",
      "#5e5ee5", "#278966", "#2789b5", "#2789a7", "#d17847", "#e0587c", "#ea7599", "#e5bd6c", "#5d8fc1",
      "#71a854", "#ba8663", "#7baf84", "#4aa6c6", "#2e6ba3", "#4d7ac1", "#7f63d3", "#4e429b", "#774299",
      "#a04d7a", "#c474a8", "#cc5283", "#ad4953", "#e06544", "#e58d45", "#aadbf9", "#667f60", "#6d6255",
      "#d8b78b", "#5ecc80", "#d449e8"
  };
  return pool;
}

// Has 92 colours, positions 0 to 91. The pictures use L numbers up to 22. Those above are split
// between the shop and the level packs, which hold 23, 90, 91 and ten numbers in between.
const std::vector<std::string>& GlobalValue::userColorPool_L() {
  static const std::vector<std::string> pool = {
      "#8291af", "#f4e5a6", "#4f9fa3", "#decce2", "#caddd1", "#cbd8e0", "#fdeaca", "#dc8764", "#feb252",
      "#bcd3b2", "#e0b085", "#a84f4a", "#67934d", "#37688c", "#674089", "#8e7055", "#aae5d7", "#ead5d0",
      "#f4e4c9", "#f4dce1", "#c8edec", "#e8e8e6", "#52b2d8", "#dbccbd", "#c9b8b8", "#d88baa", "#aed3ae",
      "#a480aa", "#d4d696", "#edebb4", "#6f9e8f", "#48477c", "#7267a0", "#f29651", "#54937a", "#8bb28c",
      "#b2abaa", "#d89a6c", "#ccbb69", "#96e0de", "#79dbd8", "#abe2ef", "#71d2e2", "#3c88bc", "#ea7fab",
      "#ef7b9a", "#e06e7c", "#fde03c", "#efd659", "#ddd1ba", "#7bbf91", "#eabeb5", "#94beb5", "#edcccc",
      "#abcccc", "#abcc8a", "#3c365b", "#33c1b9", "#acb4dd", "#efd4bb", "#bde0d0", "#bde0c0", "#bde0ad",
      "#bde087", "#dee087", "#f3e087", "#f3d187", "#f3c760", "#fcce59", "#77614a", "#234f8e", "#467a46",
      "#8f6499", "#edc994", "#ba6243", "#397891", "#7a706e", "#c4ae82", "#8e4d6e", "#ac4d6e", "#50706b",
      "#4f5056", "#535d7a", "#5d7f47", "#c16b68", "#b7a091", "#644eb7", "#7467c1", "#8967bf", "#a192d3",
      "#ef8e78", "#dc8fea"
  };
  return pool;
}

// A picture's number is its position, 0 to 49, and the packs name pictures by it, so new pictures
// go at the end. A list has one colour number per region, which is why a number may repeat:
// picture 33 has S 21 twice. Each picture has exactly one L region, while pictures 16, 18 and 19
// have no M region.
const std::vector<ProfilePictureColorSetting>& GlobalValue::profilePictureDefaultColorSetting() {
  // Regions S, M, L of each picture; an empty list: no region of that class.
  static const std::vector<ProfilePictureColorSetting> table = {
      P({0}, {0}, {0}),  // 0
      P({1, 2}, {1}, {1}),  // 1
      P({3, 4, 1}, {2}, {2}),  // 2
      P({3, 4}, {3, 4}, {2}),  // 3
      P({3, 5}, {5, 6}, {2}),  // 4
      P({3}, {7, 8, 9}, {2}),  // 5
      P({6, 7}, {5, 10}, {2}),  // 6
      P({0, 3, 4}, {11}, {3}),  // 7
      P({0, 4, 3}, {0, 11}, {3}),  // 8
      P({0, 3, 4}, {0, 11}, {3}),  // 9
      P({8}, {12, 13}, {4}),  // 10
      P({8, 9}, {13, 14}, {4}),  // 11
      P({10, 11}, {15}, {5}),  // 12
      P({10, 11}, {16, 7}, {6}),  // 13
      P({8, 11}, {17}, {7}),  // 14
      P({12, 11}, {18}, {8}),  // 15
      P({13, 11, 14}, {}, {7}),  // 16
      P({15, 11}, {18}, {8}),  // 17
      P({10, 11}, {}, {6}),  // 18
      P({10, 11}, {}, {5}),  // 19
      P({10, 11}, {16}, {6}),  // 20
      P({10, 11}, {15}, {5}),  // 21
      P({10, 11, 14}, {18}, {8}),  // 22
      P({13, 11}, {18}, {7}),  // 23
      P({16, 2, 17}, {20, 14}, {9}),  // 24
      P({2, 18}, {21, 20, 19}, {9}),  // 25
      P({16, 2}, {22, 20, 19}, {9}),  // 26
      P({4, 16, 19}, {23, 24}, {10}),  // 27
      P({4, 16, 2}, {25, 24}, {11}),  // 28
      P({4, 16, 2}, {25, 24}, {12}),  // 29
      P({4, 16, 2}, {25, 24}, {13}),  // 30
      P({4, 16, 2}, {25, 24}, {14}),  // 31
      P({4, 16, 2}, {25, 24}, {15}),  // 32
      P({20, 21, 21}, {26, 5}, {16}),  // 33
      P({4, 22}, {26, 9, 27}, {16}),  // 34
      P({23, 22}, {9, 21, 28}, {16}),  // 35
      P({24, 25, 26}, {5}, {17}),  // 36
      P({25, 27, 4}, {29}, {17}),  // 37
      P({28, 4}, {2, 5}, {17}),  // 38
      P({29, 3}, {30}, {18}),  // 39
      P({29, 3}, {30}, {18}),  // 40
      P({29, 3}, {30}, {18}),  // 41
      P({30, 2, 31}, {28, 31}, {19}),  // 42
      P({2, 30, 31}, {28, 31}, {20}),  // 43
      P({2}, {24}, {21}),  // 44
      P({2}, {24}, {21}),  // 45
      P({26}, {24}, {21}),  // 46
      P({13}, {32}, {22}),  // 47
      P({13, 26}, {32}, {22}),  // 48
      P({4, 26}, {32}, {22}),  // 49
  };
  return table;
}

// These 34 numbers and the 14 S numbers of shopColorPackPool together cover 32 to 79 without
// overlap. A number moved into a pack must leave this list, or the same colour would be on offer
// twice.
const std::vector<int>& GlobalValue::shopColorPool_S() {
  static const std::vector<int> pool = {
      32, 33, 34, 36, 37, 40, 41, 42, 43, 47, 51, 52, 55, 56, 58, 59, 61, 63, 64, 65, 66, 67, 68, 69, 70, 71,
      72, 73, 74, 75, 76, 77, 78, 79
  };
  return pool;
}

// Works like the S list: its 43 numbers and the 14 M numbers of the packs fill 33 to 89, each
// once.
const std::vector<int>& GlobalValue::shopColorPool_M() {
  static const std::vector<int> pool = {
      33, 34, 35, 38, 39, 40, 41, 42, 44, 46, 47, 49, 50, 51, 52, 54, 55, 56, 57, 58, 60, 62, 63, 64, 65, 66,
      67, 68, 69, 70, 71, 73, 76, 77, 78, 79, 80, 81, 83, 84, 87, 88, 89
  };
  return pool;
}

// Here 24 to 89 is not filled by the shop alone. Ten numbers, such as 36, 50 and 72, are missing
// from both this list and the colour packs because level packs give them: 72 comes at level 3 and
// 36 at level 106.
const std::vector<int>& GlobalValue::shopColorPool_L() {
  static const std::vector<int> pool = {
      24, 26, 28, 29, 30, 31, 32, 33, 35, 37, 38, 40, 41, 42, 46, 47, 48, 49, 52, 53, 56, 58, 60, 61, 62, 63,
      65, 66, 68, 69, 75, 76, 77, 79, 81, 82, 83, 84, 86, 87, 88, 89
  };
  return pool;
}

// Each pack joins one S, one M and one L colour, and none of them is in the single colour lists or
// in another pack.
const std::vector<ShopColorPack>& GlobalValue::shopColorPackPool() {
  static const std::vector<ShopColorPack> pool = {
      ShopColorPack({46}, {43}, {27}, 10),
      ShopColorPack({49}, {59}, {70}, 10),
      ShopColorPack({39}, {61}, {34}, 10),
      ShopColorPack({48}, {86}, {74}, 10),
      ShopColorPack({54}, {72}, {43}, 10),
      ShopColorPack({35}, {82}, {25}, 10),
      ShopColorPack({45}, {45}, {73}, 10),
      ShopColorPack({38}, {37}, {59}, 10),
      ShopColorPack({44}, {53}, {44}, 10),
      ShopColorPack({53}, {74}, {80}, 10),
      ShopColorPack({60}, {75}, {39}, 10),
      ShopColorPack({62}, {36}, {71}, 10),
      ShopColorPack({50}, {48}, {45}, 10),
      ShopColorPack({57}, {85}, {57}, 10),
  };
  return pool;
}

// These packs hold pictures 12 to 23 and 39 to 49, and the level packs the others except 0, so no
// picture is in two packs. The colour lists are the colours of the pack's pictures without
// repeats: picture 12 needs L 5 and picture 13 L 6, so the first pack has both, but S 10 and 11,
// which they share, only once. A change to a picture's default colours has to be carried over
// here.
const std::vector<ProfilePack>& GlobalValue::shopProfilePackPool() {
  static const std::vector<ProfilePack> pool = {
      ProfilePack({12, 13}, {10, 11}, {15, 16, 7}, {5, 6}, 30),
      ProfilePack({14, 15}, {8, 11, 12}, {17, 18}, {7, 8}, 30),
      ProfilePack({16, 17}, {13, 11, 14, 15}, {18}, {7, 8}, 30),
      ProfilePack({18, 19}, {10, 11}, {}, {5, 6}, 25),
      ProfilePack({20, 21}, {10, 11}, {15, 16}, {5, 6}, 25),
      ProfilePack({22, 23}, {10, 11, 14, 13}, {18}, {7, 8}, 30),
      ProfilePack({39, 40, 41}, {29, 3}, {30}, {18}, 40),
      ProfilePack({42, 43}, {30, 2, 31}, {28, 31}, {19, 20}, 30),
      ProfilePack({44, 45, 46}, {2, 26}, {24}, {21}, 40),
      ProfilePack({47, 48, 49}, {13, 26, 4}, {32}, {22}, 40),
  };
  return pool;
}

}  // namespace quorvel
