/*
 * Checks how records are written to and read from JSON, and how resource texts are found by name
 * under a root folder. Parsing and conversion fail in different ways: bad text gives an empty
 * result, while a value that does not fit its field throws.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/Json.h"
#include "platform/Resources.h"

namespace quorvel {
namespace {

// The defaults are not zero, so a field left alone can be told from one that was cleared.
struct Sample {
  int count = 7;
  float speed = 1.5f;
  std::string name = "none";
  std::vector<int> list{1, 2};
};
QUORVEL_JSON_RECORD(Sample, count, speed, name, list)

TEST(JsonRecord, KeepsFieldOrderWithoutWhiteSpace) {
  Sample s;
  s.count = 3;
  EXPECT_EQ(DumpJson(Json(s)), R"({"count":3,"speed":1.5,"name":"none","list":[1,2]})");
}

TEST(JsonRecord, MissingMembersKeepDefaults) {
  const Sample s = ParseJson(R"({"name":"x"})")->get<Sample>();
  EXPECT_EQ(s.count, 7);
  EXPECT_EQ(s.name, "x");
  EXPECT_EQ(s.list, (std::vector<int>{1, 2}));
}

TEST(JsonRecord, RefusesValuesThatDoNotFitTheirField) {
  for (const char* text : {R"({"count":1e300})", R"({"count":2.5})", R"({"count":4294967296})", R"({"count":"3"})",
                           R"({"speed":1e300})", R"({"list":[1,2.5]})", R"({"list":3})", R"([1,2])"}) {
    // The text itself is valid JSON, so the failure has to come from get(). For example,
    // 4294967296 is 2^32 and would wrap to 0 in a 32-bit int, and 2.5 would lose its fraction.
    const auto j = ParseJson(text);
    ASSERT_TRUE(j) << text;
    EXPECT_THROW(j->get<Sample>(), nlohmann::json::exception) << text;
  }
}

TEST(JsonParse, BadTextGivesNothingInsteadOfThrowing) {
  for (const char* text : {"", "{", "{\"a\":}", "nul", "[1,]"}) EXPECT_FALSE(ParseJson(text)) << text;
}

TEST(ResourcesTest, LoadsByNameAndRefusesPathsOutsideTheFolder) {
  const auto dir = std::filesystem::temp_directory_path() / "quorvel-res-test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "Levels");
  std::ofstream(dir / "Levels" / "12.json") << "{\"a\":1}";
  // The file exists beside the root, so the refusal of "../quorvel-secret" below is due to the
  // path and not to a missing file.
  std::ofstream(dir.parent_path() / "quorvel-secret.json") << "secret";
  const auto previous = Resources::Root();
  ASSERT_TRUE(Resources::SetRoot(dir));
  EXPECT_EQ(Resources::LoadText("Levels/12"), std::optional<std::string>("{\"a\":1}"));
  EXPECT_FALSE(Resources::LoadText("Levels/13"));
  EXPECT_FALSE(Resources::LoadText("../quorvel-secret"));
  EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
  EXPECT_FALSE(Resources::SetRoot(dir / "missing"));
  // The root is shared by the whole process, so it is put back before the folder is deleted.
  Resources::SetRoot(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel
