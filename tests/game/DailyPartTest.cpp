/*
 * Checks that offered nicknames are valid, varied and repeatable, and that picture colours survive
 * the trip to text and back.
 */
#include <gtest/gtest.h>

#include <set>

#include "daily/Nickname.h"
#include "game/DailyPart.h"
#include "game/DailyPictures.h"

namespace quorvel {
namespace {

TEST(DailyPartTest, EveryOfferedNameIsOneTheServerTakesAndTheyVary) {
  std::set<std::string> seen;
  for (const std::string id : {"0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210"}) {
    for (int turn = 0; turn < 400; ++turn) {
      const std::string name = DailyPart::OfferedName(id, turn);
      EXPECT_FALSE(Nickname::Problem(name)) << name;
      seen.insert(name);
    }
  }
  // Two ids with 400 turns each give 800 names, so fewer than 100 may be repeats.
  EXPECT_GT(seen.size(), 700u);
  EXPECT_EQ(DailyPart::OfferedName("abc", 3), DailyPart::OfferedName("abc", 3));
}

TEST(DailyPicturesTest, PaintedColoursTravelAsTextAndMalformedPartsAreDropped) {
  const ProfilePictureColorSetting painted({1, 2, 3}, {}, {40});
  EXPECT_EQ(DailyPictures::Encode(painted), "1,2,3||40");
  EXPECT_EQ(DailyPictures::Decode("1,2,3||40"), painted);
  // One bad entry empties its whole part, so the 1 before x is lost too; the surplus fourth part
  // does no harm.
  const ProfilePictureColorSetting odd = DailyPictures::Decode("1,x|2,,3|99999|7");
  EXPECT_TRUE(odd.colorSetting_S.empty());
  EXPECT_TRUE(odd.colorSetting_M.empty());
  EXPECT_TRUE(odd.colorSetting_L.empty());
  EXPECT_EQ(DailyPictures::Decode(""), ProfilePictureColorSetting{});
}

}  // namespace
}  // namespace quorvel
