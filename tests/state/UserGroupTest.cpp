/*
 * Covers the draw that puts a player in a group: a unit from 0 to 11 is stored with the version
 * that drew it, and the group follows from that unit and the requested number of groups. The
 * result is cached in SaveManager with -1 meaning none, so a test that wants a second calculation
 * clears the cache first. A stored unit is drawn again only when that is forced and the version
 * differs.
 */
#include <gtest/gtest.h>

#include "FreshDataFolder.h"
#include "platform/base/Log.h"
#include "state/SaveManager.h"

namespace quorvel {
namespace {

using UserGroup = FreshDataFolder;

constexpr const char* kUnequalWarning =
    "[SaveManager][GetUserGroup] Warning: group unit sizes are not the same. GroupNum should be in {1, 2, 3, 4, 6, "
    "12}.";

TEST_F(UserGroup, FreshStoreDrawsStoresFlushesAndCaches) {
  const int group = SaveManager::GetUserGroup(4, false);
  const int unit = Store().GetInt("UserGroup", -1);
  ASSERT_GE(unit, 0);
  ASSERT_LE(unit, 11);
  // Four groups of 3 units each: unit 7 gives 7 / 3 = group 2.
  EXPECT_EQ(group, unit / 3);
  EXPECT_EQ(Store().GetString("LastGroupingVersion", "<absent>"), QUORVEL_VERSION);
  EXPECT_EQ(OnDisk().GetInt("UserGroup", -1), unit);
  EXPECT_EQ(SaveManager::CurrentUserGroup(), group);

  // Second call in the same run: the cached group, whatever is asked or stored.
  Store().SetInt("UserGroup", (unit + 6) % 12);
  Store().SetString("LastGroupingVersion", "0.0.0-old");
  const std::string before = DumpJson(Store().ToJson());
  EXPECT_EQ(SaveManager::GetUserGroup(12, true), group);
  EXPECT_EQ(SaveManager::GetUserGroup(0, false), group);
  EXPECT_EQ(DumpJson(Store().ToJson()), before);
}

TEST_F(UserGroup, GroupNumberOutsideOneToTwelveTouchesNothing) {
  const std::pair<int, bool> cases[] = {{0, false}, {13, true}, {-4, true}};
  for (const auto& [groupNum, force] : cases) {
    SCOPED_TRACE(groupNum);
    EXPECT_EQ(SaveManager::GetUserGroup(groupNum, force), -1);
    EXPECT_EQ(SaveManager::CurrentUserGroup(), -1);
    EXPECT_EQ(DumpJson(Store().ToJson()), R"({"ints":{},"floats":{},"strings":{}})");
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
  }
}

TEST_F(UserGroup, StoredUnitMapsToGroup) {
  struct Case {
    int unit, groupNum, expected;
  };
  // With uneven sizes the expected groups count down from the top: for 5 groups of 12 / 5 = 2
  // units, unit 2 gives 4 - (11 - 2) / 2 = 0 and unit 0 gives 4 - 11 / 2 = -1.
  const Case cases[] = {
      {0, 1, 0},   {11, 1, 0},  {5, 2, 0},   {6, 2, 1},   {3, 3, 0},   {4, 3, 1},   {11, 3, 2},
      {0, 4, 0},   {2, 4, 0},   {3, 4, 1},   {5, 4, 1},   {6, 4, 2},   {8, 4, 2},   {9, 4, 3},
      {11, 4, 3},  {1, 6, 0},   {2, 6, 1},   {11, 6, 5},  {0, 12, 0},  {7, 12, 7},  {11, 12, 11},
      // Sizes that do not divide 12: the lowest units fall below group 0.
      {0, 5, -1},  {1, 5, -1},  {2, 5, 0},   {3, 5, 0},   {11, 5, 4},  {0, 7, -5},  {5, 7, 0},
      {11, 7, 6},
      // A damaged stored unit still gives an answer.
      {-7, 4, -1}, {40, 4, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.unit << " groupNum " << c.groupNum);
    ResetStore();
    Store().SetInt("UserGroup", c.unit);
    Store().SetString("LastGroupingVersion", QUORVEL_VERSION);
    LogCapture log;
    EXPECT_EQ(SaveManager::GetUserGroup(c.groupNum, true), c.expected);
    EXPECT_EQ(Store().GetInt("UserGroup", -100), c.unit) << "no new draw";
    // -1 is not kept, so the next call works it out again.
    EXPECT_EQ(SaveManager::CurrentUserGroup(), c.expected);
    EXPECT_EQ(log.Count(kUnequalWarning), 12 % c.groupNum == 0 ? 0 : 1);
  }
}

TEST_F(UserGroup, ForcedRegroupRedrawsOnlyAfterAVersionChange) {
  Store().SetInt("UserGroup", 5);
  Store().SetString("LastGroupingVersion", "0.0.1-old");
  EXPECT_EQ(SaveManager::GetUserGroup(12, false), 5);
  EXPECT_EQ(Store().GetString("LastGroupingVersion"), "0.0.1-old");

  // With the group still cached, the forced call would return 5 without looking at the version.
  SaveManager::CurrentUserGroup(-1);
  const int group = SaveManager::GetUserGroup(12, true);
  EXPECT_EQ(Store().GetString("LastGroupingVersion"), QUORVEL_VERSION);
  EXPECT_EQ(OnDisk().GetString("LastGroupingVersion"), QUORVEL_VERSION);
  EXPECT_EQ(group, Store().GetInt("UserGroup", -1));
  // A new draw may land on 5 again, so the range is checked and not a change.
  EXPECT_GE(group, 0);
  EXPECT_LE(group, 11);

  // Same version again: the unit stays even when forced.
  SaveManager::CurrentUserGroup(-1);
  Store().SetInt("UserGroup", 9);
  EXPECT_EQ(SaveManager::GetUserGroup(12, true), 9);
}

TEST_F(UserGroup, SeededDrawRepeats) {
  SaveManager::SeedUserGroupRandom(20201010);
  SaveManager::GetUserGroup(12, false);
  const int first = Store().GetInt("UserGroup", -1);
  // Without the reset the second call would read the stored unit and prove nothing about the seed.
  ResetStore();
  SaveManager::SeedUserGroupRandom(20201010);
  SaveManager::GetUserGroup(12, false);
  EXPECT_EQ(Store().GetInt("UserGroup", -1), first);
}

}  // namespace
}  // namespace quorvel
