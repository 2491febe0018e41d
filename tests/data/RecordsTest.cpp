/*
 * Checks the small data records: their constructors, their default prices and the JSON form of the
 * picture colour setting. The JSON tests go both ways, from a record to exact text and from text
 * to a record, and separate lists that may be absent from values that must be refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/LevelScoreForStars.h"
#include "data/ProfilePack.h"
#include "data/ProfilePictureColorSetting.h"
#include "data/ShopColorPack.h"
#include "platform/base/Json.h"

namespace quorvel {
namespace {

using ::testing::ElementsAre;

TEST(DataRecords, ConstructorsKeepOrderCopiesAndDefaultPrice) {
  const LevelScoreForStars stars({1500, 1600, 1700});
  EXPECT_EQ(stars.star1, 1500);
  EXPECT_EQ(stars.star2, 1600);
  EXPECT_EQ(stars.star3, 1700);

  std::vector<int> s{1}, m{2, 3}, l{};
  const ShopColorPack colorPack(s, m, l, 10);
  const ProfilePack profilePack({7}, s, m, l, 30);
  const ProfilePictureColorSetting setting(s, m, l);
  // The source vectors change only after the records are built, so a record that referred to them
  // instead of copying would show 99, 4 or 5 below.
  s[0] = 99;
  m.push_back(4);
  l.push_back(5);
  EXPECT_THAT(colorPack.colorIndex_S, ElementsAre(1));
  EXPECT_THAT(profilePack.colorIndex_M, ElementsAre(2, 3));
  EXPECT_TRUE(setting.colorSetting_L.empty());
  EXPECT_EQ(profilePack.price, 30);

  EXPECT_EQ(ShopColorPack().price, 20);
  EXPECT_EQ(ProfilePack().price, 20);
}

TEST(ProfilePictureColorSettingJson, WritesCompactTextInClassOrder) {
  // The unsorted indices show that their order is kept, and the empty list must be written as []
  // rather than left out.
  const ProfilePictureColorSetting setting({13, 11, 14}, {}, {7});
  EXPECT_EQ(DumpJson(Json(setting)), R"({"colorSetting_S":[13,11,14],"colorSetting_M":[],"colorSetting_L":[7]})");
  EXPECT_EQ(Json(setting).get<ProfilePictureColorSetting>(), setting);
}

TEST(ProfilePictureColorSettingJson, MissingOrNullMembersStayEmpty) {
  const auto parsed = ParseJson(R"({"colorSetting_M":[4,-2],"colorSetting_L":null})")->get<ProfilePictureColorSetting>();
  EXPECT_TRUE(parsed.colorSetting_S.empty());
  EXPECT_THAT(parsed.colorSetting_M, ElementsAre(4, -2));
  EXPECT_TRUE(parsed.colorSetting_L.empty());
  // The two ends of the 32-bit range are still accepted; the next test refuses the numbers one
  // step beyond them.
  EXPECT_THAT(ParseJson(R"({"colorSetting_S":[2147483647,-2147483648]})")->get<ProfilePictureColorSetting>().colorSetting_S,
              ElementsAre(2147483647, -2147483648));
}

// Stored text that is not a list of 32-bit integers is refused instead of being cast.
TEST(ProfilePictureColorSettingJson, RefusesWhatIsNotAnIndexList) {
  // The list mixes wrong shapes with wrong numbers. A plain cast to 32 bits would turn
  // 18446744073709551615 into -1, which looks like an ordinary index.
  const char* cases[] = {
      R"([1,2,3])",
      R"("text")",
      R"({"colorSetting_S":5})",
      R"({"colorSetting_S":"1|2"})",
      R"({"colorSetting_S":[1.5]})",
      R"({"colorSetting_S":[1e30]})",
      R"({"colorSetting_M":[2147483648]})",
      R"({"colorSetting_M":[-2147483649]})",
      R"({"colorSetting_L":[18446744073709551615]})",
      R"({"colorSetting_L":[null]})",
      R"({"colorSetting_L":[[1]]})",
      R"({"colorSetting_L":[true]})",
  };
  for (const char* text : cases) {
    const auto json = ParseJson(text);
    // Each text must be valid JSON, so that the exception below comes from the conversion and not
    // from the parser.
    ASSERT_TRUE(json.has_value()) << text;
    EXPECT_THROW(json->get<ProfilePictureColorSetting>(), nlohmann::json::exception) << text;
  }
}

}  // namespace
}  // namespace quorvel
