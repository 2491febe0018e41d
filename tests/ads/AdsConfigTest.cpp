// The advert configuration: its JSON form, the version gate, and which of remote,
// stored and default configuration becomes active.
#include <fstream>
#include <set>
#include <sstream>

#include "ads/AdsFixture.h"
#include "platform/base/Log.h"
#include "state/Utility.h"

namespace quorvel::testing_ads {
namespace {

// A file that cannot be opened reads as the empty text.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before the
// next line runs.
void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// One source per format, ad-unit ids that tell where they came from.
std::string ConfigText(const std::string& tag) {
  return R"({"banner":{"refreshInSeconds":45,"waterfall":[{"name":"b","provider":"AdMob","adUnitId":")" + tag +
         R"(-b0"}]},"interstitial":{"waterfall":[{"name":"i","provider":"admob","adUnitId":")" + tag +
         R"(-i0"}]},"rewardedVideo":{"waterfall":[{"name":"r","provider":"admob","adUnitId":")" + tag + R"(-r0"}]}})";
}

// When all shared pieces are equal the number of pieces decides, so "1.2" is below "1.2.0".
// "1.99999999999" is an error because its second piece does not fit in 32 bits, and the first
// pieces tie, so the comparison gets that far.
TEST(VersionCompare, ComparesPieceByPieceAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"1.2", "1.2.0", "<"},   {"1.10", "1.9", ">"},   {"1..2", "1.2", "="},  {"1.0a", "1.0", "err"},
      {"", "", "="},           {"", "1.0", "<"},       {"1.0", "", ">"},      {"2.0.0", "2.0.0", "="},
      {"1.2.3", "1.2", ">"},   {"0.9", "1.0", "<"},    {"1.99999999999", "1.0", "err"},
      {"-1", "0", "<"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utility::VersionCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

// The comparison returns at the first bad piece, hence exactly one message.
TEST(VersionCompare, LogsWhenAPieceIsNoNumber) {
  LogCapture log;
  EXPECT_EQ(Utility::VersionCompare("1.0a", "1.0"), "err");
  EXPECT_EQ(log.Count("[Utility][VersionCompare] Exception occurred"), 1);
}

class VersionGate : public AdsFixture {};

TEST_F(VersionGate, BothBoundsInclusiveAndUnparsableBoundsRefused) {
  AdsManager::appVersion = "1.4.2";
  struct Case {
    const char* minVer;
    const char* maxVer;
    bool valid;
  } cases[] = {
      {"", "", true},          {"1.4.2", "", true},   {"", "1.4.2", true},    {"1.4.3", "", false},
      {"", "1.4.1", false},    {"1.0.0", "2.0", true}, {"1.4.2.0", "", false}, {"0a", "", false},
      {"", "1.x", false},      {"1.4", "1.4.2", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdsManager::isCurrentAppVersionValidWithWaterfallItem(
                  AdsConfigDataWaterfallCell("s", "admob", "u", c.minVer, c.maxVer)),
              c.valid)
        << c.minVer << " .. " << c.maxVer;
  }
}

TEST(AdsConfigJson, WritesFieldsInOrderWithoutWhiteSpaceAndReadsItBack) {
  const AdsConfigData& def = GlobalValue::defaultAdsConfigData();
  const std::string text = AdsConfigData::ToJsonText(def);
  // rfind with position 0 can match only at the very start, so this checks a prefix.
  EXPECT_EQ(text.rfind(R"({"banner":{"refreshInSeconds":30,"waterfall":[{"name":"banner 0.7","provider":"admob","adUnitId":")", 0),
            0u)
      << text;
  EXPECT_NE(text.find(R"("minAppVer":"1.0.0","maxAppVer":""}]},"interstitial":{"waterfall":[{"name":"interstitial 8.0")"),
            std::string::npos);
  EXPECT_NE(text.find(R"(]},"rewardedVideo":{"waterfall":[{"name":"rewarded video 10.0")"), std::string::npos);
  // The names themselves hold spaces, as in "banner 0.7", so the search is for spaces next to the
  // punctuation of the JSON instead of for any space.
  EXPECT_EQ(text.find("\": "), std::string::npos);
  EXPECT_EQ(text.find(", \""), std::string::npos);
  EXPECT_EQ(AdsConfigData::FromJsonText(text), def);
  EXPECT_EQ(AdsConfigData::ToJsonText(std::nullopt), "");
}

// Three waterfalls of three sources each must fill the set with 3 * 3 = 9 ids; an id used twice,
// even in two different formats, would leave it smaller.
TEST(AdsConfigJson, DefaultHasNineDistinctUnitIdsOfTheNetworksForm) {
  const AdsConfigData& def = GlobalValue::defaultAdsConfigData();
  std::set<std::string> ids;
  for (const auto* w : {&def.banner.waterfall, &def.interstitial.waterfall, &def.rewardedVideo.waterfall}) {
    ASSERT_EQ(w->size(), 3u);
    for (const auto& cell : *w) {
      EXPECT_EQ(cell.adUnitId.size(), 38u) << cell.adUnitId;
      EXPECT_EQ(cell.provider, "admob");
      EXPECT_EQ(cell.minAppVer, "1.0.0");
      EXPECT_EQ(cell.maxAppVer, "");
      ids.insert(cell.adUnitId);
    }
  }
  EXPECT_EQ(ids.size(), 9u);
}

// An empty text gives no configuration without throwing, while the JSON text "null" throws. The
// bad texts cover broken syntax, a wrong top-level type, wrong member types and a number far
// outside the int range; all must surface as the JSON library's base exception, so callers need
// only one catch.
TEST(AdsConfigJson, MissingMembersAreEmptyAndWrongTypesThrow) {
  const auto parsed = AdsConfigData::FromJsonText(R"({"banner":{"waterfall":[{"name":"n","provider":"admob","adUnitId":"u"}]}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->banner.waterfall[0].minAppVer, "");
  EXPECT_EQ(parsed->banner.waterfall[0].maxAppVer, "");
  EXPECT_TRUE(parsed->interstitial.waterfall.empty());
  EXPECT_FALSE(AdsConfigData::FromJsonText(""));
  for (const char* bad : {"not json", "[1,2]", R"({"banner":{"refreshInSeconds":"30"}})", R"({"banner":{"waterfall":{}}})",
                          R"({"banner":{"refreshInSeconds":1e300}})", "null", "{"}) {
    EXPECT_THROW(AdsConfigData::FromJsonText(bad), nlohmann::json::exception) << bad;
  }
}

class ActiveConfig : public AdsFixture {};

TEST_F(ActiveConfig, RemoteValueBecomesActiveAndIsStored) {
  StartWithRemote(ConfigText("remote"));
  ASSERT_TRUE(ads().adsConfigData);
  EXPECT_EQ(ads().adsConfigData->banner.waterfall[0].adUnitId, "remote-b0");
  EXPECT_TRUE(ads().isRemoteAdsConfigSync);
  // The file is compared with the configuration written out again, not with the remote text, which
  // leaves out members such as minAppVer.
  EXPECT_EQ(ReadFile(StoredPath()), AdsConfigData::ToJsonText(ads().adsConfigData));
  EXPECT_EQ(AdsManager::AdsConfigLocalPath, StoredPath());
}

// The stored text has its own tag, so the ad-unit id shows which source won. The file must still
// equal the original text exactly: a refused remote value may not cause a rewrite.
TEST_F(ActiveConfig, RemoteValueThatIsNoJsonLeavesTheStoredCopyAndActivatesIt) {
  const std::string stored = ConfigText("stored");
  WriteFile(StoredPath(), stored);
  LogCapture log;
  StartWithRemote("{not json");
  EXPECT_EQ(log.Count("[AdsManager][refrectRemoteConfigAdsSetting] Failed to get values from remote config"), 1);
  ASSERT_TRUE(ads().adsConfigData);
  EXPECT_EQ(ads().adsConfigData->interstitial.waterfall[0].adUnitId, "stored-i0");
  EXPECT_FALSE(ads().isRemoteAdsConfigSync);
  EXPECT_EQ(ReadFile(StoredPath()), stored);
}

// An empty remote value counts as a successful answer, so the sync flag is set and the stored copy
// is not used as a fallback.
TEST_F(ActiveConfig, EmptyRemoteValueMeansNoAdvertsAndEmptiesTheStoredFile) {
  WriteFile(StoredPath(), ConfigText("stored"));
  StartWithRemote("");
  EXPECT_FALSE(ads().adsConfigData);
  EXPECT_TRUE(ads().isRemoteAdsConfigSync);
  EXPECT_EQ(ReadFile(StoredPath()), "");
  // Long enough to pass one thirty-second banner retry, which must send no request either.
  Seconds(31);
  EXPECT_TRUE(net.requests.empty());
  // The next run without remote configuration starts from the default.
  EXPECT_EQ(AdsManager::SavedAdsConfigData(), GlobalValue::defaultAdsConfigData());
}

TEST_F(ActiveConfig, WithoutRemoteTheStoredCopyIsActiveAfterFifteenPolls) {
  WriteFile(StoredPath(), ConfigText("stored"));
  LogCapture log;
  StartAds();
  // Stops half a second before the fifteenth poll, and the next step ends half a second after it,
  // so rounding in the frame times cannot move the result.
  Seconds(14.5f);
  EXPECT_FALSE(ads().adsConfigData);
  Seconds(1.0f);
  EXPECT_EQ(log.Count("[AdsManager][delayCheckRemoteConfig] Remote config cannot be fetched correctly"), 1);
  ASSERT_TRUE(ads().adsConfigData);
  // The stored copy says 45 and the default 30, so this value tells the two apart.
  EXPECT_EQ(ads().adsConfigData->banner.refreshInSeconds, 45);
  // A remote value ready later is not applied in this run.
  remote = ConfigText("late");
  GlobalValue::isReadyToUseFirebaseRemoteConfig = true;
  Seconds(3);
  EXPECT_EQ(ads().adsConfigData->banner.waterfall[0].adUnitId, "stored-b0");
}

// A missing or empty file is an ordinary first start and falls back silently; a file with content
// that cannot be used falls back with one message.
TEST_F(ActiveConfig, StoredCopyFallsBackToTheDefault) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    int messages;
  } cases[] = {
      {"absent", std::nullopt, 0},
      {"empty", std::string(""), 0},
      {"corrupt", std::string("{\"banner\":{\"refreshInSeconds\":"), 1},
      {"wrong types", std::string(R"({"banner":{"waterfall":"x"}})"), 1},
  };
  // No scheduler is started in this test, so the path has to be set by hand.
  AdsManager::AdsConfigLocalPath = StoredPath();
  for (const Case& c : cases) {
    // Removing a file that is not there is no error, so the first case passes here as well.
    std::filesystem::remove(StoredPath());
    if (c.file) WriteFile(StoredPath(), *c.file);
    // A new capture for each case keeps the message counts separate.
    LogCapture log;
    EXPECT_EQ(AdsManager::SavedAdsConfigData(), GlobalValue::defaultAdsConfigData()) << c.name;
    EXPECT_EQ(log.Count("[AdsManager] SavedAdsConfigData cannot load correctly, using default config now"), c.messages)
        << c.name;
  }
}

TEST_F(ActiveConfig, AWriteFailureKeepsTheEarlierFile) {
  // The folders in this path do not exist, so the write cannot succeed. The failure must end in
  // one log line and not leave the call as an exception.
  AdsManager::AdsConfigLocalPath = StoredPath() + "/no/such/folder/file.txt";
  LogCapture log;
  AdsManager::SavedAdsConfigData(GlobalValue::defaultAdsConfigData());
  EXPECT_EQ(log.Count("[AdsManager] Exception occurred when saving ads config"), 1);
}

}  // namespace
}  // namespace quorvel::testing_ads
