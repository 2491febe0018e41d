/*
 * Checks the text form SaveManager uses for arrays in the preference store: entries joined by
 * bars, decoded piece by piece so that one bad piece costs no other entry. The first tests feed
 * raw texts to the general decoders, where default value and length are parameters, and then check
 * the encoders. The rest goes through named accessors, which have a fixed default length and in
 * some cases force entry 0 to true. The length is a minimum: short texts are padded, longer ones
 * are kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "FreshDataFolder.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

using SaveManagerArrays = FreshDataFolder;
using ::testing::Each;

constexpr const char* kKey = "SomeArray";

TEST_F(SaveManagerArrays, DecodeIntegerArrays) {
  struct Case {
    std::optional<std::string> stored;  // nullopt: key absent
    int defaultValue;
    int defaultSize;
    std::vector<int> expected;
  };
  // In "1||3" with default 8 and size 4, the empty piece gives 8 and the missing fourth entry
  // gives another 8. A piece must be one whole decimal int: blanks around it and a sign touching
  // the digits are accepted, while 12x, 0x10 and 1.5 take the default. 2147483648 is one past the
  // largest int and takes the default instead of wrapping. A negative size adds no padding.
  const Case cases[] = {
      {std::nullopt, -1, 3, {-1, -1, -1}},
      {"[Default]", 7, 2, {7, 7}},
      // The empty text is one unparsable piece, then padding.
      {"", 5, 3, {5, 5, 5}},
      {"", 5, 0, {5}},
      // Longer than asked: kept whole.
      {"1|2|3|4|5", 0, 3, {1, 2, 3, 4, 5}},
      {"1||3", 8, 4, {1, 8, 3, 8}},
      {" 7 |+3|-0|12x|", 9, 0, {7, 3, 0, 9, 9}},
      {"- 5|+|--1|0x10|1.5| \t42\r\n", 6, 0, {6, 6, 6, 6, 6, 42}},
      {"2147483647|-2147483648|2147483648|-2147483649|99999999999999999999", 0, 0,
       {INT_MAX, INT_MIN, 0, 0, 0}},
      // The marker only counts when it is the whole text.
      {"[Default]|4", 1, 0, {1, 4}},
      {std::nullopt, 0, -3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<absent>"));
    ResetStore();
    if (c.stored) Store().SetString(kKey, *c.stored);
    EXPECT_EQ(SaveManager::getIntArray(kKey, c.defaultValue, c.defaultSize), c.expected);
  }
}

TEST_F(SaveManagerArrays, DecodeFlagArrays) {
  struct Case {
    std::optional<std::string> stored;
    bool defaultValue;
    int defaultSize;
    std::vector<bool> expected;
  };
  // A piece is parsed as an int and is true when above zero, so 5 gives true and -2 false. Pieces
  // that do not parse or do not fit take the default: with default true, -2147483649 reads as true
  // although it is negative.
  const Case cases[] = {
      {"1|0|x|5|-2", false, 7, {true, false, false, true, false, false, false}},
      {"x|", true, 3, {true, true, true}},
      {std::nullopt, true, 2, {true, true}},
      {"[Default]", false, 3, {false, false, false}},
      {"", false, 1, {false}},
      {"0|0|0|1", false, 2, {false, false, false, true}},
      {"2147483648|-2147483649", true, 0, {true, true}},
      {" 3 |+0|-7", true, 0, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<absent>"));
    ResetStore();
    if (c.stored) Store().SetString(kKey, *c.stored);
    EXPECT_EQ(SaveManager::getBoolArray(kKey, c.defaultValue, c.defaultSize), c.expected);
  }
}

TEST_F(SaveManagerArrays, EncodeWithoutFlushing) {
  struct IntCase {
    std::vector<int> value;
    const char* text;
  };
  const IntCase ints[] = {{{}, ""}, {{1, -2, 30}, "1|-2|30"}, {{INT_MIN, INT_MAX}, "-2147483648|2147483647"}};
  for (const IntCase& c : ints) {
    SaveManager::setIntArray(kKey, c.value);
    // The fallback text separates an empty array, stored as an empty text, from a key that was not
    // written.
    EXPECT_EQ(Store().GetString(kKey, "<absent>"), c.text);
  }
  SaveManager::setBoolArray(kKey, {});
  EXPECT_EQ(Store().GetString(kKey, "<absent>"), "");
  SaveManager::setBoolArray(kKey, {true, false, true});
  EXPECT_EQ(Store().GetString(kKey, "<absent>"), "1|0|1");
  EXPECT_FALSE(OnDisk().HasKey(kKey));

  // An empty high-score array reads back as a fresh one.
  SaveManager::BasicModeLevelHighScore({});
  // The empty text decodes as one bad piece, which gives -1, and 200 more are padded on.
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore(), std::vector<int>(201, -1));
  std::vector<int> scores = SaveManager::BasicModeLevelHighScore();
  scores[200] = 23500;
  SaveManager::BasicModeLevelHighScore(scores);
  EXPECT_EQ(SaveManager::BasicModeLevelHighScore(), scores);
  EXPECT_FALSE(OnDisk().HasKey("BasicModeLevelHighScore"));
}

TEST_F(SaveManagerArrays, UnlockArraysForceOnlyTheirFirstEntry) {
  struct Row {
    const char* key;
    std::vector<bool> (*get)();
    void (*set)(const std::vector<bool>&);
    size_t size;
    bool forcedFirst;
  };
  const Row rows[] = {
      {"UnlockedColorStatusS", &SaveManager::UnlockedColor_S, &SaveManager::UnlockedColor_S, 86, true},
      {"UnlockedColorStatusM", &SaveManager::UnlockedColor_M, &SaveManager::UnlockedColor_M, 93, true},
      {"UnlockedColorStatusL", &SaveManager::UnlockedColor_L, &SaveManager::UnlockedColor_L, 92, true},
      {"UnlockedProfileStatus", &SaveManager::ProfileUnlockStatus, &SaveManager::ProfileUnlockStatus, 50, true},
      {"UnlockedShopColorPackStatus", &SaveManager::UnlockedShopColorPack, &SaveManager::UnlockedShopColorPack, 14,
       false},
      {"UnlockedShopProfilePackStatus", &SaveManager::UnlockedShopProfilePack,
       &SaveManager::UnlockedShopProfilePack, 10, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    ResetStore();
    // A short text shows three things at once: the 0 tests the forcing, the 1 must survive, and
    // the rest is padding.
    Store().SetString(row.key, "0|1");
    const std::vector<bool> read = row.get();
    ASSERT_EQ(read.size(), row.size);
    EXPECT_EQ(read[0], row.forcedFirst);
    EXPECT_TRUE(read[1]);
    EXPECT_THAT(std::vector<bool>(read.begin() + 2, read.end()), Each(false));
    // The forced entry is not written back by the read.
    EXPECT_EQ(Store().GetString(row.key), "0|1");

    std::vector<bool> all(row.size, false);
    all.back() = true;
    row.set(all);
    // The setter stores entry 0 as given, so forcing it belongs to the getter alone.
    EXPECT_EQ(Store().GetString(row.key).substr(0, 4), "0|0|");
    EXPECT_TRUE(row.get().back());
    EXPECT_FALSE(OnDisk().HasKey(row.key));
  }
}

}  // namespace
}  // namespace quorvel
